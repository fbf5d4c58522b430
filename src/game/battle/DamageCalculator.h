#pragma once

namespace game {

// Chain damage and the statistics of the scaled creatures, driven by the profile's weaponLevel.
class DamageCalculator {
  public:
    DamageCalculator() = delete;

    // Damage of a released chain of `tilesConnected` tiles that hurts the creature.
    static int CalculateDmg(int tilesConnected);
    // The stronger blow of a creature of the last two locations.
    static int CalculateBaseEnemyDamage();
    // The health base of a creature of the last two locations.
    static int CalculateHealth();
};

}  // namespace game
