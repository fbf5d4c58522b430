#include "support/game/BoardFixture.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/Enemy.h"
#include "game/battle/HealthBarManager.h"
#include "game/battle/Player.h"
#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"
#include "game/board/SwipeDetector.h"

namespace testsupport {

using engine::GameObject;
using game::BoardTile;

namespace {

constexpr int kBackOrder = 1;
constexpr int kTileOrder = 2;
// Box2D keeps stacked boxes a skin apart; boxes this much smaller rest one cell apart.
constexpr float kSkin = 0.02f / BoardFixture::kBoardScale;
constexpr float kWallLength = 5 * BoardTile::TILE_SIZE + 2.f;

// The six normal colours of the board letters R G B Y P O, each with its symbol's picture.
struct NormalColour {
    engine::Color color;
    const char* symbol;
};
constexpr NormalColour kNormalColours[] = {
    {{0.86f, 0.22f, 0.20f, 1}, "Board/Tile/Red"},    {{0.25f, 0.72f, 0.30f, 1}, "Board/Tile/Green"},
    {{0.24f, 0.46f, 0.90f, 1}, "Board/Tile/Blue"},   {{0.95f, 0.80f, 0.20f, 1}, "Board/Tile/Yellow"},
    {{0.62f, 0.33f, 0.80f, 1}, "Board/Tile/Purple"}, {{0.95f, 0.52f, 0.16f, 1}, "Board/Tile/Orange"},
};

GameObject* make_wall(GameObject* board, const char* name, engine::Vec2 size) {
    auto* wall = GameObject::Create(name, board);
    auto* box = wall->AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->friction = 0;
    return wall;
}

// Background, fill and label: the children the bar expects, in its order.
game::HealthBarManager* make_bar(GameObject* parent, game::E_PlayerType type) {
    auto* bar = GameObject::Create("Bar", parent);
    GameObject::Create("Back", bar)->AddComponent<engine::Image>();
    GameObject::Create("Fill", bar)->AddComponent<engine::Image>();
    GameObject::Create("Label", bar)->AddComponent<engine::Text>();
    return bar->AddComponent<game::HealthBarManager>(type);
}

game::Player* make_player(GameObject* parent) {
    auto* o = GameObject::Create("Player", parent);
    GameObject::Create("Name", o)->AddComponent<engine::Text>();
    make_bar(o, game::E_PlayerType::Player);
    return o->AddComponent<game::Player>();
}

game::Enemy* make_enemy(GameObject* parent) {
    auto* o = GameObject::Create("Enemy", parent);
    GameObject::Create("Name", o)->AddComponent<engine::Text>();
    GameObject::Create("Picture", o)->AddComponent<engine::Image>();
    game::HealthBarManager* bar = make_bar(o, game::E_PlayerType::Enemy);
    auto* e = o->AddComponent<game::Enemy>();
    e->health = bar;
    return e;
}

}  // namespace

BoardTile* BoardFixture::MakeTile(GameObject* board) {
    auto* tile = GameObject::Create("Tile", board);
    auto* picture = GameObject::Create("Picture", tile);
    auto* sr = picture->AddComponent<engine::SpriteRenderer>();
    sr->size = {BoardTile::TILE_SIZE, BoardTile::TILE_SIZE};
    sr->sortingOrder = kTileOrder;
    auto* rb = tile->AddComponent<engine::Rigidbody2D>();
    rb->gravityScale = 3;  // a cell's drop inside the board's 0.4 s wait
    rb->SetConstraints(engine::Rigidbody2D::Constraints::FreezePositionXAndRotation);
    auto* box = tile->AddComponent<engine::BoxCollider2D>();
    box->size = {BoardTile::TILE_SIZE - kSkin, BoardTile::TILE_SIZE - kSkin};
    box->friction = 0;
    auto* bt = tile->AddComponent<BoardTile>();
    bt->defaultTile = engine::Resources::LoadSprite("Board/Tile");
    bt->goldTile = engine::Resources::LoadSprite("Board/GoldTile");
    bt->blackTile = engine::Resources::LoadSprite("Board/BlackTile");
    for (const NormalColour& c : kNormalColours)
        bt->symbols.Add(c.color, engine::Resources::LoadSprite(c.symbol));
    sr->sprite = bt->defaultTile;
    tile->SetActive(false);
    bt->isTileOff = true;
    return bt;
}

BoardFixture BoardFixture::Build(engine::Vec3 position) {
    BoardFixture f;
    f.root = GameObject::Create("BoardRoot");
    f.root->transform().localPosition = position;
    f.root->transform().localScale = {kBoardScale, kBoardScale, 1};
    auto* boardObject = GameObject::Create("Board", f.root);

    auto* dirt = GameObject::Create("DirtyTiles", boardObject);
    auto* back = dirt->AddComponent<engine::SpriteRenderer>();
    back->sprite = engine::Resources::LoadSprite("Board/Back");
    back->size = {5 * BoardTile::TILE_SIZE + 0.2f, 5 * BoardTile::TILE_SIZE + 0.2f};
    back->sortingOrder = kBackOrder;
    dirt->SetActive(false);

    auto* m = boardObject->AddComponent<game::GameBoardManager>();
    m->tilePrefab = [](GameObject* p) { return MakeTile(p); };
    m->bottomBorder = make_wall(boardObject, "BottomBorder", {kWallLength, 1});
    m->leftBorder = make_wall(boardObject, "LeftBorder", {1, kWallLength});
    m->rightBorder = make_wall(boardObject, "RightBorder", {1, kWallLength});
    m->topBorder = make_wall(boardObject, "TopBorder", {kWallLength, 1});
    m->dirtyTiles = dirt;
    // Blocking, universal, then the six normal colours.
    m->possibleColors = {engine::Color::Black(), engine::Color::White()};
    for (const NormalColour& c : kNormalColours) m->possibleColors.push_back(c.color);
    m->transform().localPosition = {0, -0.17f, 0};
    m->SetBoundaries();
    f.board = m;

    auto* sides = GameObject::Create("Sides");
    f.player = make_player(sides);
    f.enemy = make_enemy(sides);
    m->player = f.player;
    m->enemy = f.enemy;
    return f;
}

game::SwipeDetector* BoardFixture::BuildSwipeArea(GameObject* uiParent, engine::Rect canvasRect) {
    auto* area = GameObject::CreateUI("SwipeArea", uiParent);
    area->rectTransform()->Set({0, 0}, {canvasRect.x, canvasRect.y}, {canvasRect.w, canvasRect.h}, {0, 0});
    area->AddComponent<engine::Image>()->color = engine::Color::Clear();  // invisible, but takes presses

    constexpr float kHintHeight = 90;
    auto* hint = GameObject::CreateUI("SwipeHint", area);
    hint->rectTransform()->Set({0.5f, 1}, {0, -kHintHeight * 0.5f - 5}, {canvasRect.w, kHintHeight});
    auto* group = hint->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    auto make_arrow = [&](const char* name) {
        auto* o = GameObject::CreateUI(name, hint);
        o->rectTransform()->Set({0.5f, 0.5f}, {0, 0}, {kHintHeight, kHintHeight});
        o->AddComponent<engine::Image>()->raycastTarget = false;
        return o->rectTransform();
    };

    auto* swipe = area->AddComponent<game::SwipeDetector>();
    swipe->swipeAnimCG = group;
    swipe->leftArrow = make_arrow("LeftArrow");
    swipe->rightArrow = make_arrow("RightArrow");
    return swipe;
}

}  // namespace testsupport
