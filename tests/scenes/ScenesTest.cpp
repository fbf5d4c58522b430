#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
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

// Without clients the game goes without adverts and online achievements.
TEST(Scenes, TheMenuFollowsTheLoaderAndFightOpensTheGame) {
    scenes::RegisterScenes({});
    testsupport::Harness h;
    ASSERT_TRUE(h.RunUntil([] { return active()->name() == scenes::kMenuScene; }, 2));
    ASSERT_NE(active()->Find("Canvas/Title"), nullptr);
    EXPECT_EQ(active()->Find("Canvas/Title")->GetComponent<engine::Text>()->text, "Murkdelve");

    engine::GameObject* fight = active()->Find("Canvas/FightButton");
    ASSERT_NE(fight, nullptr);
    h.Tap(fight);
    ASSERT_TRUE(h.RunUntil([] { return active()->name() == scenes::kGameScene; }, 1));
    EXPECT_EQ(active()->buildIndex(), 2);
}

}  // namespace
