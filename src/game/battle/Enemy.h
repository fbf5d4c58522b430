#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"
#include "game/battle/IHittable.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class BloodSplatterEnemy;
class HealthBarManager;
class IBattleBoard;

// The creature's side of the battle: name label (child 0), picture (child 1) that shakes when
// hit, a floating damage number and blood splatters (BloodSplatterEnemy on the same object).
class Enemy : public engine::Component, public IHittable {
  public:
    engine::Image* creatureImage = nullptr;
    engine::Text* creatureName = nullptr;
    engine::RectTransform* imgRect = nullptr;
    engine::Text* dmgText = nullptr;
    BloodSplatterEnemy* bse = nullptr;
    HealthBarManager* health = nullptr;          // set by the scene
    engine::RectTransform* dmgTextRT = nullptr;  // set by the scene
    IBattleBoard* board = nullptr;               // set by the scene: where the damage list goes

    void Awake() override;
    void Start() override;

    // Shows the creature, fills its bar and hands its damage list to the board.
    void SetCreature(const engine::Sprite* sprite, const std::string& name, int health,
                     const std::vector<int>& dmg);
    void TakeDamage(int damage, int tileCount) override;
    bool IsDead() const override;

  private:
    engine::Sequence Shake();
    void FetchDamageLabel();
};

}  // namespace game
