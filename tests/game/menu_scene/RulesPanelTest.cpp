/*
 * Checks that RulesPanel leaves exactly one of its three page objects active: the first when it
 * opens, then whichever SwitchToPage asks for, with page three for numbers other than 1 and 2.
 * Results are read from the page objects' own active flags, so no state of the panel is needed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/menu_scene/RulesPanel.h"
#include "support/Harness.h"

namespace game {
namespace {

using engine::GameObject;

struct RulesPanelTest : ::testing::Test {
    testsupport::Harness h;
    GameObject* one = GameObject::Create("One");
    GameObject* two = GameObject::Create("Two");
    GameObject* three = GameObject::Create("Three");
    RulesPanel* panel = nullptr;

    RulesPanelTest() {
        // Both later pages are switched on before the panel exists, so the opening test passes
        // only if the panel hides them itself.
        two->SetActive(true);
        three->SetActive(true);
        panel = GameObject::Create("Rules")->AddComponent<RulesPanel>(one, two, three);
    }
    std::vector<bool> Shown() const { return {one->activeSelf(), two->activeSelf(), three->activeSelf()}; }
};

TEST_F(RulesPanelTest, OpensOnPageOne) {
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(RulesPanelTest, ShowsTheAskedPageAndPageThreeForAnyOtherNumber) {
    const struct {
        int page;
        std::vector<bool> shown;
    } cases[] = {
        {2, {false, true, false}}, {1, {true, false, false}}, {3, {false, false, true}},
        {0, {false, false, true}}, {7, {false, false, true}}, {-1, {false, false, true}},
        {2, {false, true, false}},
    };
    // One panel takes the whole list in turn, so a row also starts from the page the row before
    // left; the closing 2 shows that the fallback to page three can be left again.
    for (const auto& c : cases) {
        panel->SwitchToPage(c.page);
        EXPECT_EQ(Shown(), c.shown) << "page " << c.page;
    }
}

}  // namespace
}  // namespace game
