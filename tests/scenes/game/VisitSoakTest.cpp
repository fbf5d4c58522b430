// A random finger plays whole visits in the Game scene, battle after battle and chest after
// chest, until a map leads out to the menu: every visit must get there, nothing may wait for an
// input that cannot come, and the board and the profile must hold together throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "clients/adverts/LocalRewardedAdClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"
#include "game/core/ContentTables.h"
#include "game/core/Location.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/SaveFile.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/WinLooseHandler.h"
#include "game/rewards/RewardGenerator.h"
#include "game/rewards/RewardPanel.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"
#include "support/clients/FakeGameServicesClient.h"

namespace {

using game::BoardTile;
using game::GameBoardManager;

constexpr float kStallSeconds = 40;
constexpr float kVisitSeconds = 3600;

class VisitSoakTest : public ::testing::Test {
  protected:
    clients::LocalRewardedAdClient adverts;
    testsupport::FakeGameServicesClient gameServices;
    struct Registered {
        explicit Registered(const scenes::Services& services) { scenes::RegisterScenes(services); }
    } registered_{{&adverts, &gameServices}};
    testsupport::Harness h{11, scenes::kGameScene};
    std::mt19937 finger{5};
    int chestsOpened = 0, levelUps = 0, advertsWatched = 0;

    void SetUp() override { game::RewardGenerator::adReward = game::E_Equipment::None; }
    void TearDown() override { game::RewardGenerator::adReward = game::E_Equipment::None; }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(finger); }
    engine::GameObject* Find(const std::string& path) { return h.scene().Find(path); }
    bool InGame() { return h.scene().name() == scenes::kGameScene; }
    float Alpha(const std::string& path) { return Find(path)->GetComponent<engine::CanvasGroup>()->alpha; }
    bool Shown(const std::string& path) {
        const auto* cg = Find(path)->GetComponent<engine::CanvasGroup>();
        return cg->alpha == 1 && cg->interactable;
    }
    game::PlayerPreferences& pp() { return *game::PlayerPreferences::pp; }

    void ExpectBoardHolds() {
        const GameBoardManager* board = GameBoardManager::instance;
        ASSERT_NE(board, nullptr);
        std::map<const BoardTile*, int> seen;
        const int s = GameBoardManager::BOARD_SIZE;
        if (board->boardTilesArray.empty()) return;  // no battle yet in this visit
        ASSERT_EQ(static_cast<int>(board->boardTilesArray.size()), s);
        for (int x = 0; x < s; ++x)
            for (int y = 0; y < s; ++y)
                if (const BoardTile* t = board->TileAt(x, y)) {
                    ASSERT_EQ(seen[t]++, 0) << "a tile in two cells";
                    ASSERT_EQ(t->X(), x);
                    ASSERT_EQ(t->Y(), y);
                    ASSERT_FALSE(t->isTileOff);
                }
        for (const BoardTile* t : board->turnedOffTiles) {
            ASSERT_EQ(seen[t]++, 0) << "a pooled tile also on the board, or pooled twice";
            ASSERT_TRUE(t->isTileOff);
        }
    }

    void ExpectProfileHolds(int chestsBefore) {
        const game::PlayerPreferences& p = pp();
        ASSERT_GE(p.weaponLevel, 0);
        ASSERT_LE(p.weaponLevel, 130);
        ASSERT_GE(p.shieldLevel, 0);
        ASSERT_LE(p.shieldLevel, 130);
        for (int stock : p.actions) ASSERT_GE(stock, 0);
        ASSERT_GE(p.level, 1);
        ASSERT_GE(p.xp, 0);
        ASSERT_LE(p.enemiesSlain, p.enemiesEncountered);
        ASSERT_GE(p.numOfRewards, chestsBefore);
        for (const game::LocationData& d : p.locationData) {
            ASSERT_GE(d.maxEnemyDefeatedIndex, 0);
            ASSERT_LE(d.maxEnemyDefeatedIndex, 10);
        }
    }

    // The longest run of one colour from `path`'s last tile, searched a few tiles deep. A white
    // tile joins any colour, and a chain begun on one takes the colour of the next tile.
    static void Longest(const GameBoardManager& board, engine::Color link,
                        std::vector<const BoardTile*>& path, std::vector<const BoardTile*>& best) {
        if (path.size() > best.size()) best = path;
        if (path.size() >= 8) return;
        static constexpr int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : dirs) {
            const BoardTile* n = board.TileAt(path.back()->X() + d[0], path.back()->Y() + d[1]);
            if (!n || n->Color() == engine::Color::Black()) continue;
            const bool white = n->Color() == engine::Color::White();
            if (!white && !(n->Color() == link) && !(link == engine::Color::White())) continue;
            if (std::find(path.begin(), path.end(), n) != path.end()) continue;
            path.push_back(n);
            Longest(board, link == engine::Color::White() ? n->Color() : link, path, best);
            path.pop_back();
        }
    }

    // Mostly the best chain on the board, now and then a careless one from any tile that wanders
    // through other colours. The blocking tile takes no finger, so no chain starts on it.
    void Chain() {
        const GameBoardManager& board = *GameBoardManager::instance;
        const int s = GameBoardManager::BOARD_SIZE;
        std::vector<const BoardTile*> tiles;
        for (int x = 0; x < s; ++x)
            for (int y = 0; y < s; ++y)
                if (const BoardTile* t = board.TileAt(x, y); t && !(t->Color() == engine::Color::Black()))
                    tiles.push_back(t);
        if (tiles.empty()) {
            h.Frame();
            return;
        }
        std::vector<const BoardTile*> chain;
        if (Pick(25) != 0) {
            for (const BoardTile* t : tiles) {
                std::vector<const BoardTile*> path{t};
                Longest(board, t->Color(), path, chain);
            }
        } else {
            chain.push_back(tiles[static_cast<std::size_t>(Pick(static_cast<int>(tiles.size())))]);
            for (int i = Pick(6); i > 0; --i) {
                static constexpr int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                const auto& d = dirs[Pick(4)];
                if (const BoardTile* n = board.TileAt(chain.back()->X() + d[0], chain.back()->Y() + d[1]))
                    chain.push_back(n);
            }
        }
        h.PressOn(chain.front()->gameObject());
        for (std::size_t i = 1; i < chain.size(); ++i) h.DragOnto(chain[i]->gameObject());
        h.Release();
    }

    // Whatever the screen shows, the finger does something a player might.
    void Act() {
        if (Shown("OverlayCanvas/RewardPanel")) {
            const bool wasOpen =
                Find("OverlayCanvas/RewardPanel")->GetComponent<game::RewardPanel>()->chestOpen;
            h.Advance(0.1f * static_cast<float>(Pick(20)));
            h.TapCanvas({static_cast<float>(40 + Pick(1000)), static_cast<float>(40 + Pick(1840))});
            if (!wasOpen) ++chestsOpened;
            return;
        }
        if (Shown("OverlayCanvas/WinLooseHandler")) {
            h.Advance(1.5f);
            if (!InGame()) return;
            engine::GameObject* flag = Find("OverlayCanvas/WinLooseHandler/AdFlag/Banner");
            if (Find("OverlayCanvas/WinLooseHandler")->GetComponent<game::WinLooseHandler>()->flagShown &&
                Pick(2) == 0) {
                h.Tap(flag);
                if (adverts.closeButton() && Pick(3) == 0) {
                    h.Advance(2.0f);  // closed early: no reward
                    h.Tap(adverts.closeButton());
                } else {
                    h.Advance(6.0f);  // watched to the end
                    ++advertsWatched;
                }
            }
            h.Tap(Find("OverlayCanvas/WinLooseHandler/Continue"));
            return;
        }
        if (Alpha("OverlayCanvas/LevelUpPanel") > 0) {
            if (!inLevelUp_) ++levelUps;
            inLevelUp_ = true;
            // Taps during the celebration go nowhere; it ends by itself.
            for (int i = 0; i < 8 && Alpha("OverlayCanvas/LevelUpPanel") > 0; ++i) {
                h.TapCanvas({static_cast<float>(Pick(1080)), static_cast<float>(Pick(1920))});
                h.Advance(1.0f);
            }
            return;
        }
        inLevelUp_ = false;
        const GameBoardManager* board = GameBoardManager::instance;
        if (board && !board->gameEnded && board->TilesOnBoard() > 0) {
            switch (Pick(12)) {
                case 0:  // a swipe along the strip under the board
                    h.PressCanvas({250, 470});
                    h.DragToCanvas({850, 470}, 4);
                    h.Release();
                    break;
                case 1: {  // a spell, then yes or no
                    static const char* spells[4] = {"Potion", "Flask", "Scroll", "Annihilate"};
                    engine::GameObject* b =
                        Find(std::string("OverlayCanvas/MainGamePanel/BotPanel/") + spells[Pick(4)]);
                    if (b && b->activeInHierarchy()) {
                        h.Tap(b);
                        h.Advance(0.3f);
                        h.Tap(Find(std::string("OverlayCanvas/ActionPanel/Frame/Rim/Fill/") +
                                   (Pick(2) ? "Yes" : "No")));
                    }
                    break;
                }
                default:
                    Chain();
            }
            h.Advance(0.2f * static_cast<float>(1 + Pick(10)));
            return;
        }
        h.Advance(0.25f);
    }

    // Where the visit stands: it must change within the stall limit.
    std::string State() {
        std::ostringstream s;
        s << h.scene().name();
        if (!InGame()) return s.str();
        const auto* chest = Find("OverlayCanvas/RewardPanel")->GetComponent<game::RewardPanel>();
        const GameBoardManager* board = GameBoardManager::instance;
        s << " battles " << pp().enemiesEncountered << " chests " << pp().numOfRewards << " chest shown "
          << Shown("OverlayCanvas/RewardPanel") << " open " << chest->chestOpen << " result "
          << Shown("OverlayCanvas/WinLooseHandler") << " level-up "
          << (Alpha("OverlayCanvas/LevelUpPanel") > 0) << " tiles " << (board ? board->TilesOnBoard() : -1)
          << " ended " << (board && board->gameEnded);
        return s.str();
    }

    // One visit of the location at `index`, well on its way: every creature but the boss beaten
    // twice, so the boss comes soon and after it the map.
    void Visit(int index, int weapon, int shield) {
        game::PlayerPreferences& p = pp();
        game::LocationData& data = p.locationData[static_cast<std::size_t>(index)];
        data.locationUnlocked = true;
        for (int i = 0; i < 9; ++i) data.enemyDefeated[static_cast<std::size_t>(i)] = 2;
        data.maxEnemyDefeatedIndex = 9;
        p.weaponLevel = weapon;
        p.shieldLevel = shield;
        game::Location loc;
        // The menu chooses from the loaded tables, as the map does.
        loc.locationInfo = &game::ContentTables::Get().locationDB._locations[static_cast<std::size_t>(index)];
        loc.locationData = &data;
        p.curLocation = loc;
        if (!InGame()) h.LoadScene(scenes::kGameScene);
        const int chestsBefore = p.numOfRewards;

        const float start = engine::Time::time();
        float changed = start;
        std::string last = State();
        while (InGame()) {
            Act();
            if (!InGame()) break;
            ExpectBoardHolds();
            ExpectProfileHolds(chestsBefore);
            if (HasFatalFailure()) return;
            const std::string now = State();
            if (now != last) {
                last = now;
                changed = engine::Time::time();
            }
            ASSERT_LT(engine::Time::time() - changed, kStallSeconds)
                << "location " << index << " stalled at " << now;
            ASSERT_LT(engine::Time::time() - start, kVisitSeconds)
                << "location " << index << " found no map: " << now << " slain " << p.enemiesSlain << " boss "
                << data.enemyDefeated[9];
        }
        EXPECT_EQ(h.scene().name(), scenes::kMenuScene);
        EXPECT_GE(data.enemyDefeated[9], 1) << "location " << index;
        EXPECT_GT(p.numOfRewards, chestsBefore);
        // The save file holds the visit: its chests, the tenth creature's fall, the next location.
        game::PlayerData saved;
        ASSERT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), saved).ok());
        EXPECT_EQ(saved.numOfRewards, p.numOfRewards);
        EXPECT_EQ(saved.locaitonData[static_cast<std::size_t>(index)].enemyDefeated, data.enemyDefeated);
        if (index < 7) {
            EXPECT_TRUE(saved.locaitonData[static_cast<std::size_t>(index) + 1].locationUnlocked);
        }
        visitSeconds.push_back(engine::Time::time() - start);
    }
    std::vector<float> visitSeconds;

  private:
    bool inLevelUp_ = false;
};

TEST_F(VisitSoakTest, EveryVisitWalksToTheMapAndOutToTheMenu) {
    struct Run {
        int index, weapon, shield;
    };
    // Six locations, the first five with a player able to beat their creatures when the finger
    // plays well (a careless chain still loses), and the hidden forest with its universal tiles.
    // (The castle's creatures grow with the weapon and its blocking tile keeps chains short; this
    // finger seldom beats them, so the castle is left to the board tests.)
    const Run runs[] = {{0, 40, 32}, {1, 70, 64}, {2, 95, 90}, {3, 130, 126}, {4, 130, 130}, {8, 1, 130}};
    for (const Run& r : runs) {
        SCOPED_TRACE("location " + std::to_string(r.index));
        Visit(r.index, r.weapon, r.shield);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(chestsOpened, 6);
    EXPECT_GT(pp().enemiesSlain, 5);
    float total = 0;
    for (float s : visitSeconds) total += s;
    ::testing::Test::RecordProperty("visits", static_cast<int>(visitSeconds.size()));
    ::testing::Test::RecordProperty("gameSeconds", static_cast<int>(total));
    std::printf(
        "soak: %zu visits, %.0f s of game time, %d chests opened, %d level-ups, %d adverts, %d battles\n",
        visitSeconds.size(), total, chestsOpened, levelUps, advertsWatched, pp().enemiesEncountered);
}

}  // namespace
