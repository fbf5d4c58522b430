#pragma once
#include <vector>

namespace game {

// Who a released chain hurts, and by how much. `creatureHit` and `playerHit` say whether the side
// takes a blow at all (a blow of 0 still lands: the hit sound and the blood play).
struct ChainHit {
    bool creatureHit = false;
    int toCreature = 0;
    bool playerHit = false;
    int toPlayer = 0;
};

// Chain damage and the statistics of the scaled creatures, driven by the profile's weaponLevel.
class DamageCalculator {
  public:
    DamageCalculator() = delete;

    // No blow or health figure goes past this, whatever the profile holds: far above anything a
    // played profile reaches, and far enough below the integer limit that health can take a blow,
    // a heal or a product of a few hundred without leaving the range.
    static constexpr int kStatLimit = 10'000'000;

    // Damage of a released chain of `tilesConnected` tiles that hurts the creature.
    static int CalculateDmg(int tilesConnected);
    // The stronger blow of a creature of the last two locations.
    static int CalculateBaseEnemyDamage();
    // The health base of a creature of the last two locations.
    static int CalculateHealth();
    // The player's full health for a battle: 20 and two a shield level, at least 1.
    static int PlayerHealth();

    // A chain of `tilesConnected` tiles against the creature's damage list, as one signed number:
    // positive, the damage to the creature (the chain is longer than the list); negative, the
    // creature's answer to the player (the list's entry length - tiles); 0 for no chain.
    static int ChainDamage(int tilesConnected, const std::vector<int>& enemyDamageList);
    // Both sides' blows of that chain, `signedDamage` being its ChainDamage: a chain of exactly three
    // that hurts the creature also costs the player half the list's first entry, rounded up. The
    // resolution deals these blows and the live preview shows them, so both read one rule.
    static ChainHit HitOf(int signedDamage, int tilesConnected, const std::vector<int>& enemyDamageList);
};

}  // namespace game
