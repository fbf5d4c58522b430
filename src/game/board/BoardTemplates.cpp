#include "game/board/BoardTemplates.h"

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ArtCatalog.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"
#include "game/board/SwipeDetector.h"

namespace game {

namespace {

constexpr const char* kSymbolPlate = "Board/Plate/Symbol";
constexpr int kBackOrder = 0;
constexpr int kPlateOrder = 1;
constexpr int kSignOrder = 2;
// Stacked boxes keep a thin skin apart (Box2D's polygon radius, 0.01 world units each side);
// a box this much smaller rests tile centres exactly one cell apart at the board's scale.
constexpr float kSkin = 0.02f / kBoardScale;
// Long enough to close the corners of the largest board.
constexpr float kWallLength = 5 * 0.88f + 2.f;

engine::GameObject* make_wall(engine::GameObject* board, const char* name, engine::Vec2 size) {
    auto* wall = engine::GameObject::Create(name, board);
    auto* box = wall->AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->friction = 0;
    return wall;
}

// A look drawn without its plate: the sign alone, inset as it is on the plate.
const engine::Sprite* sign_of(const std::string& look) {
    return engine::Resources::LoadSprite(engine::ArtCatalog::BarePath(look));
}

}  // namespace

BoardTile* MakeBoardTile(engine::GameObject* parent) {
    auto* tile = engine::GameObject::Create("Tile", parent);
    // The plate turns with the board; the sign on it stays upright and is drawn on its own, after
    // every plate, so the board and its plates still turn as one picture.
    auto* picture = engine::GameObject::Create("Picture", tile);
    auto* plate = picture->AddComponent<engine::SpriteRenderer>();
    plate->size = {BoardTile::TILE_SIZE, BoardTile::TILE_SIZE};
    plate->sortingOrder = kPlateOrder;
    auto* sign = engine::GameObject::Create("Sign", picture);
    sign->AddComponent<engine::RenderGroup>(true);
    auto* sr = sign->AddComponent<engine::SpriteRenderer>();
    sr->size = {BoardTile::TILE_SIZE, BoardTile::TILE_SIZE};
    sr->sortingOrder = kSignOrder;
    auto* rb = tile->AddComponent<engine::Rigidbody2D>();
    rb->gravityScale = 3;  // a cell's drop (1.76 world units) in about 0.35 s, inside the board's 0.4 s wait
    rb->SetConstraints(engine::Rigidbody2D::Constraints::FreezePositionXAndRotation);
    auto* box = tile->AddComponent<engine::BoxCollider2D>();
    box->size = {BoardTile::TILE_SIZE - kSkin, BoardTile::TILE_SIZE - kSkin};
    box->friction = 0;
    auto* bt = tile->AddComponent<BoardTile>();
    bt->defaultTile = sign_of(kPlainTileSprite);
    bt->goldTile = sign_of(kGoldTileSprite);
    bt->blackTile = sign_of(kBlackTileSprite);
    for (const NormalTileColour& c : NormalTileColours()) bt->symbols.Add(c.color, sign_of(c.symbol));
    bt->defaultPlate = engine::Resources::LoadSprite("Board/Plate/Plain");
    bt->symbolPlate = engine::Resources::LoadSprite(kSymbolPlate);
    bt->goldPlate = engine::Resources::LoadSprite("Board/Plate/Gold");
    bt->blackPlate = engine::Resources::LoadSprite("Board/Plate/Black");
    sr->sprite = bt->defaultTile;
    plate->sprite = bt->defaultPlate;
    tile->SetActive(false);
    bt->isTileOff = true;
    return bt;
}

BoardRig BuildBoardRig(engine::GameObject* parent, engine::Vec3 position) {
    BoardRig rig;
    rig.root = engine::GameObject::Create("BoardRoot", parent);
    rig.root->transform().localPosition = position;
    rig.root->transform().localScale = {kBoardScale, kBoardScale, 1};
    rig.board = engine::GameObject::Create("Board", rig.root);
    // The board, its backdrop and tiles turn as one piece.
    rig.board->AddComponent<engine::RenderGroup>();

    auto* dirt = engine::GameObject::Create("DirtyTiles", rig.board);
    auto* back = dirt->AddComponent<engine::SpriteRenderer>();
    back->sprite = engine::Resources::LoadSprite("Board/Back");
    back->size = {5 * BoardTile::TILE_SIZE + 0.2f, 5 * BoardTile::TILE_SIZE + 0.2f};
    back->sortingOrder = kBackOrder;
    dirt->SetActive(false);

    auto* bottom = make_wall(rig.board, "BottomBorder", {kWallLength, 1});
    auto* left = make_wall(rig.board, "LeftBorder", {1, kWallLength});
    auto* right = make_wall(rig.board, "RightBorder", {1, kWallLength});
    auto* top = make_wall(rig.board, "TopBorder", {kWallLength, 1});

    auto* m = rig.board->AddComponent<GameBoardManager>();
    m->tilePrefab = [](engine::GameObject* p) { return MakeBoardTile(p); };
    m->bottomBorder = bottom;
    m->leftBorder = left;
    m->rightBorder = right;
    m->topBorder = top;
    m->dirtyTiles = dirt;
    m->possibleColors = {engine::Color::Black(), engine::Color::White()};  // blocking, universal
    for (const NormalTileColour& c : NormalTileColours()) m->possibleColors.push_back(c.color);
    m->transform().localPosition = {0, -0.17f, 0};
    m->SetBoundaries();
    // The backdrop and every normal colour's plate and sign, at the size the board draws them:
    // a filled board's first frame then only copies them.
    m->prepareLooks = [board = rig.board, back] {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return;
        const float u = camera->unitsToCanvas();
        const engine::Vec2 k = back->gameObject()->transform().lossyScale();
        engine::Resources::PrepareSprite(
            back->sprite->path(), {back->size.x * k.x * u, back->size.y * k.y * u}, false, back->color);
        // A tile lies straight under the board, at its scale.
        const engine::Vec2 t = board->transform().lossyScale();
        const engine::Vec2 tile{BoardTile::TILE_SIZE * t.x * u, BoardTile::TILE_SIZE * t.y * u};
        for (const NormalTileColour& c : NormalTileColours()) {
            engine::Resources::PrepareSprite(kSymbolPlate, tile, false, c.color);
            engine::Resources::PrepareSprite(engine::ArtCatalog::BarePath(c.symbol), tile, false, c.color);
        }
    };
    rig.manager = m;
    return rig;
}

SwipeDetector* BuildSwipeArea(engine::GameObject* uiParent, engine::Rect canvasRect) {
    auto* area = engine::GameObject::CreateUI("SwipeArea", uiParent);
    area->rectTransform()->Set({0, 0}, {canvasRect.x, canvasRect.y}, {canvasRect.w, canvasRect.h}, {0, 0});
    auto* hitArea = area->AddComponent<engine::Image>();
    hitArea->color = engine::Color::Clear();  // invisible, but takes presses

    // The hint runs along the strip's upper edge, right under the tiles it turns.
    constexpr float kHintHeight = 90;
    auto* hint = engine::GameObject::CreateUI("SwipeHint", area);
    hint->rectTransform()->Set({0.5f, 1}, {0, -kHintHeight * 0.5f - 5}, {canvasRect.w, kHintHeight});
    auto* group = hint->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    const engine::Sprite* arrow = engine::Resources::LoadSprite("Board/SwipeArrow");
    auto make_arrow = [&](const char* name, float angle) {
        auto* o = engine::GameObject::CreateUI(name, hint);
        o->rectTransform()->Set({0.5f, 0.5f}, {0, 0}, {kHintHeight, kHintHeight});
        o->rectTransform()->localEulerAngles = {0, 0, angle};
        auto* img = o->AddComponent<engine::Image>();
        img->sprite = arrow;
        img->raycastTarget = false;
        return o->rectTransform();
    };
    // The arrow picture points down; turn each a quarter to point along the swipe.
    auto* leftArrow = make_arrow("LeftArrow", -90);
    auto* rightArrow = make_arrow("RightArrow", 90);

    auto* swipe = area->AddComponent<SwipeDetector>();
    swipe->swipeAnimCG = group;
    swipe->leftArrow = leftArrow;
    swipe->rightArrow = rightArrow;
    return swipe;
}

}  // namespace game
