/*
 * Plays the Game scene headless as a player would meet it: taps, drags and simulated time go in
 * through the harness, and the tests read back the board, the panels, the save file, the music and
 * the drawn frame. Most tests first go from the title card through a room into a battle, either
 * with the rig's walk or step by step when the moments in between matter. They share the scene's
 * singletons for profile, board and visit, so a test that needs an unusual profile changes it
 * before the battle begins. Others check the wiring of services and panels, or measure the layout
 * against the canvas.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "GameSceneRig.h"
#include "clients/adverts/LocalRewardedAdClient.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementHandler.h"
#include "game/battle/ActionPanel.h"
#include "game/battle/Enemy.h"
#include "game/battle/HealthBarManager.h"
#include "game/battle/MainGameManager.h"
#include "game/battle/Player.h"
#include "game/board/BoardTile.h"
#include "game/board/GameBoardManager.h"
#include "game/core/GameResult.h"
#include "game/core/IShowHideable.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/SaveFile.h"
#include "game/game_scene/DungeonPanel.h"
#include "game/game_scene/GameUIManager.h"
#include "game/game_scene/MainGamePanel.h"
#include "game/game_scene/WinLooseHandler.h"
#include "game/rewards/AdRewardGranter.h"
#include "game/rewards/LevelUpPanel.h"
#include "game/rewards/RewardPanel.h"
#include "game/services/AdHandler.h"
#include "game/services/AudioHandler.h"
#include "scenes/Scenes.h"
#include "scenes/game/GameScene.h"
#include "support/Harness.h"
#include "support/clients/FakeGameServicesClient.h"
#include "support/game/BoardPlay.h"

namespace {

using game::BoardTile;
using game::GameBoardManager;

using testsupport::LongestChain;

using scenetest::GameSceneTest;

// Wins one battle with real drags, then follows Continue into a second battle. The save is read
// back while the result screen is still up, so the outcome has to be on disk before the player
// taps anything.
TEST_F(GameSceneTest, OneBattlePlayedByFingerEndsOnTheResultScreenAndContinuesToTheNext) {
    h.UsePointer(testsupport::PointerKind::Touch);
    h.Frame();
    ASSERT_NE(game::GameUIManager::Instance, nullptr);
    ASSERT_NE(GameBoardManager::instance, nullptr);
    // The creature was rated for a fresh profile; a sharper blade wins the battle.
    game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    pp.weaponLevel = 40;
    pp.level = 50;  // far from the next level: no level-up panel after the win
    WalkIntoTheFirstBattle();

    // The limit of 40 chains makes a battle that does not end fail at the assertion below instead
    // of looping on. ResultShown wants an alpha of exactly 1, so a screen still fading in does not
    // stop the loop.
    int chains = 0;
    while (!ResultShown() && chains < 40) {
        PlayChain();
        ++chains;
        // Let the chain resolve and the refill land.
        h.Advance(2.5f);
    }
    ASSERT_TRUE(ResultShown()) << "no result after " << chains << " chains";

    EXPECT_TRUE(GameBoardManager::instance->enemy->IsDead());
    EXPECT_TRUE(h.HasLogLine("Player WON"));
    EXPECT_EQ(pp.enemiesEncountered, 1);
    EXPECT_EQ(pp.enemiesSlain, 1);
    EXPECT_GT(pp.xp + pp.level, 1);
    // Read from the file into a fresh PlayerData, so these checks cover what was written and not
    // just the profile in memory.
    game::PlayerData saved;
    ASSERT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), saved).ok());
    EXPECT_EQ(saved.enemiesEncountered, 1);
    EXPECT_EQ(saved.enemiesSlain, 1);
    EXPECT_EQ(saved.xp, pp.xp);
    EXPECT_EQ(saved.level, pp.level);

    h.Advance(0.5f);
    h.Tap(h.scene().Find("OverlayCanvas/WinLooseHandler/Continue"));
    h.Advance(0.2f);
    EXPECT_FALSE(ResultShown());
    // On to the next room; the creature no longer shows.
    ASSERT_TRUE(Shown("DungeonPanel"));
    // The cast turns the panel's pointer into one to the interface, the type both sides are
    // compared in. With several base classes the two addresses need not be equal without it.
    EXPECT_EQ(game::GameUIManager::Instance->curPanel,
              static_cast<game::IShowHideable*>(game::GameUIManager::Instance->dungeonPanel));
    EXPECT_EQ(game::GameUIManager::Instance->creatureImage->color, engine::Color::Clear());
    ASSERT_TRUE(h.RunUntil([&] { return Find("DungeonPanel/Enter")->activeSelf(); }, 5));
    // The room's chest roll takes this scripted number and finds nothing, so Enter leads into a
    // battle. It has to be queued before the tap that causes the roll.
    h.ScriptInts({10});
    h.Tap(Find("DungeonPanel/Enter"));
    // The next battle's creature is on show again and its board fills after the entrance.
    EXPECT_EQ(game::GameUIManager::Instance->creatureImage->color, engine::Color::White());
    // The entrance has to be over before the tiles are counted: the spell button test below finds
    // the board empty at 2.5 s and full about 0.6 s later, so 3.2 s is just past it.
    h.Advance(3.2f);
    EXPECT_EQ(GameBoardManager::instance->TilesOnBoard(), 25);
    EXPECT_FALSE(GameBoardManager::instance->player->IsDead());
}

// The clients are compared by address with the fixture's own members, so a service that made a
// client for itself would fail. The counts of one show that start-up asked for one advert and
// signed in once.
TEST_F(GameSceneTest, TheServicesGetTheClientsHandedIn) {
    h.Frame();
    ASSERT_NE(game::AdHandler::ah, nullptr);
    ASSERT_NE(game::AchievementHandler::ah, nullptr);
    EXPECT_EQ(game::AdHandler::ah->rewardBasedVideo, &adverts);
    EXPECT_EQ(game::AdHandler::ah->rewardGranter, &game::AdRewardGranter::Shared());
    EXPECT_EQ(game::AchievementHandler::ah->client, &gameServices);
    EXPECT_EQ(adverts.loadRequests(), 1);
    // The expected id comes from the same reader the handler offers, so the test holds whatever id
    // is configured.
    EXPECT_EQ(adverts.appId(), game::AdHandler::ReadIds().appId);
    EXPECT_EQ(gameServices.signIns, 1);
    EXPECT_TRUE(h.HasLogLine("Logged in to google play"));
}

// The pieces below the board, and the board and the reward panels below the visit, reach the one
// above only through what the scene hands them.
TEST_F(GameSceneTest, TheLowerPiecesAreHandedTheBoardAndTheVisit) {
    h.Frame();
    GameBoardManager* board = GameBoardManager::instance;
    game::GameUIManager* ui = game::GameUIManager::Instance;
    game::MainGameManager* menu = game::MainGameManager::Instance;
    ASSERT_NE(board, nullptr);
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(board->battleEndListener, ui);
    EXPECT_EQ(board->enemy->board, board);
    EXPECT_EQ(menu->board, board);
    ASSERT_NE(menu->actionPanel, nullptr);
    EXPECT_EQ(menu->actionPanel->board, board);
    // The visit holds its panels by a more general type, so the cast is needed to reach their
    // visit pointer. It gives null if the scene put another kind of panel there, which the
    // assertions catch before the pointers are used.
    auto* chest = dynamic_cast<game::RewardPanel*>(ui->rewardPanel);
    auto* levelUp = dynamic_cast<game::LevelUpPanel*>(ui->lvlUpPanel);
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(chest->visit, ui);
    EXPECT_EQ(levelUp->visit, ui);
}

// Loads the same scene twice. The profile and the two services must be the same objects
// afterwards, while the controller must belong to the newly loaded scene.
TEST_F(GameSceneTest, EnteringAgainKeepsOneOfEachServiceAndANewController) {
    h.Frame();
    game::PlayerPreferences* profile = game::PlayerPreferences::pp;
    game::AdHandler* ads = game::AdHandler::ah;
    game::AchievementHandler* achievements = game::AchievementHandler::ah;
    h.LoadScene(scenes::kGameScene);
    h.Frame();
    EXPECT_EQ(game::PlayerPreferences::pp, profile);
    EXPECT_EQ(game::AdHandler::ah, ads);
    EXPECT_EQ(game::AchievementHandler::ah, achievements);
    // The surviving services keep their clients and do not start again.
    EXPECT_EQ(game::AdHandler::ah->rewardBasedVideo, &adverts);
    EXPECT_EQ(game::AchievementHandler::ah->client, &gameServices);
    // Still one after the second entry; a service that started again would have made it two.
    EXPECT_EQ(gameServices.activations, 1);
    ASSERT_NE(game::GameUIManager::Instance, nullptr);
    EXPECT_EQ(game::GameUIManager::Instance->gameObject()->scene(), &h.scene());
    // A second profile could sit in the persistent scene or in the loaded one, so the roots of
    // both are counted. Roots already marked destroyed may still be listed and are left out.
    int profiles = 0;
    for (const auto& root : engine::SceneManager::persistentScene()->roots())
        if (root->name() == "PlayerPreferences" && !root->isDestroyed()) ++profiles;
    for (const auto& root : h.scene().roots())
        if (root->name() == "PlayerPreferences" && !root->isDestroyed()) ++profiles;
    EXPECT_EQ(profiles, 1);
}

}  // namespace

namespace {

// Asks the input system which object would take a press at this canvas point, without pressing, so
// many points can be probed with no effect on the game.
engine::GameObject* Receiver(float x, float y) {
    return engine::Input::ReceiverAt({x, y});
}

// Probes below each column's lowest tile, which is row 0, and expects the press to change hands
// from tile to strip at the tile's edge.
TEST_F(GameSceneTest, TheSwipeStripStartsRightUnderTheTilesAndNeverTakesTheirPresses) {
    WalkIntoTheFirstBattle();
    engine::GameObject* strip = h.scene().Find("OverlayCanvas/SwipeArea");
    ASSERT_NE(strip, nullptr);
    for (int x = 0; x < 5; ++x) {
        const BoardTile* tile = GameBoardManager::instance->TileAt(x, 0);
        ASSERT_NE(tile, nullptr);
        // The centre of the tile, with y growing upwards. Half of 176 is 88, so 86 below the
        // centre is 2 units inside the tile, 90 is 2 units past its edge, and 88 + 150 is well
        // down the strip.
        const engine::Vec2 c = h.CanvasPointOf(tile->gameObject());
        // A tile is 176 canvas units; its lowest unit is still the tile, the next ones the strip.
        EXPECT_EQ(Receiver(c.x, c.y - 86), tile->gameObject()) << "column " << x;
        EXPECT_EQ(Receiver(c.x, c.y - 90), strip) << "column " << x;
        // A thumb's breadth of strip below the tiles.
        EXPECT_EQ(Receiver(c.x, c.y - 88 - 150), strip) << "column " << x;
    }
}

// The hint's arrows belong to the first battle only; the strip's own mark stays in every battle,
// inside the strip, and never takes a press from it.
TEST_F(GameSceneTest, TheSwipeStripKeepsAFaintMarkAfterTheFirstBattleThatTakesNoPress) {
    // Set before the walk, so that the battle starts for a profile that has already fought.
    game::PlayerPreferences::pp->enemiesEncountered = 3;
    WalkIntoTheFirstBattle();
    engine::GameObject* strip = h.scene().Find("OverlayCanvas/SwipeArea");
    engine::GameObject* mark = Find("MainGamePanel/BotPanel/SwipeMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(Find("SwipeArea/SwipeHint")->GetComponent<engine::CanvasGroup>()->alpha, 0)
        << "no hint after the first battle";
    const engine::Rect area = strip->rectTransform()->canvasRect();
    // Without enough parts the loop below would check little or nothing and still pass.
    ASSERT_GT(mark->childCount(), 2);
    for (int i = 0; i < mark->childCount(); ++i) {
        engine::GameObject* part = mark->child(i);
        SCOPED_TRACE(part->name());
        const auto* image = part->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_NE(image->sprite, nullptr);
        EXPECT_TRUE(part->activeInHierarchy());
        // A part can be hidden by its own colour or by a canvas group's alpha. The product is zero
        // if either factor is, so this one check covers both.
        EXPECT_GT(image->color.a * engine::CanvasGroup::EffectiveAlpha(part), 0);
        const engine::Rect r = part->rectTransform()->canvasRect();
        EXPECT_TRUE(r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w &&
                    r.y + r.h <= area.y + area.h);
        // The middle and two opposite corners, drawn in by 2 units so that the points lie within
        // the part and not on its edge. The strip must be the receiver at all three.
        for (const engine::Vec2 p :
             {r.center(), engine::Vec2{r.x + 2, r.y + 2}, engine::Vec2{r.x + r.w - 2, r.y + r.h - 2}})
            EXPECT_EQ(Receiver(p.x, p.y), strip);
    }
    // It is drawn, under the tiles, over the panel's fill.
    const engine::Rect band = mark->rectTransform()->canvasRect();
    int drawn = 0;
    // Searching for "Board/" from position 0 is a test for a path that starts with it. Commands
    // without a sprite are skipped before the path is read, and a command counts when its centre
    // lies in the mark's band.
    for (const engine::DrawCommand& c : h.lastFrame().commands)
        if (c.sprite && band.Contains(c.center) && c.sprite->path().rfind("Board/", 0) == 0) ++drawn;
    EXPECT_GE(drawn, 3);
    // A swipe along it still turns the board.
    h.PressCanvas({band.x + 100, band.center().y});
    // Left to right, starting and ending 100 units inside the band's ends, so both the press and
    // the release fall on the mark. That direction is expected to turn the board to Right.
    h.DragToCanvas({band.x + band.w - 100, band.center().y}, 4);
    h.Release();
    h.Advance(1.5f);
    EXPECT_EQ(GameBoardManager::instance->boardRotation, game::E_BoardRotation::Right);
}

// The comparisons are strict, so rectangles that merely touch do not overlap: one from x 0 to 10
// beside one starting at x 10 fails 10 < 10 and gives false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Frame by frame from the room's button to the tiles: the creature's attack arrives with the top
// panel instead of floating alone, and its name never crosses the panel's health bar.
TEST_F(GameSceneTest, TheCreaturesAttackAndNameComeInWithTheTopPanelAndKeepClearOfItsHealthBar) {
    // Takes the steps of the rig's walk by hand, because the walk lets the whole entrance pass in
    // one go and here each of its frames has to be looked at.
    h.Frame();
    ASSERT_TRUE(h.RunUntil([&] { return Find("LocationPanel/SetOff")->activeSelf(); }, 3));
    h.Tap(Find("LocationPanel/SetOff"));
    ASSERT_TRUE(h.RunUntil([&] { return Find("DungeonPanel/Enter")->activeSelf(); }, 5));
    h.ScriptInts({10});
    h.Tap(Find("DungeonPanel/Enter"));

    engine::RectTransform* top = Find("MainGamePanel/TopPanel")->rectTransform();
    auto* name = Find("Creature/Name")->GetComponent<engine::Text>();
    engine::GameObject* bar = Find("MainGamePanel/TopPanel/CreatureHealth");
    // Wherever the layout hangs them.
    std::function<engine::GameObject*(engine::GameObject*, const std::string&)> named =
        [&](engine::GameObject* o, const std::string& n) -> engine::GameObject* {
        // Searches depth first, the object itself before its children, and the first match wins;
        // null means the name is nowhere below. The lambda is held in a std::function so that it
        // can call itself.
        if (o->name() == n) return o;
        for (int i = 0; i < o->childCount(); ++i)
            if (engine::GameObject* found = named(o->child(i), n)) return found;
        return nullptr;
    };
    auto* icon = named(h.scene().Find("OverlayCanvas"), "CreatureAttackIcon")->GetComponent<engine::Image>();
    auto* attack = named(h.scene().Find("OverlayCanvas"), "CreatureAttack")->GetComponent<engine::Text>();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(attack, nullptr);
    auto rect = [](engine::GameObject* o) { return o->rectTransform()->canvasRect(); };
    // How far an object's lower edge lies below the panel's top edge. With a panel at y 1500 and
    // 420 high, the top is 1920, and an object at y 1622 gives 298.
    auto below_top = [&](engine::GameObject* o) {
        return top->canvasRect().y + top->canvasRect().h - rect(o).y;
    };
    // Both come to 298. Since the depth is taken from the panel and not from the canvas, it must
    // hold during the slide as well as at rest.
    const float iconDepth = 250 + 48, attackDepth = 250 + 48;  // at rest, from the panel's top edge
    int slideFrames = 0, attackFrames = 0;
    // 240 frames, long enough to take in the slide and the arrival of the tiles; the tile count
    // after the loop confirms that the entrance was over.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        h.Frame();
        SCOPED_TRACE(frame);
        // Either of the two becoming visible starts the checks on both, so an icon that fades in
        // ahead of its number is held to the same place.
        if (icon->color.a > 0 || attack->color.a > 0) {
            ++attackFrames;
            EXPECT_NEAR(below_top(icon->gameObject()), iconDepth, 0.01f);
            EXPECT_NEAR(below_top(attack->gameObject()), attackDepth, 0.01f);
            for (int i = 0; i < bar->childCount(); ++i)
                EXPECT_FALSE(Overlap(rect(attack->gameObject()), rect(bar->child(i))))
                    << bar->child(i)->name();
        }
        // The panel rests at 0 and slides over kPanelSlide, so a value strictly between the two is
        // a frame in mid-slide. These are the frames where a name that moves apart from the panel
        // could cross the bar.
        const float v = top->anchoredPosition.y;
        if (v > 0 && v < game::MainGamePanel::kPanelSlide) ++slideFrames;
        // A name that is fully transparent cannot be seen crossing anything, so such frames are
        // left out.
        if (name->color.a <= 0) continue;
        EXPECT_FALSE(Overlap(rect(name->gameObject()), rect(bar))) << "panel at " << v;
        for (int i = 0; i < bar->childCount(); ++i)
            EXPECT_FALSE(Overlap(rect(name->gameObject()), rect(bar->child(i))))
                << bar->child(i)->name() << ", panel at " << v;
    }
    // The checks in the loop depend on conditions and would pass if those were not met. These
    // lower limits prove that enough frames were really examined.
    EXPECT_GT(slideFrames, 30) << "the slide was not watched";
    EXPECT_GT(attackFrames, 60);
    EXPECT_EQ(GameBoardManager::instance->TilesOnBoard(), 25);
}

// Makes the same swipe twice, first with the spell's prompt open and then after No. The second one
// turning the board shows that the gesture itself is good, so the first was held back by the
// prompt.
TEST_F(GameSceneTest, ASwipeWhileASpellAsksForConfirmationLeavesTheBoardAlone) {
    WalkIntoTheFirstBattle();
    auto swipe = [&] {
        // A stroke of 600 units to the right. The wait after the release gives a turn time to
        // show, so one that began under the prompt would not be missed.
        h.PressCanvas({250, 470});
        h.DragToCanvas({850, 470}, 4);
        h.Release();
        h.Advance(1.5f);
    };
    h.Tap(h.scene().Find("OverlayCanvas/MainGamePanel/BotPanel/Flask"));
    h.Advance(0.2f);
    swipe();
    EXPECT_EQ(GameBoardManager::instance->boardRotation, game::E_BoardRotation::None);

    h.Tap(h.scene().Find("OverlayCanvas/ActionPanel/Frame/Rim/Fill/No"));
    h.Advance(0.2f);
    swipe();
    EXPECT_NE(GameBoardManager::instance->boardRotation, game::E_BoardRotation::None);
}

TEST_F(GameSceneTest, SpellButtonsShowTheirStock) {
    WalkIntoTheFirstBattle();
    // Changed in mid-battle, after the buttons were first shown. One frame later the labels must
    // have followed the profile, including a count of two figures.
    game::PlayerPreferences::pp->actions = {1, 3, 12, 1};
    h.Frame();
    // The order matters: a button's place here is its spell's index in actions, so Potion reads 1,
    // Flask 3, Scroll 12 and Annihilate 1.
    const char* buttons[4] = {"Potion", "Flask", "Scroll", "Annihilate"};
    for (int i = 0; i < 4; ++i) {
        const auto* count = h.scene()
                                .Find(std::string("OverlayCanvas/MainGamePanel/BotPanel/") + buttons[i] +
                                      "/Stock/Rim/Fill/Count")
                                ->GetComponent<engine::Text>();
        EXPECT_EQ(count->text,
                  std::to_string(game::PlayerPreferences::pp->actions[static_cast<std::size_t>(i)]))
            << buttons[i];
    }
}

}  // namespace

namespace {

// Taps the same button before and after the tiles land. Only the second tap may open the prompt
// and lock the board.
TEST_F(GameSceneTest, SpellButtonsTakeNoTapUntilTheTilesAreThere) {
    // This test does not use the rig's walk, which would have marked the hints as read. A hint
    // card takes every touch while it shows, so it would swallow the taps on the flask.
    ReadAllHints();
    h.Frame();
    ASSERT_TRUE(h.RunUntil([&] { return Find("LocationPanel/SetOff")->activeSelf(); }, 3));
    h.Tap(Find("LocationPanel/SetOff"));
    ASSERT_TRUE(h.RunUntil([&] { return Find("DungeonPanel/Enter")->activeSelf(); }, 5));
    h.ScriptInts({10});
    h.Tap(Find("DungeonPanel/Enter"));
    game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    auto* actions = Find("ActionPanel")->GetComponent<engine::CanvasGroup>();
    engine::GameObject* flask = Find("MainGamePanel/BotPanel/Flask");
    // 2.5 s in: the panels have slid in, the board is still empty.
    h.Advance(2.5f);
    // The panel already accepts input at this point, so a tap without effect must be due to the
    // empty board and not to a disabled panel.
    ASSERT_TRUE(Find("MainGamePanel/BotPanel")->GetComponent<engine::CanvasGroup>()->interactable);
    ASSERT_EQ(GameBoardManager::instance->TilesOnBoard(), 0);
    h.Tap(flask);
    h.Advance(0.1f);
    EXPECT_EQ(actions->alpha, 0) << "a spell was offered for an empty board";
    // A refused tap must not leave the lock behind, or the board would fill and then not answer.
    EXPECT_FALSE(GameBoardManager::instance->Locked());
    h.Advance(0.5f);
    ASSERT_EQ(GameBoardManager::instance->TilesOnBoard(), 25);
    h.Tap(flask);
    h.Advance(0.1f);
    EXPECT_EQ(actions->alpha, 1);
    EXPECT_TRUE(GameBoardManager::instance->Locked());
    h.Tap(Find("ActionPanel/Frame/Rim/Fill/Yes"));
    h.Advance(2.0f);
    // Index 1 is the flask, as in the stock test's list of buttons.
    EXPECT_EQ(pp.actions[1], 0);  // spent on a full board
    EXPECT_EQ(GameBoardManager::instance->TilesOnBoard(), 25);
}

TEST_F(GameSceneTest, MusicPlaysFromTheTitleCardThroughTheFirstBattle) {
    auto* audio = game::AudioHandler::instance;
    // Adds up the volume of whichever of the two sources are playing. While one track gives way to
    // another the sound may be split between them, so either source alone could read low with the
    // music still audible.
    auto audible = [&] {
        float v = 0;
        for (int i = 0; i < 2; ++i)
            if (audio->audioSources[static_cast<std::size_t>(i)]->isPlaying())
                v += audio->audioSources[static_cast<std::size_t>(i)]->volume();
        return v;
    };
    h.Frame();
    ASSERT_NE(audio, nullptr);
    WalkIntoTheFirstBattle();
    // Looked at frame by frame, because a gap of a few frames would go unnoticed in a single check
    // at the end.
    for (int frame = 0; frame < 120; ++frame) {
        h.Frame();
        ASSERT_GT(audible(), 0.3f) << "frame " << frame;
    }
    const auto* playing = audio->audioSources[static_cast<std::size_t>(audio->currentASPlaying)];
    EXPECT_EQ(playing->volume(), 1.0f);
    // Any track of the battle list will do, so the test does not depend on which one was picked.
    EXPECT_NE(std::find(audio->battleMusic.begin(), audio->battleMusic.end(), playing->clip),
              audio->battleMusic.end());
}

// Answers the prompt with No and then with Yes. No must leave the player in the room; Yes must go
// to the loader, which then moves on to the menu without another tap.
TEST_F(GameSceneTest, LeavingFromARoomAsksOnceAndGoesBackToTheLoaderWithoutSaving) {
    h.Frame();
    ASSERT_TRUE(h.RunUntil([&] { return Find("LocationPanel/SetOff")->activeSelf(); }, 3));
    h.Tap(Find("LocationPanel/SetOff"));
    game::PlayerData before;
    ASSERT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), before).ok());
    // Makes the profile in memory differ from the file. If leaving saved the profile, the 5 would
    // turn up in the second read and the comparison with the first would fail.
    game::PlayerPreferences::pp->enemiesSlain = 5;  // a change no save has written

    h.Tap(Find("DungeonPanel/Leave"));
    EXPECT_TRUE(Shown("DungeonPanel/LeavePrompt"));
    h.Tap(Find("DungeonPanel/LeavePrompt/Frame/Rim/Fill/No"));
    EXPECT_FALSE(Shown("DungeonPanel/LeavePrompt"));
    EXPECT_TRUE(Shown("DungeonPanel"));
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), scenes::kGameScene);

    h.Tap(Find("DungeonPanel/Leave"));
    h.Tap(Find("DungeonPanel/LeavePrompt/Frame/Rim/Fill/Yes"));
    h.Frame();
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), scenes::kLoaderScene);
    game::PlayerData after;
    ASSERT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), after).ok());
    EXPECT_EQ(after.enemiesSlain, before.enemiesSlain);
    ASSERT_TRUE(
        h.RunUntil([] { return engine::SceneManager::activeScene()->name() == scenes::kMenuScene; }, 3));
}

// The counterpart of leaving from a room: here the unsaved changes to the profile must reach the
// file. The unlocked location and the reward count are set in memory alone, so finding them on
// disk proves the save.
TEST_F(GameSceneTest, AMapEndsTheVisitWithTheProfileSavedAndTheMenuLoaded) {
    h.Frame();
    game::PlayerPreferences& pp = *game::PlayerPreferences::pp;
    pp.locationData[1].locationUnlocked = true;
    pp.numOfRewards = 3;
    h.ClearPlayedClips();
    // What the chest panel's second tap on a map does.
    game::GameUIManager::Instance->YouWonDungeon();
    h.Frame();
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), scenes::kMenuScene);
    auto* audio = game::AudioHandler::instance;
    // The source marked as current must already hold the theme when the menu becomes active, so no
    // battle or dungeon track is carried over as the current one.
    EXPECT_EQ(audio->audioSources[static_cast<std::size_t>(audio->currentASPlaying)]->clip,
              audio->themeMusic);
    game::PlayerData saved;
    ASSERT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), saved).ok());
    EXPECT_TRUE(saved.locaitonData[1].locationUnlocked);
    EXPECT_EQ(saved.numOfRewards, 3);
}

}  // namespace

namespace {

// Widths in font sizes, measured on the game's faces: a letter is at most 0.45 (the body face's
// "sharpen" is 3.01), a figure at most 0.55 ("100" is 1.53). A label this wide per character
// holds its word on one line.
constexpr float kLetterWidth = 0.45f;
constexpr float kFigureWidth = 0.55f;

// Shared edges count as inside, so a rectangle that fills the outer one exactly passes; the canvas
// would be inside itself.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

TEST_F(GameSceneTest, TheResultScreenCoversTheBattleWithItsSplatterAndNoPlainStrip) {
    h.Frame();
    engine::GameObject* screen = Find("WinLooseHandler");
    // The shade is found by position, so it has to stay the screen's first child.
    const auto* shade = screen->child(0)->GetComponent<engine::Image>();
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->color.a, 1.0f) << "the board's frame and the creature would show through";
    EXPECT_EQ(shade->gameObject()->rectTransform()->canvasRect(), (engine::Rect{0, 0, 1080, 1920}));
    engine::GameObject* strip = Find("WinLooseHandler/BloodStrip");
    EXPECT_EQ(strip->GetComponent<engine::Image>(), nullptr) << "the strip would show as a plain rectangle";
    auto* result = screen->GetComponent<game::WinLooseHandler>();
    // Both outcomes are set up one after the other on the same screen, and each must leave the
    // strip's first child with a picture.
    for (const game::E_PlayerType winner : {game::E_PlayerType::Player, game::E_PlayerType::Enemy}) {
        result->Initialise(winner, game::GameResult{1, 1, 0, 0, 0, 0, 1000});
        const auto* picture = strip->child(0)->GetComponent<engine::Image>();
        ASSERT_NE(picture->sprite, nullptr);
    }
}

// Checks the flag's three labels for width and place, then the flag as a whole. The words are the
// longest that each label has to hold, so shorter ones fit as well.
TEST_F(GameSceneTest, TheAdvertFlagsWordsSitOnItsClothAndTheFlagStaysOnTheScreen) {
    h.Frame();
    auto* result = Find("WinLooseHandler")->GetComponent<game::WinLooseHandler>();
    engine::GameObject* cloth = Find("WinLooseHandler/AdFlag/Banner/Rim/Fill");
    ASSERT_NE(cloth, nullptr);
    struct Line {
        engine::Text* label;
        const char* longest;  // of the words the offers put there
    };
    const Line lines[] = {
        {result->adFlagText2, "sharpen"}, {result->adFlagText3, "your"}, {result->adFlagText, "shield"}};
    for (const Line& line : lines) {
        SCOPED_TRACE(line.longest);
        const engine::Rect r = line.label->gameObject()->rectTransform()->canvasRect();
        // The room needed is 0.45 of the font size per letter. For "sharpen" that is 7 × 0.45 =
        // 3.15 font sizes, a little over its measured 3.01; at a size of 40 the label must be at
        // least 126 units wide.
        EXPECT_GE(r.w,
                  kLetterWidth * static_cast<float>(line.label->fontSize * std::string(line.longest).size()));
        EXPECT_TRUE(Inside(r, cloth->rectTransform()->canvasRect()));
    }
    // At its shown place the whole flag is on the canvas.
    result->adFlag->anchoredPosition = result->adFlagFinalPos;
    // Measured after the flag was put at its final position by hand, so no slide has to be played.
    // The rod is checked on its own because a child may reach beyond its parent's rectangle.
    const engine::Rect flag = result->adFlag->canvasRect();
    EXPECT_TRUE(Inside(flag, engine::Rect{0, 0, 1080, 1920}));
    EXPECT_TRUE(Inside(Find("WinLooseHandler/AdFlag/Rod")->rectTransform()->canvasRect(),
                       engine::Rect{0, 0, 1080, 1920}));
}

TEST_F(GameSceneTest, EverySpellStockBadgeHoldsThreeFiguresOnOneLine) {
    h.Frame();
    for (const char* spell : {"Potion", "Flask", "Scroll", "Annihilate"}) {
        SCOPED_TRACE(spell);
        engine::GameObject* badge = Find(std::string("MainGamePanel/BotPanel/") + spell + "/Stock");
        const auto* count = Find(std::string("MainGamePanel/BotPanel/") + spell + "/Stock/Rim/Fill/Count")
                                ->GetComponent<engine::Text>();
        const engine::Rect r = count->gameObject()->rectTransform()->canvasRect();
        // Three figures at 0.55 each ask for 1.65 font sizes, more than the 1.53 measured for
        // "100". At a size of 30 that is 49.5 units.
        EXPECT_GE(r.w, kFigureWidth * static_cast<float>(count->fontSize) * 3);
        // The badge as a whole must also stay within the bottom panel, so widening it for the
        // figures cannot push it over the panel's edge.
        EXPECT_TRUE(Inside(badge->rectTransform()->canvasRect(),
                           Find(std::string("MainGamePanel/BotPanel"))->rectTransform()->canvasRect()));
    }
}

}  // namespace
