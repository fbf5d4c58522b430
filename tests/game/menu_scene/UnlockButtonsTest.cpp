/*
 * Checks the UnlockButtons panel, which rewrites location progress in the player's preferences,
 * saves it and reports the result in a label. Calls are judged by the live preferences and by the
 * file read back from SavePath, so a change that stays in memory fails. A call with 3 rewrites
 * locations 0 to 8 and leaves 9 alone, while a call with 9 only flips that one's lock.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/SaveFile.h"
#include "game/core/TestProfile.h"
#include "game/menu_scene/UnlockButtons.h"

namespace game {
namespace {

class DeveloperPanel : public ::testing::Test {
  protected:
    test::TestProfile profile;
    PlayerPreferences& pp = profile.prefs;
    UnlockButtons* panel = nullptr;

    void SetUp() override {
        engine::GameObject* o = engine::GameObject::Create("UnlockButtons");
        panel = o->AddComponent<UnlockButtons>();
        panel->locationText = engine::GameObject::Create("Label", o)->AddComponent<engine::Text>();
        // Progress the panel must overwrite, and fields it must not touch.
        for (int i = 0; i < kLocationCount; ++i) {
            LocationData& d = pp.locationData[static_cast<std::size_t>(i)];
            // Open and locked locations alternate, so 0 to 3 include some to open and 4 to 8 some
            // to close. The count 7 differs from the 1 and 0 that unlocking writes, so an
            // untouched counter can be told from a rewritten one.
            d.locationUnlocked = i % 2 == 0;
            d.enemyDefeated.fill(7);
            d.storyPlayed = i % 3 == 0;
            d.maxEnemyDefeatedIndex = i;
        }
    }
    // Reads the file anew on each call, so it shows what the last save wrote. A failed read fails
    // the test but does not stop it, and `d` is still returned.
    PlayerData Saved() const {
        PlayerData d;
        EXPECT_TRUE(SaveFile::Read(PlayerPreferences::SavePath(), d).ok());
        return d;
    }
};

TEST_F(DeveloperPanel, UnlockLocationThreeOpensUpToItWithEveryCreatureSlainOnce) {
    panel->UnlockLocation(3);
    // Indexes start at 0 and labels at 1, so index 3 reads as location 4.
    EXPECT_EQ(panel->locationText->text, "Location 4 and lower is unlocked");
    const PlayerData saved = Saved();
    for (int i = 0; i < kLocationCount; ++i) {
        SCOPED_TRACE(i);
        const LocationData& d = pp.locationData[static_cast<std::size_t>(i)];
        if (i <= 3) {
            EXPECT_TRUE(d.locationUnlocked);
            for (int c : d.enemyDefeated) EXPECT_EQ(c, 1);
        } else if (i <= 8) {
            EXPECT_FALSE(d.locationUnlocked);
            for (int c : d.enemyDefeated) EXPECT_EQ(c, 0);
        } else {
            EXPECT_FALSE(d.locationUnlocked) << "location 9 as it was";
            for (int c : d.enemyDefeated) EXPECT_EQ(c, 7);
        }
        EXPECT_EQ(d.storyPlayed, i % 3 == 0);
        EXPECT_EQ(d.maxEnemyDefeatedIndex, i);
        EXPECT_EQ(saved.locaitonData[static_cast<std::size_t>(i)], d);
    }
}

TEST_F(DeveloperPanel, NineTwiceOpensThenClosesItAndLeavesItsCounters) {
    // Index 9 is odd and so starts locked: the first call opens it and the second closes it, each
    // with its own save.
    panel->UnlockLocation(9);
    EXPECT_EQ(panel->locationText->text, "Location 10 is unlocked");
    EXPECT_TRUE(Saved().locaitonData[9].locationUnlocked);
    panel->UnlockLocation(9);
    EXPECT_EQ(panel->locationText->text, "Location 10 is locked");
    EXPECT_FALSE(Saved().locaitonData[9].locationUnlocked);
    for (int c : pp.locationData[9].enemyDefeated) EXPECT_EQ(c, 7);
    EXPECT_EQ(pp.locationData[9].maxEnemyDefeatedIndex, 9);
    // Index 8 is even and so started open; a call for 9 must not close it.
    EXPECT_TRUE(pp.locationData[8].locationUnlocked) << "the other further location as it was";
}

TEST_F(DeveloperPanel, Labels) {
    struct Case {
        int loc;
        bool unlocked;
        const char* text;
    };
    // The wording changes between 7 and 8: index 7 still says "and lower", while 8 and 9 are named
    // alone and also have a locked form.
    for (const Case& c :
         {Case{0, true, "Location 1 and lower is unlocked"},
          Case{7, true, "Location 8 and lower is unlocked"}, Case{8, true, "Location 9 is unlocked"},
          Case{8, false, "Location 9 is locked"}, Case{9, false, "Location 10 is locked"}}) {
        panel->SetLocationText(c.loc, c.unlocked);
        EXPECT_EQ(panel->locationText->text, c.text);
    }
}

}  // namespace
}  // namespace game
