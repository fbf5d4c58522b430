#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// The count on a spell button: shows how many of the spell in stock slot `slot` the player
// holds, redrawn when the stock changes (a spell cast, a chest, an advert reward).
class SpellStockLabel : public engine::Component {
  public:
    SpellStockLabel(engine::Text* label, int slot) : label_(label), slot_(slot) {}
    void Start() override { Update(); }
    void Update() override;

  private:
    engine::Text* label_;
    int slot_;
    int shown_ = -1;
};

}  // namespace game
