#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

namespace game {

// The picture each normal tile colour shows: a symbol of its own under the tint, so a player who
// cannot tell red from green still reads the board. Display only: chains compare colours.
class TileSymbols {
  public:
    void Add(engine::Color color, const engine::Sprite* picture);
    // The picture of exactly this colour, or nullptr when it has none.
    const engine::Sprite* For(engine::Color color) const;
    std::size_t size() const { return pictures_.size(); }

  private:
    std::vector<std::pair<engine::Color, const engine::Sprite*>> pictures_;
};

}  // namespace game
