#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/menu_scene/GameLoader.h"
#include "support/Harness.h"

namespace {

using game::GameLoader;

// A canvas with a bar and the loader pointing at it.
GameLoader* MakeLoader(engine::Scene& scene, float barMaxLength = 750) {
    engine::GameObject* canvas = scene.NewObject("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* bar = engine::GameObject::CreateUI("Bar", canvas);
    bar->rectTransform()->sizeDelta = {123, 7};  // anything the loader must overwrite
    auto* loader = canvas->AddComponent<GameLoader>();
    loader->loadingBar = bar->rectTransform();
    loader->barMaxLength = barMaxLength;
    return loader;
}

struct BarCase {
    float maxLength, progress, width;
};

class GameLoaderBar : public testing::TestWithParam<BarCase> {};

TEST_P(GameLoaderBar, WidthFollowsProgressHeightStays40) {
    testsupport::Harness h;
    GameLoader* loader = MakeLoader(h.scene(), GetParam().maxLength);
    loader->UpdateProgressBar(GetParam().progress);
    EXPECT_FLOAT_EQ(loader->loadingBar->sizeDelta.x, GetParam().width);
    EXPECT_FLOAT_EQ(loader->loadingBar->sizeDelta.y, 40);
}

// Inside the range the width is progress times maxLength: 0.3 of 750 gives 225, and 0.5 of 400
// gives 200, a row that fails if barMaxLength is ignored.
INSTANTIATE_TEST_SUITE_P(Progress, GameLoaderBar,
                         testing::Values(BarCase{750, 0, 0}, BarCase{750, 0.3f, 225}, BarCase{750, 1, 750},
                                         BarCase{400, 0.5f, 200},
                                         // out-of-range progress stays inside the frame
                                         BarCase{750, 1.5f, 750}, BarCase{750, -0.2f, 0}));

// MakeLoader sets barMaxLength itself, so only a bare GameLoader shows the value the class starts
// with.
TEST(GameLoader, DefaultsToA750Bar) {
    GameLoader loader;
    EXPECT_FLOAT_EQ(loader.barMaxLength, 750);
}

TEST(GameLoader, LoadsTheMenuAndUpdatesTheBarOnStart) {
    bool menuBuilt = false;
    engine::SceneManager::Register("Loader", 0, [](engine::Scene& s) { MakeLoader(s); });
    engine::SceneManager::Register("Menu", 1, [&](engine::Scene&) { menuBuilt = true; });
    testsupport::Harness h(1, "Loader");
    GameLoader* loader = h.scene().Find("Canvas")->GetComponent<GameLoader>();
    ASSERT_NE(loader, nullptr);

    h.Frame();  // Start: the load begins and the bar shows its first progress at once
    EXPECT_FLOAT_EQ(loader->loadingBar->sizeDelta.y, 40);
    EXPECT_LT(loader->loadingBar->sizeDelta.x, 123);

    ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::activeScene()->name() == "Menu"; }, 2));
    EXPECT_TRUE(menuBuilt);
}

// The bar shows the progress of the frame before, however short the frames: a load of three steps
// reads 0, 0.3 and 0.6 of the way on three frames running, then the menu is up.
TEST(GameLoader, TheBarFollowsTheLoadEveryFrame) {
    engine::SceneManager::Register("Loader", 0, [](engine::Scene& s) { MakeLoader(s); });
    engine::SceneManager::Register("Menu", 1, [](engine::Scene&) {});
    testsupport::Harness h(1, "Loader");
    GameLoader* loader = h.scene().Find("Canvas")->GetComponent<GameLoader>();
    ASSERT_NE(loader, nullptr);
    // The bar's widths on the frames while the loader is up, from the one that starts the load.
    h.Frame();
    std::vector<float> widths;
    for (int i = 0; i < 60 && engine::SceneManager::activeScene()->name() == "Loader"; ++i) {
        widths.push_back(loader->loadingBar->sizeDelta.x);
        h.Frame();
    }
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), "Menu");
    ASSERT_EQ(widths.size(), 3u);
    const float expected[] = {0, 225, 450};
    for (std::size_t i = 0; i < widths.size(); ++i)
        EXPECT_NEAR(widths[i], expected[i], 0.01f) << "frame " << i;
}

TEST(GameLoader, MissingMenuIsReportedNotWaitedFor) {
    // Registers no Menu, so the load has no target and the loader must stay where it is.
    engine::SceneManager::Register("Loader", 0, [](engine::Scene& s) { MakeLoader(s); });
    testsupport::Harness h(1, "Loader");
    h.Advance(0.5f);
    EXPECT_TRUE(h.HasLogLine("The Menu scene cannot be loaded"));
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), "Loader");
}

}  // namespace
