#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/board/TileSymbols.h"

namespace engine {
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

// One tile of the battle board: its grid cell, its logical colour and its look. Tiles are
// children of the board, made from one template and reused through the board's pool.
// The picture lives on the first child (so its tweens can be stopped without touching the
// body); the rigid body and the touch collider are on the tile's own object. The picture is
// drawn in two layers under one tint: the plate, on the first child, turns with the board, and
// the look's sign (`sr`) on the plate's child stays upright, so that it reads after a turn.
class BoardTile : public engine::Component {
  public:
    const engine::Sprite* defaultTile = nullptr;  // normal tile, tinted with the tile's colour
    const engine::Sprite* goldTile = nullptr;     // universal tile
    const engine::Sprite* blackTile = nullptr;    // blocking tile
    TileSymbols symbols;  // the normal colours' own pictures, shown instead of defaultTile
    // The plate under each look: the plain tile's, the symbols', the universal and the blocking one.
    const engine::Sprite* defaultPlate = nullptr;
    const engine::Sprite* symbolPlate = nullptr;
    const engine::Sprite* goldPlate = nullptr;
    const engine::Sprite* blackPlate = nullptr;
    std::int32_t x = 0;   // grid column in the board model
    std::int32_t y = 0;   // grid row in the board model
    std::int32_t id = 0;  // cell number at set-up (row * size + column); informational
    static constexpr float TILE_SIZE = 0.88f;
    static std::int32_t BOARD_SIZE;                // side of the current board, written by the board
    static bool isBoardEvenTiles;                  // BOARD_SIZE is even
    engine::Color color = engine::Color::White();  // logical colour, matched exactly
    engine::Rigidbody2D* rb = nullptr;
    engine::SpriteRenderer* sr = nullptr;     // the look's sign, upright
    engine::SpriteRenderer* plate = nullptr;  // the plate under it, tinted alike
    bool isTileOff = false;

    std::int32_t ID() const { return id; }
    void SetID(std::int32_t v) { id = v; }
    std::int32_t X() const { return x; }
    void SetX(std::int32_t v) { x = v; }
    std::int32_t Y() const { return y; }
    void SetY(std::int32_t v) { y = v; }
    engine::Color Color() const { return color; }
    void SetColor(engine::Color c) { color = c; }

    void Awake() override;

    // Places a fresh tile at set-up; always shows the normal picture.
    void Initialise(std::int32_t id, std::int32_t xCoord, std::int32_t yCoord, engine::Color c);
    // Turns an already placed tile into the blocking tile.
    void Initialise(engine::Color c);
    void TurnTileOff();
    void TurnTileOn();
    // Brings a switched-off tile back at cell (x, y).
    void RespawnTile(std::int32_t x, std::int32_t y, engine::Color c);
    // Grid coordinates only; the picture is moved by physics.
    void SetCoords(std::int32_t x, std::int32_t y);
    // Recolouring by the shuffle; white shows the gold picture, black the blocking one.
    void ChangeColor(engine::Color c);
    // Feedback for a tile joining the chain: shrink and fade.
    void ScaleTileDown();
    void OnColorUpdated(engine::Color c);
    void AdjustPosition();
    void AdjustXPosition();
    void AdjustYPosition();
    void EnableDisableRigidbody(bool enable);

    // The picture a normal tile of colour `c` shows: its symbol, unless the player chose plain
    // tiles or the colour has none.
    const engine::Sprite* NormalPicture(engine::Color c) const;

    // The plate that goes under `look`.
    const engine::Sprite* PlateFor(const engine::Sprite* look) const;
    // Turns the sign back by the board's angle, so that it stands upright on the screen
    // whichever way the board is turned; its plate keeps turning with the board.
    void KeepSignUpright();

    // The tile's place on the board for its cell, relative to the board.
    static float CellCentre(std::int32_t cell);

    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(const engine::PointerEventData&) override;
    void OnPointerEnter(const engine::PointerEventData&) override;

  private:
    void ShowLook(const engine::Sprite* look);
    void Tint(engine::Color c);
};

}  // namespace game
