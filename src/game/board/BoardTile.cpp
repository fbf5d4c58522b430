/*
 * Keeps one tile's logical cell and colour apart from what is drawn and simulated. Awake finds the
 * renderers and the body that the other methods use. The board then places the tile with
 * Initialise or RespawnTile, moves it in the model with SetCoords, and leaves the picture to
 * physics until an Adjust method snaps it to its cell. Pointer events go back to the board, which
 * decides what a press or a drag means.
 */
#include "game/board/BoardTile.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/board/GameBoardManager.h"

namespace game {

// These two must agree, since CellCentre reads both. The board's Initialise writes them together,
// before SetupBoard places tiles.
std::int32_t BoardTile::BOARD_SIZE = 4;
bool BoardTile::isBoardEvenTiles = true;

// With a single layer the swap leaves `plate` null and `sr` on the picture itself. ShowLook then
// draws the look there, and KeepSignUpright has nothing to turn.
void BoardTile::Awake() {
    if (auto* picture = gameObject()->child(0)) {
        plate = picture->GetComponent<engine::SpriteRenderer>();
        auto* sign = picture->child(0);
        sr = sign ? sign->GetComponent<engine::SpriteRenderer>() : nullptr;
        // A picture of one layer shows the look itself.
        if (!sr) std::swap(sr, plate);
    }
    rb = gameObject()->GetComponent<engine::Rigidbody2D>();
}

// Looks are told apart by pointer, so a picture that is none of the three shared ones counts as a
// symbol.
const engine::Sprite* BoardTile::PlateFor(const engine::Sprite* look) const {
    if (look == goldTile) return goldPlate;
    if (look == blackTile) return blackPlate;
    if (look == defaultTile) return defaultPlate;
    return symbolPlate;
}

void BoardTile::ShowLook(const engine::Sprite* look) {
    if (sr) sr->sprite = look;
    if (plate) plate->sprite = PlateFor(look);
}

void BoardTile::Tint(engine::Color c) {
    if (sr) sr->color = c;
    if (plate) plate->color = c;
}

void BoardTile::KeepSignUpright() {
    auto* picture = gameObject()->child(0);
    if (!picture || !sr || sr->gameObject() == picture) return;
    // The plate's own angle is the board's: the sign takes it back.
    sr->gameObject()->transform().localEulerAngles = {0, 0, -picture->transform().rotationZ()};
}

// On a 5 x 5 board cells 0 and 4 give -1.76 and 1.76. On a 4 x 4 board the half-tile shift makes
// cells 0 and 3 give -1.32 and 1.32, so both boards are centred on the origin.
float BoardTile::CellCentre(std::int32_t cell) {
    const float e = isBoardEvenTiles ? TILE_SIZE * 0.5f : 0.f;
    return static_cast<float>(cell - BOARD_SIZE / 2) * TILE_SIZE + e;
}

void BoardTile::Initialise(std::int32_t newId, std::int32_t xCoord, std::int32_t yCoord, engine::Color c) {
    // Cleared first, because AdjustPosition and EnableDisableRigidbody treat a switched-off tile
    // differently.
    isTileOff = false;
    x = xCoord;
    y = yCoord;
    id = newId;
    color = c;
    AdjustPosition();
    Tint(c);
    ShowLook(NormalPicture(c));
    if (auto* picture = gameObject()->child(0)) picture->transform().localScale = {1, 1, 1};
    KeepSignUpright();
    gameObject()->SetActive(true);
    // A tile that left the board while a turn had it frozen must fall again on its new board.
    EnableDisableRigidbody(true);
    if (rb) rb->SetVelocity({0, 0});
}

void BoardTile::Initialise(engine::Color c) {
    engine::Log::Info("Tile " + std::to_string(x) + " " + std::to_string(y) + " is black");
    color = c;
    ShowLook(blackTile);
    // White leaves the blocking picture in its own colours, while `color` keeps the value used for
    // matching.
    Tint(engine::Color::White());
}

void BoardTile::TurnTileOff() {
    // A fade still running would go on writing its tint through OnColorUpdated after the tile is
    // reused.
    if (auto* picture = gameObject()->child(0)) engine::Tween::StopAll(*picture);
    gameObject()->SetActive(false);
    isTileOff = true;
}

void BoardTile::TurnTileOn() {
    gameObject()->SetActive(true);
    isTileOff = false;
}

void BoardTile::RespawnTile(std::int32_t newX, std::int32_t newY, engine::Color c) {
    if (auto* picture = gameObject()->child(0)) picture->transform().localScale = {1, 1, 1};
    color = c;
    Tint(c);
    ShowLook(c == engine::Color::White() ? goldTile : NormalPicture(c));
    KeepSignUpright();
    x = newX;
    y = newY;
    isTileOff = false;
    AdjustPosition();
    TurnTileOn();
    EnableDisableRigidbody(true);
    // A reused body must not carry the speed it had when it left the board.
    if (rb) rb->SetVelocity({0, 0});
    AdjustPosition();
}

void BoardTile::SetCoords(std::int32_t newX, std::int32_t newY) {
    x = newX;
    y = newY;
}

void BoardTile::ChangeColor(engine::Color c) {
    color = c;
    const TileFace face = symbols.Face(c, defaultTile, goldTile, blackTile);
    ShowLook(face.picture);
    Tint(face.tint);
}

const engine::Sprite* BoardTile::NormalPicture(engine::Color c) const {
    return symbols.Picture(c, defaultTile);
}

// Only the drawn tint fades, to alpha 0.4. `color` stays as it was, so the exact colour matching
// still works for a tile in the chain.
void BoardTile::ScaleTileDown() {
    auto* picture = gameObject()->child(0);
    if (!picture || !sr) return;
    const engine::Color from = sr->color;
    engine::Tween::Scale(*picture, {0.7f, 0.7f, 0.7f}, 0.3f);
    engine::Tween::ColorValue(*picture, from, {from.r, from.g, from.b, 0.4f}, 0.3f)
        .OnUpdateColor([this](engine::Color c) { OnColorUpdated(c); });
}

void BoardTile::OnColorUpdated(engine::Color c) {
    Tint(c);
}

void BoardTile::AdjustPosition() {
    if (isTileOff) return;
    transform().localPosition = {CellCentre(x), CellCentre(y), 0};
}

// Snaps the local y and keeps the local x, for a board turned by a quarter, where tiles fall along
// their local x.
void BoardTile::AdjustXPosition() {
    if (isTileOff) return;
    auto& p = transform().localPosition;
    p = {p.x, CellCentre(y), 0};
}

void BoardTile::AdjustYPosition() {
    if (isTileOff) return;
    auto& p = transform().localPosition;
    // Both board sizes have their middle column at index 2 of the formula.
    const float e = isBoardEvenTiles ? TILE_SIZE * 0.5f : 0.f;
    p = {static_cast<float>(x - 2) * TILE_SIZE + e, p.y, 0};
}

// A switched-off tile stays fully frozen even when asked to move, so `isTileOff` must be cleared
// before this call.
void BoardTile::EnableDisableRigidbody(bool enable) {
    if (!rb) return;
    rb->SetConstraints(enable && !isTileOff ? engine::Rigidbody2D::Constraints::FreezePositionXAndRotation
                                            : engine::Rigidbody2D::Constraints::FreezeAll);
}

void BoardTile::OnPointerDown(const engine::PointerEventData&) {
    auto* board = GameBoardManager::instance;
    if (!board || board->Locked() || board->RotateAnimRunning()) return;
    board->TileClicked(this, true);
}

void BoardTile::OnPointerEnter(const engine::PointerEventData&) {
    auto* board = GameBoardManager::instance;
    if (!board || board->Locked() || board->RotateAnimRunning()) return;
    // A pointer passing over tiles extends a chain but does not start one.
    if (board->connectedList.empty()) return;
    board->TileClicked(this, false);
}

}  // namespace game
