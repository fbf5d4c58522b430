// A random finger plays whole visits in the Game scene, room after room, chest after battle,
// until a map (or the leave control) takes it out to the menu, then sets off again elsewhere.
// Every visit must reach the menu, no step may wait forever for an input that cannot come, and
// the board and the profile must hold together throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "clients/adverts/LocalRewardedAdClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/SaveFile.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/MainGamePanel.h"
#include "game/rewards/RewardPanel.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"
#include "support/clients/FakeGameServicesClient.h"
#include "support/game/BoardPlay.h"

namespace {

using engine::GameObject;
using game::GameUIManager;

// Where a visit starts: a location and how far its creatures have been beaten before.
struct Start {
    int index;
    int furthest;  // creatures beaten twice before the visit, from the first
    int bossDefeats;
    int weaponLevel;      // and shield level
    bool leaves = false;  // ends by the leave control rather than a map
};

class VisitSoakTest : public ::testing::Test {
  protected:
    clients::LocalRewardedAdClient adverts{clients::LocalRewardedAdClient::Config{1, 0, 0.5f, 2, 3, 1000}};
    testsupport::FakeGameServicesClient gameServices;
    struct Registered {
        explicit Registered(const scenes::Services& services) { scenes::RegisterScenes(services); }
    } registered_{{&adverts, &gameServices}};
    testsupport::Harness h{11, scenes::kGameScene};
    std::mt19937 finger{3};

    bool leftByTheDoor = false;
    bool mayLeave = false;
    // Tallies of the whole soak.
    int visits = 0, maps = 0, leaves = 0, battles = 0, chests = 0, levelUps = 0;
    float gameSeconds = 0;

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(finger); }
    bool InGame() const { return engine::SceneManager::activeScene()->name() == scenes::kGameScene; }
    game::PlayerPreferences& pp() { return *game::PlayerPreferences::pp; }

    // The progress a visit starts from, written before the player taps its marker.
    void Prepare(const Start& s) {
        game::LocationData& data = pp().locationData[static_cast<std::size_t>(s.index)];
        const bool storyPlayed = data.storyPlayed;
        data = {};
        data.locationUnlocked = true;
        data.storyPlayed = storyPlayed;
        for (int k = 0; k < s.furthest && k < 10; ++k) data.enemyDefeated[static_cast<std::size_t>(k)] = 2;
        data.enemyDefeated[9] = s.bossDefeats;
        data.maxEnemyDefeatedIndex = s.furthest;
        pp().weaponLevel = s.weaponLevel;
        pp().shieldLevel = s.weaponLevel;
        pp().actions = {1, 1, 1, 1};
    }

    // From wherever the menu stands (its main page, a story, the map) to the location's
    // marker, tapped as a player would.
    void SetOffFromTheMenu(int index) {
        const std::string marker = "Canvas/Map/Land/Location" + std::to_string(index + 1);
        auto reachable = [&](const std::string& path) {
            GameObject* o = h.scene().Find(path);
            if (!o) return false;
            const std::vector<GameObject*> buttons = ReachableButtons();
            return std::find(buttons.begin(), buttons.end(), o) != buttons.end();
        };
        for (int frame = 0; frame < 30 * 60 && !InGame(); ++frame) {
            bool tapped = false;
            for (const std::string& path :
                 {marker, std::string("Canvas/Story/SkipButton"), std::string("Canvas/MainMenu/PlayButton")})
                if (!tapped && reachable(path)) {
                    h.Tap(h.scene().Find(path));
                    tapped = true;
                }
            h.Frame();
        }
    }

    // The buttons a finger can reach now: shown, taking taps and not covered by anything.
    std::vector<GameObject*> ReachableButtons() {
        std::vector<GameObject*> out;
        auto visit = [&](auto&& self, GameObject* o) -> void {
            if (!o->activeSelf() || o->isDestroyed()) return;
            if (auto* b = o->GetComponent<engine::Button>();
                b && b->IsInteractable() && o->rectTransform() &&
                engine::CanvasGroup::EffectiveAlpha(o) > 0 &&
                engine::Input::ReceiverAt(h.CanvasPointOf(o)) == o)
                out.push_back(o);
            for (int i = 0; i < o->childCount(); ++i) self(self, o->child(i));
        };
        for (engine::Scene* scene :
             {engine::SceneManager::activeScene(), engine::SceneManager::persistentScene()})
            for (const auto& root : scene->roots()) visit(visit, root.get());
        return out;
    }

    static bool IsUnder(const GameObject* o, const std::string& name) {
        for (; o; o = o->parent())
            if (o->name() == name) return true;
        return false;
    }

    bool BoardInPlay() {
        GameUIManager* ui = GameUIManager::Instance;
        game::GameBoardManager* board = game::GameBoardManager::instance;
        return InGame() && ui && board && ui->curPanel == ui->mainGamePanel && !board->gameEnded &&
               !board->Locked() && board->TilesOnBoard() > 0;
    }

    // One chain: mostly the longest on the board, now and then a short or broken one.
    void PlayChain() {
        game::GameBoardManager& board = *game::GameBoardManager::instance;
        std::vector<game::BoardTile*> chain = testsupport::LongestChain(board);
        if (chain.empty()) return;
        if (Pick(5) == 0) chain.resize(static_cast<std::size_t>(1 + Pick(static_cast<int>(chain.size()))));
        h.PressOn(chain.front()->gameObject());
        for (std::size_t i = 1; i < chain.size(); ++i) h.DragOnto(chain[i]->gameObject(), 2);
        h.Release();
    }

    void Swipe() {
        const float y = 470;
        const bool right = Pick(2) == 0;
        h.PressCanvas({right ? 250.0f : 850.0f, y});
        h.DragToCanvas({right ? 850.0f : 250.0f, y}, 4);
        h.Release();
    }

    // One gesture of the finger.
    void Act() {
        if (BoardInPlay() && Pick(10) < 8) {
            if (Pick(12) == 0)
                Swipe();
            else
                PlayChain();
            return;
        }
        std::vector<GameObject*> buttons = ReachableButtons();
        // The leave control ends a visit early: the finger asks now and then, and answers yes
        // only on the visit meant to end that way.
        std::erase_if(buttons, [&](GameObject* b) {
            if (b->name() == "Leave") return Pick(mayLeave ? 40 : 100) != 0;
            return b->name() == "Yes" && IsUnder(b, "LeavePrompt") && !mayLeave;
        });
        if (buttons.empty()) {
            // Whatever takes taps without being a button (a chest, say) is met in the middle.
            if (Pick(2) == 0) h.TapCanvas({540, 960});
            return;
        }
        GameObject* button = buttons[static_cast<std::size_t>(Pick(static_cast<int>(buttons.size())))];
        if (button->name() == "Yes" && button->parent() && IsUnder(button, "LeavePrompt"))
            leftByTheDoor = true;
        h.Tap(button);
    }

    // The step the visit is at, as a player would name it.
    std::string Step() {
        if (!InGame()) return engine::SceneManager::activeScene()->name();
        GameUIManager* ui = GameUIManager::Instance;
        auto shown = [&](const char* path) {
            GameObject* o = h.scene().Find(std::string("OverlayCanvas/") + path);
            return o && o->GetComponent<engine::CanvasGroup>()->alpha == 1.0f;
        };
        std::string step;
        for (const char* panel : {"LocationPanel", "DungeonPanel", "WinLooseHandler", "RewardPanel"})
            if (shown(panel)) step += std::string(panel) + " ";
        if (LevelUpShown()) step += "LevelUpPanel ";
        if (ChestOpen()) step += "open ";
        if (adverts.state() == clients::LocalRewardedAdClient::State::Showing) step += "advert ";
        if (step.empty() && ui && ui->curPanel == ui->mainGamePanel) step = "battle";
        return step;
    }

    // The profile's numbers stay within what the game can produce.
    std::string ProfileFault() {
        const game::PlayerPreferences& p = pp();
        if (p.enemiesSlain > p.enemiesEncountered) return "more creatures slain than met";
        if (p.level < 1 || p.xp < 0) return "level or experience out of range";
        if (p.weaponLevel < 0 || p.shieldLevel < 0 || p.weaponLevel > 130 || p.shieldLevel > 130)
            return "an item level out of range";
        for (int a : p.actions)
            if (a < 0) return "a spell stock below zero";
        // (A new run of a finished location starts again from its first creature, so the
        // counts of earlier runs may lie beyond the furthest one of this run.)
        for (const game::LocationData& l : p.locationData) {
            if (l.maxEnemyDefeatedIndex < 0 || l.maxEnemyDefeatedIndex > 10)
                return "a furthest creature out of range";
            for (int k = 0; k < 10; ++k)
                if (l.enemyDefeated[static_cast<std::size_t>(k)] < 0) return "a defeat count below zero";
        }
        return "";
    }

    bool PanelShown(const char* path) {
        GameObject* o = h.scene().Find(std::string("OverlayCanvas/") + path);
        return o && o->GetComponent<engine::CanvasGroup>()->alpha == 1.0f;
    }
    bool ChestShown() { return InGame() && PanelShown("RewardPanel"); }
    bool ChestOpen() {
        GameObject* o = InGame() ? h.scene().Find("OverlayCanvas/RewardPanel") : nullptr;
        return o && o->GetComponent<game::RewardPanel>()->chestOpen;
    }
    bool LevelUpShown() {
        GameObject* o = InGame() ? h.scene().Find("OverlayCanvas/LevelUpPanel") : nullptr;
        return o && o->GetComponent<engine::CanvasGroup>()->alpha > 0;
    }

    // Plays one visit to its end at the menu, or fails.
    void PlayVisit(const Start& s) {
        ASSERT_EQ(engine::SceneManager::activeScene()->name(), scenes::kMenuScene);
        Prepare(s);
        mayLeave = s.leaves;
        SetOffFromTheMenu(s.index);
        ASSERT_TRUE(InGame()) << "the map never let the player set off";
        h.Frame();
        const int metBefore = pp().enemiesEncountered;
        const int chestsBefore = pp().numOfRewards;
        int levelUpsSeen = 0, chestsSeen = 0;
        std::string step = Step();
        const float start = engine::Time::time();
        float stepFrom = start;
        while (InGame()) {
            const bool chestBefore = ChestShown(), levelUpBefore = LevelUpShown();
            Act();
            h.Advance(0.05f + 0.05f * static_cast<float>(Pick(6)));
            if (!InGame()) break;
            if (ChestShown() && !chestBefore) ++chestsSeen;
            if (LevelUpShown() && !levelUpBefore) ++levelUpsSeen;
            ASSERT_EQ(ProfileFault(), "") << "at " << Step();
            // From the first battle's set-up on, the board holds together.
            if (game::GameBoardManager::instance &&
                !game::GameBoardManager::instance->boardTilesArray.empty()) {
                ASSERT_EQ(testsupport::BoardFault(*game::GameBoardManager::instance), "");
            }
            const std::string now = Step();
            if (now != step) {
                step = now;
                stepFrom = engine::Time::time();
            }
            ASSERT_LT(engine::Time::time() - stepFrom, 240.0f) << "the visit waits at \"" << step << "\"";
            ASSERT_LT(engine::Time::time() - start, 3000.0f) << "the visit never ends";
        }
        const bool byMap = !leftByTheDoor;
        leftByTheDoor = false;
        ASSERT_TRUE(
            h.RunUntil([] { return engine::SceneManager::activeScene()->name() == scenes::kMenuScene; }, 5));
        ++visits;
        (byMap ? maps : leaves) += 1;
        battles += pp().enemiesEncountered - metBefore;
        chests += pp().numOfRewards - chestsBefore;
        levelUps += levelUpsSeen;
        gameSeconds += engine::Time::time() - start;
        // Every chest shown, from a room or an advert, was counted, and the save file holds it.
        EXPECT_EQ(pp().numOfRewards - chestsBefore, chestsSeen);
        if (byMap) {
            game::PlayerData saved;
            ASSERT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), saved).ok());
            EXPECT_EQ(saved.numOfRewards, pp().numOfRewards);
            EXPECT_EQ(saved.locaitonData[static_cast<std::size_t>(s.index)].enemyDefeated,
                      pp().locationData[static_cast<std::size_t>(s.index)].enemyDefeated);
            EXPECT_GE(saved.locaitonData[static_cast<std::size_t>(s.index)].enemyDefeated[9], 1);
        }
    }
};

TEST_F(VisitSoakTest, ARandomFingerPlaysWholeVisitsUntilAMapLeadsOut) {
    // The last two locations' creatures grow with the blade and outlast a random finger: it
    // fights a few battles on their boards and leaves by the door.
    const Start starts[] = {
        {0, 9, 0, 60},         // the boss of the first location is the next step
        {1, 9, 0, 130},        // and of the second
        {2, 9, 0, 130},        // and of the third
        {8, 9, 0, 130, true},  // universal tiles on the board
        {9, 9, 0, 130, true},  // a blocking tile on the board
        {4, 0, 0, 130, true},  // a fresh location
    };
    // The campaign's last main boss has fallen, so every location is open on the map, their
    // stories told; the player starts at the menu.
    h.Frame();
    pp().prologShown = true;
    for (game::LocationData& l : pp().locationData) {
        l.locationUnlocked = true;
        l.storyPlayed = true;
    }
    pp().locationData[7].enemyDefeated.fill(2);
    pp().locationData[7].maxEnemyDefeatedIndex = 10;
    h.LoadScene(scenes::kMenuScene);
    for (const Start& s : starts) {
        SCOPED_TRACE("location index " + std::to_string(s.index));
        PlayVisit(s);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(visits, static_cast<int>(std::size(starts)));
    EXPECT_EQ(leaves, 3);
    EXPECT_EQ(maps, 3);
    EXPECT_GT(battles, 0);
    EXPECT_GT(chests, 0);
    // The figures of the soak, for the record.
    std::printf(
        "soak: %d visits (%d by a map, %d left), %d battles, %d chests, %d level-ups, %.0f s of game time\n",
        visits, maps, leaves, battles, chests, levelUps, gameSeconds);
}

}  // namespace
