#pragma once
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

namespace game {

// The pictures of the tiles that are not a normal colour, and of the plain normal tile, which
// shows its colour as a tint.
inline constexpr const char* kPlainTileSprite = "Board/Tile";
inline constexpr const char* kGoldTileSprite = "Board/GoldTile";
inline constexpr const char* kBlackTileSprite = "Board/BlackTile";

// A normal tile colour of the board and the picture of its symbol.
struct NormalTileColour {
    engine::Color color;
    const char* symbol;
};
// The board's normal colours in the board's order (after blocking and universal).
std::span<const NormalTileColour> NormalTileColours();

// How a tile shows its colour: a picture under a tint.
struct TileFace {
    const engine::Sprite* picture;
    engine::Color tint;
};

// The picture each normal tile colour shows: a symbol of its own under the tint, so a player who
// cannot tell red from green still reads the board. Display only: chains compare colours.
class TileSymbols {
  public:
    // Every normal colour of the board with its symbol's picture loaded.
    static TileSymbols LoadNormal();

    void Add(engine::Color color, const engine::Sprite* picture);
    // The picture of exactly this colour, or nullptr when it has none.
    const engine::Sprite* For(engine::Color color) const;
    // What a normal tile of `color` shows: its symbol while the player keeps the symbols on,
    // else `plain`.
    const engine::Sprite* Picture(engine::Color color, const engine::Sprite* plain) const;
    // What a tile of any colour shows: the universal colour its gold picture, the blocking colour
    // its stone, both untinted; a normal colour its Picture under its own tint.
    TileFace Face(engine::Color color, const engine::Sprite* plain, const engine::Sprite* gold,
                  const engine::Sprite* black) const;
    std::size_t size() const { return pictures_.size(); }

  private:
    std::vector<std::pair<engine::Color, const engine::Sprite*>> pictures_;
};

}  // namespace game
