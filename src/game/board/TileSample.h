#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/board/TileSymbols.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

// A picture of a board tile away from the board (the rules' samples): it shows what a tile of
// `color` shows on the board, and follows the player's symbols setting as the board does.
class TileSample : public engine::Component {
  public:
    engine::Color color = engine::Color::White();
    engine::Image* image = nullptr;  // on its own object, taken when created
    const engine::Sprite* plainTile = nullptr;
    const engine::Sprite* goldTile = nullptr;
    const engine::Sprite* blackTile = nullptr;
    TileSymbols symbols;

    // A sample of `color` with the board's own pictures.
    static TileSample* Add(engine::GameObject* object, engine::Color color);

    void Awake() override;
    void Start() override { Refresh(); }
    // The setting can change while the menu lasts.
    void Update() override { Refresh(); }
    void Refresh();
};

}  // namespace game
