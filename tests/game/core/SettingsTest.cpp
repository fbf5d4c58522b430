/*
 * Checks the process-wide achievement settings in both states: after Reset, indexes below kCount
 * have distinct, non-empty identifiers, and after a failed Load a lookup gives an empty string
 * while one log line names the path.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "game/achievements/AchievementHandler.h"
#include "game/core/Settings.h"
#include "game/core/TestProfile.h"

namespace game {
namespace {

TEST(Settings, ShipsAnIdentifierForEveryAchievement) {
    Settings::Reset();
    std::set<std::string> ids;
    for (int i = 0; i < AchievementHandler::kCount; ++i) {
        const std::string id = AchievementHandler::Identifier(i);
        EXPECT_FALSE(id.empty()) << AchievementHandler::ConstantName(i);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(AchievementHandler::kCount)) << "identifiers must differ";
    EXPECT_TRUE(Settings::Get().is_object());
}

TEST(Settings, ABrokenOrMissingFileLeavesNoIdentifiersAndSaysWhy) {
    test::TestProfile profile;  // log capture and a folder
    const std::string broken = profile.dir + "/settings.json";
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before Load reads it.
    std::ofstream(broken) << "{ \"achievements\": ";
    for (const std::string& path : {broken, profile.dir + "/absent.json"}) {
        profile.harness.ClearLog();
        EXPECT_FALSE(Settings::Load(path));
        EXPECT_EQ(Settings::AchievementId("achievement_legend"), "");
        ASSERT_EQ(profile.log().size(), 1u);
        EXPECT_NE(profile.log()[0].find(path), std::string::npos);
    }
    // The failed loads emptied static state, which later tests in the same process would otherwise
    // inherit.
    Settings::Reset();
}

}  // namespace
}  // namespace game
