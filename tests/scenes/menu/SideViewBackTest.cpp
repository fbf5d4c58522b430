/*
 * Runs one test over four side views: build the view, tap its back button and count the calls to a
 * listener. Built reduces each view type to the group and button the test needs, so that a single
 * parameter table can hold them all.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/Button.h"
#include "scenes/menu/GalleryViewLayout.h"
#include "scenes/menu/QuestsViewLayout.h"
#include "scenes/menu/RulesViewLayout.h"
#include "scenes/menu/SettingsViewLayout.h"
#include "scenes/menu/SideViewRig.h"

namespace scenes {
namespace {

// Every side view's way back: its button takes a tap once the view is shown (nothing of the view
// lies over it).
struct BuiltView {
    engine::CanvasGroup* group = nullptr;
    engine::Button* back = nullptr;
};

// Build is a template argument, not a parameter, so each instance is a plain function that fits
// the build pointer of SideViewCase.
template <typename View, View (*Build)(engine::GameObject*)>
BuiltView Built(engine::GameObject* canvas) {
    View view = Build(canvas);
    return {view.group, view.back};
}

struct SideViewCase {
    const char* name;
    BuiltView (*build)(engine::GameObject*);
    // GoogleTest finds this by argument lookup and prints the view's name for a case.
    friend void PrintTo(const SideViewCase& c, std::ostream* os) { *os << c.name; }
};

struct SideViewBackTest : ::testing::TestWithParam<SideViewCase> {};

TEST_P(SideViewBackTest, TheBackButtonIsWithinReach) {
    BuiltView view;
    test::SideViewRig rig{[&](engine::GameObject* canvas) {
        view = GetParam().build(canvas);
        return view.group;
    }};
    testsupport::Harness h{1, test::kViewScene};
    int backs = 0;
    // Possible only after the harness is constructed, since booting the scene is what fills
    // view.back.
    view.back->AddListener([&] { ++backs; });
    h.Frame();
    h.Tap(view.back->gameObject());
    EXPECT_EQ(backs, 1);
}

// The last argument names each case after its view; such names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(EveryView, SideViewBackTest,
                         ::testing::Values(SideViewCase{"Quests", Built<QuestsView, BuildQuestsView>},
                                           SideViewCase{"Gallery", Built<GalleryView, BuildGalleryView>},
                                           SideViewCase{"Settings", Built<SettingsView, BuildSettingsView>},
                                           SideViewCase{"Rules", Built<RulesView, BuildRulesView>}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenes
