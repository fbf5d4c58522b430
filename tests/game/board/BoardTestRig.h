#pragma once
// A headless battle rig for the board: a camera, the board rig, the two combatants, and a
// finger (touch or mouse) that presses, drags across tiles and releases. Boards are written
// as ASCII rows, top row first: R G B Y P O are the normal colours 0..5, W the universal
// (gold) tile, K the blocking (black) tile, '.' an empty cell.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clients/game_services/IGameServicesClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementHandler.h"
#include "game/battle/Enemy.h"
#include "game/battle/HealthBarManager.h"
#include "game/battle/Player.h"
#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"
#include "game/core/PlayerPreferences.h"
#include "support/Harness.h"
#include "support/game/BoardFixture.h"
#include "support/game/BoardPlay.h"

namespace boardtest {

enum class Finger { Touch, Mouse };

inline engine::Color LetterColor(char c, const game::GameBoardManager& b) {
    switch (c) {
        case 'K':
            return b.possibleColors[0];
        case 'W':
            return b.possibleColors[1];
        case 'R':
            return b.GetColor(0);
        case 'G':
            return b.GetColor(1);
        case 'B':
            return b.GetColor(2);
        case 'Y':
            return b.GetColor(3);
        case 'P':
            return b.GetColor(4);
        case 'O':
            return b.GetColor(5);
    }
    ADD_FAILURE() << "unknown tile letter " << c;
    return engine::Color::Clear();
}

inline char ColorLetter(engine::Color c, const game::GameBoardManager& b) {
    const char* letters = "KWRGBYPO";
    for (std::size_t i = 0; i < b.possibleColors.size() && i < 8; ++i)
        if (b.possibleColors[i] == c) return letters[i];
    return '?';
}

// What the rig builds and how a finger plays on it.
class BoardRigTest : public ::testing::Test {
  protected:
    std::uint64_t seed = 7;
    std::unique_ptr<testsupport::Harness> harness;
    game::GameBoardManager* board = nullptr;
    game::Player* player = nullptr;
    game::Enemy* enemy = nullptr;
    game::PlayerPreferences* profile = nullptr;
    game::AchievementHandler* achievements = nullptr;
    engine::GameObject* canvas = nullptr;  // the battle screen's UI
    int enemyHealth = 1000;
    std::vector<int> enemyDamage{5, 10};

    void SetUp() override {
        engine::SceneManager::Register("BoardTest", 0, [this](engine::Scene& scene) {
            Build();
            canvas = scene.NewObject("Canvas", nullptr, true);
            canvas->AddComponent<engine::Canvas>();
        });
        harness = std::make_unique<testsupport::Harness>(seed, "BoardTest");
        Frames(1);
    }

    void TearDown() override { harness.reset(); }

    void Build() {
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->AddComponent<engine::Camera>();
        auto* prefs = engine::GameObject::Create("Profile");
        profile = prefs->AddComponent<game::PlayerPreferences>();
        achievements = prefs->AddComponent<game::AchievementHandler>();
        const testsupport::BoardFixture fixture = testsupport::BoardFixture::Build({0, -1, 0});
        board = fixture.board;
        player = fixture.player;
        enemy = fixture.enemy;
    }

    void Frames(int n) { harness->Frames(n); }
    void Advance(float seconds) { harness->Advance(seconds); }

    // A battle as the battle panel starts it: the creature's list, the set-up, the tiles.
    void StartBattle(const std::vector<game::E_BoardModification>& mods = {}) {
        enemy->health->SetHealth(enemyHealth);
        board->SetDamageList(enemyDamage);
        board->Initialise(mods, nullptr);
        board->SetupBoard();
        Advance(0.5f);
    }

    // Writes the colours of the rows (top row first) onto the board; '.' takes the tile off.
    void SetBoard(const std::vector<std::string>& rows) {
        const int s = game::GameBoardManager::BOARD_SIZE;
        ASSERT_EQ(static_cast<int>(rows.size()), s);
        for (int r = 0; r < s; ++r) {
            ASSERT_EQ(static_cast<int>(rows[static_cast<std::size_t>(r)].size()), s);
            const int y = s - 1 - r;
            for (int x = 0; x < s; ++x) {
                const char c = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
                game::BoardTile*& cell =
                    board->boardTilesArray[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
                if (c == '.') {
                    if (cell) {
                        cell->TurnTileOff();
                        board->turnedOffTiles.push_back(cell);
                        cell = nullptr;
                        board->numberOfVisibleTiles -= 1;
                    }
                    continue;
                }
                ASSERT_NE(cell, nullptr) << "no tile at " << x << "," << y;
                cell->ChangeColor(LetterColor(c, *board));
            }
        }
        Advance(0.5f);
    }

    // The model as rows, top row first.
    std::vector<std::string> Board() const {
        const int s = game::GameBoardManager::BOARD_SIZE;
        std::vector<std::string> rows;
        for (int y = s - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < s; ++x) {
                const game::BoardTile* t = board->TileAt(x, y);
                row += t ? ColorLetter(t->Color(), *board) : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Where a cell's tile is drawn now, or where it would be drawn when the cell is empty.
    engine::Vec2 WorldOfCell(int x, int y) const {
        if (const game::BoardTile* t = board->TileAt(x, y)) return t->transform().position().xy();
        return board->transform().TransformPoint(
            {game::BoardTile::CellCentre(x), game::BoardTile::CellCentre(y)});
    }
    void Use(Finger f) {
        harness->UsePointer(f == Finger::Touch ? testsupport::PointerKind::Touch
                                               : testsupport::PointerKind::Mouse);
    }
    void Press(int x, int y, Finger f = Finger::Mouse) {
        Use(f);
        harness->Press(WorldOfCell(x, y));
    }
    void DragTo(int x, int y) { harness->DragTo(WorldOfCell(x, y)); }
    void Release() { harness->Release(); }
    // Press on the first cell, drag through the others, release on the last.
    void Chain(const std::vector<std::pair<int, int>>& cells, Finger f = Finger::Mouse) {
        ASSERT_FALSE(cells.empty());
        Press(cells[0].first, cells[0].second, f);
        for (std::size_t i = 1; i < cells.size(); ++i) DragTo(cells[i].first, cells[i].second);
        Release();
    }

    // The model's rules: every tile on the board sits in one cell whose coordinates it holds
    // and is switched on; every pooled tile is off; no tile is in both or twice.
    void ExpectConsistent() const { ASSERT_EQ(testsupport::BoardFault(*board), ""); }
};

}  // namespace boardtest
