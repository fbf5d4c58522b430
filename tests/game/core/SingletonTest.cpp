/*
 * Drives the singleton base through scene loads and object destruction. Both registered scenes
 * build a Keeper, so changing scene produces a rival to the one already held. The static Instance
 * pointers outlive a test, so the fixture clears them before and after.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/Singleton.h"
#include "support/Harness.h"

namespace game {
namespace {

// Passing the type itself as template argument gives Keeper and Other separate static Instance
// slots.
struct Keeper : Singleton<Keeper> {};
struct Other : Singleton<Other> {};

class SingletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Keeper::Instance = nullptr;
        Other::Instance = nullptr;
        for (const char* name : {"Menu", "Game"})
            engine::SceneManager::Register(name, name[0] == 'M' ? 1 : 2, [](engine::Scene&) {
                engine::GameObject::Create("Keeper")->AddComponent<Keeper>();
            });
    }
    void TearDown() override {
        Keeper::Instance = nullptr;
        Other::Instance = nullptr;
    }
};

TEST_F(SingletonTest, TheFirstOneSurvivesSceneChangesAndLaterOnesDestroyTheirObjects) {
    testsupport::Harness harness(1, "Menu");
    ASSERT_NE(Keeper::Instance, nullptr);
    // The new name tells the survivor from the copy, which the Game scene creates as "Keeper".
    Keeper::Instance->gameObject()->SetName("First");

    harness.LoadScene("Game");  // the game scene brings its own copy
    // The duplicate's removal is checked after a full frame, as is the Destroy in the next test.
    harness.Frame();
    ASSERT_NE(Keeper::Instance, nullptr);
    EXPECT_EQ(Keeper::Instance->gameObject()->name(), "First");
    EXPECT_FALSE(Keeper::Instance->gameObject()->isDestroyed());
    EXPECT_EQ(harness.scene().Find("Keeper"), nullptr) << "the copy went with its object";
}

TEST_F(SingletonTest, EachTypeHasItsOwnSlotAndDestroyingTheHolderFreesIt) {
    testsupport::Harness harness(1, "Menu");
    auto* other = engine::GameObject::Create("Other")->AddComponent<Other>();
    EXPECT_EQ(Other::Instance, other);
    ASSERT_NE(Keeper::Instance, nullptr);

    Keeper::Instance->gameObject()->Destroy();
    harness.Frame();
    EXPECT_EQ(Keeper::Instance, nullptr);
    EXPECT_EQ(Other::Instance, other);
    auto* next = engine::GameObject::Create("Next")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance, next);
}

}  // namespace
}  // namespace game
