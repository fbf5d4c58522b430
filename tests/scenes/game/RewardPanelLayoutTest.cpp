#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneRig.h"
#include "clients/adverts/LocalRewardedAdClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ItemPanel.h"
#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"
#include "game/core/DBHandler.h"
#include "game/core/GameData.h"
#include "game/core/IShowHideable.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/SaveFile.h"
#include "game/game_scene/DungeonPanel.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/MainGamePanel.h"
#include "game/rewards/LevelUpPanel.h"
#include "game/rewards/RewardGenerator.h"
#include "game/rewards/RewardPanel.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"
#include "support/clients/FakeGameServicesClient.h"

namespace {

using game::E_Equipment;
using game::E_PlayerType;

constexpr const char* kPanel = "OverlayCanvas/RewardPanel";

// A visit of the first location in the Game scene, played with a finger on the chest.
class ChestTest : public scenetest::GameSceneTest {
  protected:
    game::PlayerPreferences& pp = *game::PlayerPreferences::pp;

    void SetUp() override { game::RewardGenerator::adReward = E_Equipment::None; }
    void TearDown() override { game::RewardGenerator::adReward = E_Equipment::None; }

    engine::GameObject* Find(const std::string& path) { return h.scene().Find(path); }
    game::RewardPanel* chest() { return Find(kPanel)->GetComponent<game::RewardPanel>(); }
    game::GameUIManager& ui() { return *game::GameUIManager::Instance; }
    bool ChestShown() {
        const auto* cg = Find(kPanel)->GetComponent<engine::CanvasGroup>();
        return cg->alpha == 1 && cg->interactable && cg->blocksRaycasts;
    }
    // A finger on the chest.
    void TapChest() { h.Tap(Find(std::string(kPanel) + "/Chest")); }
    float ScaleOf(const std::string& part) {
        return Find(std::string(kPanel) + "/" + part)->rectTransform()->localScale.x;
    }
    bool Played(const std::string& clip) {
        const auto& played = h.playedClips();
        return std::find(played.begin(), played.end(), clip) != played.end();
    }
    int CountPlayed(const std::string& clip) {
        const auto& played = h.playedClips();
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }

    bool Active(const std::string& path) { return Find(path)->activeSelf(); }
    // The room card's enter button, once it shows, with the chest draws the room's roll takes:
    // the chest roll and what it needs (the filter's roll and the pick).
    void EnterRoom(const std::vector<int>& chestDraws) {
        ASSERT_TRUE(h.RunUntil([&] { return Active("OverlayCanvas/DungeonPanel/Enter"); }, 5));
        for (int d : chestDraws) h.ScriptInts({d});
        h.Tap(Find("OverlayCanvas/DungeonPanel/Enter"));
    }
    // From the title card into the visit's first room and through its door.
    void FirstRoom(const std::vector<int>& chestDraws) {
        h.Frame();
        ASSERT_TRUE(h.RunUntil([&] { return Active("OverlayCanvas/LocationPanel/SetOff"); }, 3));
        h.Tap(Find("OverlayCanvas/LocationPanel/SetOff"));
        EnterRoom(chestDraws);
    }
    // The second tap on an open chest leads to the next room, entered with these chest draws.
    void LeaveForRoom(const std::vector<int>& chestDraws) {
        TapChest();
        EXPECT_FALSE(ChestShown());
        EXPECT_EQ(ui().curPanel, static_cast<game::IShowHideable*>(ui().dungeonPanel));
        EnterRoom(chestDraws);
    }
    // The battle of the visit ends as the board reports it.
    void EndBattle(E_PlayerType winner) {
        h.Advance(3.2f);
        ASSERT_EQ(game::GameBoardManager::instance->TilesOnBoard(), 25);
        ui().SomeoneWon(winner, 5, 4, 2, winner == E_PlayerType::Player ? 120 : 0);
        h.Advance(1.5f);
    }
    void TapContinue() { h.Tap(Find("OverlayCanvas/WinLooseHandler/Continue")); }
};

struct KindCase {
    const char* what;
    int weapon, shield;
    std::array<std::int32_t, 4> stock;
    int bossDefeats, furthest;  // of the first location
    std::vector<int> draws;     // chest roll, filter roll, pick
    E_Equipment reward;
    const char* sound;
    const char* reveal;  // the reveal's object, and the picture that grows in it
    const char* picture;
};

class ChestKinds : public ChestTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ChestKinds, OpenWithTheSoundAndRevealOfTheirRewardAndLeadOn) {
    const KindCase& c = GetParam();
    pp.weaponLevel = c.weapon;
    pp.shieldLevel = c.shield;
    pp.actions = c.stock;
    pp.locationData[0].enemyDefeated[9] = c.bossDefeats;
    pp.locationData[0].maxEnemyDefeatedIndex = c.furthest;
    FirstRoom(c.draws);
    ASSERT_TRUE(ChestShown());
    EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0);
    EXPECT_EQ(chest()->reward, c.reward);
    EXPECT_EQ(pp.numOfRewards, 1);
    EXPECT_FALSE(chest()->isRewardFromAd);
    EXPECT_EQ(chest()->treasureChest->sprite, chest()->closedChest);

    h.Advance(0.5f);
    h.ClearPlayedClips();
    TapChest();
    EXPECT_TRUE(chest()->chestOpen);
    EXPECT_EQ(chest()->treasureChest->sprite, chest()->openChest);
    EXPECT_TRUE(Played(c.sound)) << c.sound;
    for (const char* other : {"weaponReward", "weaponUpgrade", "rewardMap", "spellReward"}) {
        if (std::string(other) != c.sound) {
            EXPECT_FALSE(Played(other)) << other;
        }
    }
    h.Advance(1.5f);
    for (const char* reveal : {"NewItem", "Upgrade", "Spell", "Map"}) {
        const std::string picture =
            std::string(reveal) + "/" + (std::string(reveal) == c.reveal ? c.picture : "Beams");
        if (std::string(reveal) == c.reveal) {
            EXPECT_GT(ScaleOf(picture), 1) << reveal;
        } else {
            EXPECT_EQ(ScaleOf(picture), 0) << reveal;
        }
    }
    // An ordinary chest: no advert banner.
    EXPECT_EQ(chest()->adRewardImage->anchoredPosition, game::RewardPanel::kAdBannerStart);
    // The chest no longer shakes once open.
    EXPECT_EQ(CountPlayed("skull"), 0);

    if (c.reward == E_Equipment::Location) return;  // the map chest has a test of its own
    LeaveForRoom({10});                             // on to a room with a battle
    EXPECT_FALSE(ChestShown());
    EXPECT_EQ(ui().curPanel, static_cast<game::IShowHideable*>(ui().mainGamePanel));
    EXPECT_EQ(ScaleOf(std::string(c.reveal) + "/" + c.picture), 0);  // put away again
    EXPECT_EQ(h.scene().name(), scenes::kGameScene);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rewards, ChestKinds,
    ::testing::Values(
        // From the last level of the Twig to the first of the next weapon; the shield is out of
        // reach (8 above the weapon), so the pick finds the Sword first.
        KindCase{"new weapon", 2, 10, {1, 1, 1, 1}, 0, 0, {95, 50, 0}, E_Equipment::Sword, "weaponReward", "NewItem", "Item"},
        KindCase{"weapon upgrade", 1, 9, {1, 1, 1, 1}, 0, 0, {95, 50, 0}, E_Equipment::Sword, "weaponUpgrade", "Upgrade", "Item"},
        KindCase{"new shield", 10, 2, {1, 1, 1, 1}, 0, 0, {95, 50, 0}, E_Equipment::Shield, "weaponReward", "NewItem", "Item"},
        KindCase{"shield upgrade", 9, 1, {1, 1, 1, 1}, 0, 0, {95, 50, 0}, E_Equipment::Shield, "weaponUpgrade", "Upgrade", "Item"},
        // The filter's low roll withholds both items; the location's second Potion stays.
        KindCase{"potion", 0, 0, {1, 1, 1, 1}, 0, 0, {95, 0, 0}, E_Equipment::Potion, "spellReward", "Spell", "Picture"},
        // A completed location offers every spell; only the one out of stock survives.
        KindCase{"shuffle", 0, 0, {1, 0, 1, 1}, 1, 5, {95, 0, 0}, E_Equipment::Shuffle, "spellReward", "Spell", "Picture"},
        KindCase{"summon", 0, 0, {1, 1, 0, 1}, 1, 5, {95, 0, 0}, E_Equipment::Summon, "spellReward", "Spell", "Picture"},
        KindCase{"annihilate", 0, 0, {1, 1, 1, 0}, 1, 5, {95, 0, 0}, E_Equipment::Annihilate, "spellReward", "Spell", "Picture"},
        // The tenth creature beaten: a map, whatever the roll.
        KindCase{"map", 0, 0, {1, 1, 1, 1}, 1, 10, {5}, E_Equipment::Location, "rewardMap", "Map", "Picture"}),
    [](const ::testing::TestParamInfo<KindCase>& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });
// clang-format on

// A double tap on a closed chest opens it and stays: the second tap of the pair is lost, the reward
// is shown, and only a tap once the reveal has come to rest leads on.
class ChestDoubleTap : public ChestTest, public ::testing::WithParamInterface<KindCase> {
  protected:
    const std::string& TapHint() {
        return Find(std::string(kPanel) + "/Hint")->GetComponent<engine::Text>()->text;
    }
};

TEST_P(ChestDoubleTap, CannotOpenAndLeaveInOneGo) {
    const KindCase& c = GetParam();
    pp.weaponLevel = c.weapon;
    pp.shieldLevel = c.shield;
    pp.actions = c.stock;
    pp.locationData[0].enemyDefeated[9] = c.bossDefeats;
    pp.locationData[0].maxEnemyDefeatedIndex = c.furthest;
    FirstRoom(c.draws);
    ASSERT_TRUE(ChestShown());
    h.Advance(0.5f);
    TapChest();
    h.Advance(0.1f);
    TapChest();
    EXPECT_TRUE(ChestShown()) << "the second tap of a double tap is lost";
    EXPECT_TRUE(chest()->chestOpen);
    EXPECT_FALSE(chest()->canLeave());
    EXPECT_EQ(TapHint(), "") << "no offer to go on while the reward arrives";
    h.Advance(0.3f);
    TapChest();  // still arriving
    EXPECT_TRUE(ChestShown());

    ASSERT_TRUE(h.RunUntil([&] { return chest()->canLeave(); }, game::RewardPanel::kRevealLimitSeconds));
    EXPECT_EQ(TapHint(), "tap to go on");
    const std::string picture = std::string(c.reveal) + "/" + c.picture;
    EXPECT_GT(ScaleOf(picture), 1) << "the reward shows, at rest";
    const float resting = ScaleOf(picture);
    h.Advance(0.5f);
    EXPECT_EQ(ScaleOf(picture), resting) << "it had come to rest";
    TapChest();
    if (c.reward == E_Equipment::Location) {
        h.Frame();
        EXPECT_EQ(engine::SceneManager::activeScene()->name(), scenes::kMenuScene);
    } else {
        EXPECT_FALSE(ChestShown());
        EXPECT_EQ(ui().curPanel, static_cast<game::IShowHideable*>(ui().dungeonPanel));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rewards, ChestDoubleTap,
    ::testing::Values(
        KindCase{"new weapon", 2, 10, {1, 1, 1, 1}, 0, 0, {95, 50, 0}, E_Equipment::Sword, "weaponReward", "NewItem", "Item"},
        KindCase{"weapon upgrade", 1, 9, {1, 1, 1, 1}, 0, 0, {95, 50, 0}, E_Equipment::Sword, "weaponUpgrade", "Upgrade", "Item"},
        KindCase{"potion", 0, 0, {1, 1, 1, 1}, 0, 0, {95, 0, 0}, E_Equipment::Potion, "spellReward", "Spell", "Picture"},
        KindCase{"map", 0, 0, {1, 1, 1, 1}, 1, 10, {5}, E_Equipment::Location, "rewardMap", "Map", "Picture"}),
    [](const ::testing::TestParamInfo<KindCase>& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });
// clang-format on

TEST_F(ChestTest, TheClosedChestShakesInBurstsWithTheSkullSound) {
    FirstRoom({95, 0, 0});
    ASSERT_TRUE(ChestShown());
    engine::RectTransform* rt = chest()->treasureChest->gameObject()->rectTransform();
    EXPECT_EQ(CountPlayed("skull"), 1);
    float lowest = 0, highest = 0;
    int tilted = 0;
    for (int i = 0; i < 34; ++i) {  // the first burst, 0.6 s
        lowest = std::min(lowest, rt->localEulerAngles.z);
        highest = std::max(highest, rt->localEulerAngles.z);
        if (rt->localEulerAngles.z != 0) ++tilted;
        h.Frame();
    }
    EXPECT_GE(lowest, -1.25f);
    EXPECT_LE(highest, 3.75f);
    EXPECT_GT(tilted, 30);
    // Then it rests upright for 0.8 s, silent.
    h.Advance(0.7f);
    EXPECT_EQ(rt->localEulerAngles.z, 0);
    EXPECT_EQ(CountPlayed("skull"), 1);
    // The next burst, with its first two tilts the lowest and the highest.
    h.ScriptFloats({0, 1});
    ASSERT_TRUE(h.RunUntil([&] { return CountPlayed("skull") == 2; }, 0.2f));
    EXPECT_FLOAT_EQ(rt->localEulerAngles.z, -1.25f);
    h.Frame();
    EXPECT_FLOAT_EQ(rt->localEulerAngles.z, 3.75f);
    // Opening stops the shaking and stands the chest upright.
    TapChest();
    EXPECT_EQ(rt->localEulerAngles.z, 0);
    h.Advance(3.0f);
    EXPECT_EQ(rt->localEulerAngles.z, 0);
    EXPECT_EQ(CountPlayed("skull"), 2);
}

TEST_F(ChestTest, TheRewardAchievementsAreCheckedWhenTheChestIsPreparedWhateverItHolds) {
    pp.shieldLevel = 1;     // enough for "Get your first shield"
    pp.numOfRewards = 9;    // this chest is the tenth
    FirstRoom({95, 0, 0});  // a potion
    ASSERT_TRUE(ChestShown());
    ASSERT_FALSE(chest()->chestOpen);
    EXPECT_TRUE(pp.achievements[4]);
    EXPECT_TRUE(pp.achievements[6]);
    EXPECT_FALSE(pp.achievements[5]);  // no weapon yet
    game::PlayerData saved;
    ASSERT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), saved).ok());
    EXPECT_TRUE(saved.achievements[4]);
}

TEST_F(ChestTest, TheMapChestSavesTheProfileAndLeavesForTheMenu) {
    pp.locationData[0].enemyDefeated[9] = 1;
    pp.locationData[0].maxEnemyDefeatedIndex = 10;
    FirstRoom({40});
    ASSERT_TRUE(ChestShown());
    ASSERT_EQ(chest()->reward, E_Equipment::Location);
    h.Advance(0.5f);
    TapChest();
    h.Advance(1.5f);
    EXPECT_EQ(Find(std::string(kPanel) + "/Map/Picture/Name")->GetComponent<engine::Text>()->text,
              "New Location");
    h.ClearPlayedClips();
    TapChest();
    game::PlayerData saved;
    ASSERT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), saved).ok());
    EXPECT_EQ(saved.numOfRewards, 1);
    EXPECT_EQ(saved.locaitonData[0].maxEnemyDefeatedIndex, 10);
    EXPECT_TRUE(Played("themeMusic"));
    h.Frame();
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), scenes::kMenuScene);
}

// The upgrade says which item rose, under the grown item and clear of its "+1".
struct UpgradeCase {
    int weapon, shield;
    const char* word;
};

class UpgradeWords : public ChestTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeWords, AnUpgradeNamesTheItemItRaisedBesideItsPlusOne) {
    const UpgradeCase& c = GetParam();
    pp.weaponLevel = c.weapon;
    pp.shieldLevel = c.shield;
    FirstRoom({95, 50, 0});
    ASSERT_TRUE(ChestShown());
    ASSERT_EQ(chest()->rewardSound, game::E_SoundType::RewardWeaponUpgrade);
    const auto* kind = Find(std::string(kPanel) + "/Upgrade/Kind")->GetComponent<engine::Text>();
    const auto* bonus = Find(std::string(kPanel) + "/Upgrade/Bonus")->GetComponent<engine::Text>();
    EXPECT_EQ(kind->text, "") << "nothing is said before the chest opens";
    TapChest();
    h.Advance(1.5f);
    EXPECT_EQ(bonus->text, "+1");
    EXPECT_EQ(kind->text, c.word);
    const engine::Rect k = kind->gameObject()->rectTransform()->canvasRect();
    const engine::Rect b = bonus->gameObject()->rectTransform()->canvasRect();
    EXPECT_FALSE(k.x < b.x + b.w && b.x < k.x + k.w && k.y < b.y + b.h && b.y < k.y + k.h);
    const engine::Rect item = Find(std::string(kPanel) + "/Upgrade/Item")->rectTransform()->canvasRect();
    EXPECT_LE(k.y + k.h, item.y) << "under the grown item";
    // Put away with the chest.
    LeaveForRoom({10});
    EXPECT_EQ(kind->text, "");
}

INSTANTIATE_TEST_SUITE_P(Items, UpgradeWords,
                         ::testing::Values(UpgradeCase{1, 9, "weapon"}, UpgradeCase{9, 1, "shield"}),
                         [](const ::testing::TestParamInfo<UpgradeCase>& info) {
                             return std::string(info.param.word);
                         });

TEST_F(ChestTest, TwoNewWeaponsInOneVisitEachCompareWithTheWeaponCarriedThen) {
    pp.weaponLevel = 2;
    pp.shieldLevel = 10;
    FirstRoom({95, 50, 0});
    ASSERT_EQ(chest()->reward, E_Equipment::Sword);
    EXPECT_EQ(chest()->rewardSound, game::E_SoundType::RewardWeaponNew);
    game::GameData& visit = *ui().gameData;
    const game::Item* sickle = game::DBHandler::Instance->GetItem(E_Equipment::Sword, 3);
    EXPECT_EQ(visit.weapon, sickle);  // the reveal reloaded the visit's items
    TapChest();
    h.Advance(1.5f);

    // One level further is still the Sickle: an upgrade, which it would not be against the Twig.
    LeaveForRoom({95, 50, 0});
    ASSERT_TRUE(ChestShown());
    EXPECT_EQ(pp.weaponLevel, 4);
    EXPECT_EQ(chest()->rewardSound, game::E_SoundType::RewardWeaponUpgrade);
    TapChest();
    h.Advance(1.5f);
    EXPECT_GT(ScaleOf("Upgrade/Item"), 1);

    // The Sickle's last level and one more: the second new weapon of the visit.
    pp.weaponLevel = 6;
    LeaveForRoom({95, 50, 0});
    ASSERT_TRUE(ChestShown());
    EXPECT_EQ(chest()->rewardSound, game::E_SoundType::RewardWeaponNew);
    const game::Item* club = game::DBHandler::Instance->GetItem(E_Equipment::Sword, 7);
    ASSERT_NE(club, sickle);
    EXPECT_EQ(visit.weapon, club);
    TapChest();
    h.Advance(1.5f);
    EXPECT_EQ(Find(std::string(kPanel) + "/NewItem/Item/Name")->GetComponent<engine::Text>()->text,
              club->itemName);

    // The next battle carries it.
    LeaveForRoom({10});
    EXPECT_FALSE(ChestShown());
    EXPECT_EQ(ui().itemPanel->weapon, club);
}

TEST_F(ChestTest, AChestPaidByAnAdvertDropsItsBannerAndIsCounted) {
    pp.level = 20;        // no level-up from one battle
    pp.enemiesSlain = 2;  // the third win offers an advert
    FirstRoom({10});      // a battle
    ASSERT_FALSE(ChestShown());
    EndBattle(E_PlayerType::Player);
    engine::GameObject* flag = Find("OverlayCanvas/WinLooseHandler/AdFlag/Banner");
    ASSERT_NE(flag, nullptr);
    h.Tap(flag);
    ASSERT_NE(adverts.videoPanel(), nullptr);
    const int weapon = pp.weaponLevel;
    h.Advance(6.0f);  // watched to the end
    EXPECT_EQ(pp.weaponLevel, weapon + 1);
    EXPECT_EQ(game::RewardGenerator::adReward, E_Equipment::Sword);

    const int chests = pp.numOfRewards;
    TapContinue();
    ASSERT_TRUE(ChestShown());
    EXPECT_TRUE(chest()->isRewardFromAd);
    EXPECT_EQ(chest()->reward, E_Equipment::Sword);
    EXPECT_EQ(pp.numOfRewards, chests + 1);
    EXPECT_EQ(pp.weaponLevel, weapon + 1);  // not applied a second time
    EXPECT_EQ(chest()->adRewardImage->anchoredPosition, game::RewardPanel::kAdBannerStart);

    h.Advance(0.3f);
    TapChest();
    float lowest = 400;
    for (int i = 0; i < 80; ++i) {
        h.Frame();
        lowest = std::min(lowest, chest()->adRewardImage->anchoredPosition.y);
    }
    EXPECT_LT(lowest, -100);  // the elastic overshoot
    EXPECT_NEAR(chest()->adRewardImage->anchoredPosition.y, -100, 0.5f);
    EXPECT_EQ(chest()->adRewardImage->anchoredPosition.x, 0);
}

TEST_F(ChestTest, ALevelUpAndAnAdvertRewardAfterTheSameBattleShowTheLevelUpOnly) {
    pp.level = 1;
    pp.xp = 990;  // the win raises the level
    pp.enemiesSlain = 2;
    FirstRoom({10});
    EndBattle(E_PlayerType::Player);
    ASSERT_TRUE(ui().lvlUp);
    h.Tap(Find("OverlayCanvas/WinLooseHandler/AdFlag/Banner"));
    h.Advance(6.0f);
    const int weapon = pp.weaponLevel;
    ASSERT_EQ(game::RewardGenerator::adReward, E_Equipment::Sword);

    const int chests = pp.numOfRewards;
    TapContinue();
    const auto* levelUp = Find("OverlayCanvas/LevelUpPanel")->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(levelUp->alpha, 1);
    EXPECT_FALSE(ChestShown());
    EXPECT_EQ(game::RewardGenerator::adReward, E_Equipment::None);  // taken, not presented
    EXPECT_EQ(pp.numOfRewards, chests);
    EXPECT_EQ(pp.weaponLevel, weapon);  // the advert's Sword stays in the profile

    // At its end the level-up shows the next room.
    h.Advance(7.7f);
    EXPECT_EQ(levelUp->alpha, 0);
    EXPECT_FALSE(ChestShown());
    EXPECT_EQ(ui().curPanel, static_cast<game::IShowHideable*>(ui().dungeonPanel));
    EXPECT_EQ(pp.numOfRewards, chests);
}

}  // namespace

namespace {

// The layouts of the two panels in the Game scene.
class RewardLayoutTest : public ChestTest {};

TEST_F(RewardLayoutTest, HiddenPanelsLetEveryTouchThroughToTheBattle) {
    pp.enemiesEncountered = 1;  // no hint card over the tiles
    FirstRoom({10});            // a battle
    h.Advance(3.2f);
    const game::BoardTile* tile = game::GameBoardManager::instance->TileAt(2, 2);
    ASSERT_NE(tile, nullptr);
    const engine::Vec2 at = h.CanvasPointOf(tile->gameObject());
    EXPECT_EQ(engine::Input::ReceiverAt(at), tile->gameObject());
    EXPECT_EQ(Find(kPanel)->GetComponent<engine::CanvasGroup>()->alpha, 0);
    EXPECT_EQ(Find("OverlayCanvas/LevelUpPanel")->GetComponent<engine::CanvasGroup>()->alpha, 0);
}

TEST_F(RewardLayoutTest, AShownChestTakesTapsAnywhere) {
    FirstRoom({95, 0, 0});
    ASSERT_TRUE(ChestShown());
    h.TapCanvas({80, 1800});  // far from the chest
    EXPECT_TRUE(chest()->chestOpen);
}

TEST_F(RewardLayoutTest, TheLevelUpPanelHasItsSpearsAndFlagWhereItLooksForThem) {
    engine::GameObject* panel = Find("OverlayCanvas/LevelUpPanel");
    auto* levelUp = panel->GetComponent<game::LevelUpPanel>();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(levelUp->spears[static_cast<std::size_t>(i)], panel->child(i)->rectTransform());
        EXPECT_EQ(levelUp->spears[static_cast<std::size_t>(i)]->anchoredPosition,
                  levelUp->spearStartPos[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(levelUp->flagRT, panel->child(4)->rectTransform());
    EXPECT_EQ(levelUp->flagRT->anchoredPosition.y, game::LevelUpPanel::kFlagLow);
    EXPECT_EQ(levelUp->textDesc->text, "LEVEL UP");
}

TEST_F(RewardLayoutTest, EveryPictureOfThePanelsIsFound) {
    auto pictures = [](engine::GameObject* root) {
        std::vector<const engine::Image*> found;
        std::vector<engine::GameObject*> todo{root};
        while (!todo.empty()) {
            engine::GameObject* o = todo.back();
            todo.pop_back();
            if (auto* image = o->GetComponent<engine::Image>()) found.push_back(image);
            for (int i = 0; i < o->childCount(); ++i) todo.push_back(o->child(i));
        }
        return found;
    };
    // Plain rectangles are the backdrops and the name banner's plaque; everything else has art.
    const std::vector<std::string> plain{"RewardPanel", "NameBanner", "Rim", "Fill", "LevelUpPanel"};
    for (const char* root : {kPanel, "OverlayCanvas/LevelUpPanel"}) {
        for (const engine::Image* image : pictures(Find(root))) {
            const std::string name = image->gameObject()->name();
            const bool art = std::find(plain.begin(), plain.end(), name) == plain.end();
            // Pictures filled in when a chest is prepared.
            const bool later = name == "Item" || name == "Emblem" || name == "Chest" ||
                               (name == "Picture" && image->gameObject()->parent()->name() == "Spell");
            if (art && !later) {
                EXPECT_NE(image->sprite, nullptr) << root << ": " << name;
            }
        }
    }
    EXPECT_NE(chest()->closedChest, nullptr);
    EXPECT_NE(chest()->openChest, nullptr);
}

}  // namespace
