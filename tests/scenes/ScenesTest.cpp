/*
 * Checks the scene names and the way from the loader to the menu and its map. The tests that boot
 * register the scenes before they build the harness, because the harness goes straight into one of
 * them. After that they look objects up by path in the scene that is active at that moment.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/menu_scene/GameLoader.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"

namespace {

engine::Scene* active() {
    return engine::SceneManager::activeScene();
}

TEST(Scenes, TheThreeScenesAreKnownByName) {
    for (const char* name : {scenes::kLoaderScene, scenes::kMenuScene, scenes::kGameScene})
        EXPECT_TRUE(scenes::IsSceneName(name)) << name;
    // The match is exact: a lower-case name, a trailing space and the empty string are all turned
    // down.
    for (const char* name : {"", "game", "Nowhere", "Game "}) EXPECT_FALSE(scenes::IsSceneName(name)) << name;
}

TEST(Scenes, TheLoaderComesFirstAndFillsItsBar) {
    scenes::RegisterScenes({});
    testsupport::Harness h;
    ASSERT_EQ(active()->name(), scenes::kLoaderScene);
    engine::GameObject* bar = active()->Find("Canvas/LoadingBar");
    ASSERT_NE(bar, nullptr);
    auto* loader = active()->Find("Canvas/Loader")->GetComponent<game::GameLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->loadingBar, bar->rectTransform());
    h.Frame();
    EXPECT_FLOAT_EQ(bar->rectTransform()->sizeDelta.y, 40);
    // The bar's left end stays put as it grows.
    EXPECT_FLOAT_EQ(bar->rectTransform()->pivot.x, 0);
}

// Without clients the game goes without adverts, online achievements and stories.
TEST(Scenes, TheMenuFollowsTheLoaderOnItsMainMenuAndAStorylessPlayOpensTheMap) {
    scenes::RegisterScenes({});
    testsupport::Harness h;
    // The condition asks for the active scene anew each time, since the loader's scene gives way
    // to the menu's while it runs.
    ASSERT_TRUE(h.RunUntil([] { return active()->name() == scenes::kMenuScene; }, 2));
    ASSERT_NE(active()->Find("Canvas/MainMenu/Title"), nullptr);
    EXPECT_EQ(active()->Find("Canvas/MainMenu/Title")->GetComponent<engine::Text>()->text, "Murkdelve");

    engine::GameObject* play = active()->Find("Canvas/MainMenu/PlayButton");
    ASSERT_NE(play, nullptr);
    h.Tap(play);
    EXPECT_TRUE(h.HasLogLine("The story has no block Prologue; back to the map"));
    // The alpha below must be exactly 1, so a map still partly transparent after this wait fails.
    h.Advance(0.4f);
    EXPECT_EQ(active()->Find("Canvas/Map")->GetComponent<engine::CanvasGroup>()->alpha, 1);
}

}  // namespace
