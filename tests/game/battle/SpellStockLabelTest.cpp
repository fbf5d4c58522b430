/*
 * Checks that a label bound to a slot shows that slot's entry of the profile's actions and has
 * caught up with a change after the next frame. Label puts a text and the component under test on
 * a new object in the harness scene. Each test then edits the profile, runs a frame and reads the
 * text.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/battle/SpellStockLabel.h"
#include "game/core/TestProfile.h"

namespace {

using game::test::TestProfile;

engine::Text* Label(TestProfile& t, int slot) {
    engine::GameObject* o = t.harness.scene().NewObject("Count", nullptr, true);
    auto* text = o->AddComponent<engine::Text>();
    o->AddComponent<game::SpellStockLabel>(text, slot);
    return text;
}

TEST(SpellStockLabel, ShowsItsSlotsStockAndFollowsEveryChange) {
    TestProfile t;
    t.prefs.actions = {1, 3, 0, 12};
    engine::Text* labels[4] = {Label(t, 0), Label(t, 1), Label(t, 2), Label(t, 3)};
    t.harness.Frame();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(labels[i]->text, std::to_string(t.prefs.actions[static_cast<std::size_t>(i)])) << i;

    t.prefs.actions[1] = 2;  // a shuffle cast
    t.prefs.actions[2] = 4;  // a chest of summons
    t.harness.Frame();
    EXPECT_EQ(labels[1]->text, "2");
    EXPECT_EQ(labels[2]->text, "4");
    EXPECT_EQ(labels[0]->text, "1");
}

TEST(SpellStockLabel, ASlotOutsideTheStockOrNoProfileLeavesTheLabelAlone) {
    TestProfile t;
    engine::Text* outside[2] = {Label(t, -1), Label(t, 4)};
    // No stock number reads "?", so an unwanted write would show.
    for (engine::Text* l : outside) l->text = "?";
    t.harness.Frame();
    for (engine::Text* l : outside) EXPECT_EQ(l->text, "?");

    engine::Text* label = Label(t, 0);
    label->text = "?";
    // Cleared before the frame, so the label's update runs with no profile.
    game::PlayerPreferences::pp = nullptr;
    t.harness.Frame();
    EXPECT_EQ(label->text, "?");
}

}  // namespace
