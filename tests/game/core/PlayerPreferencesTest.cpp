/*
 * Checks the life of the player profile around bc.dat: creation, loading, saving, damage and
 * failure. Adding a PlayerPreferences component loads the file, or starts and saves a new profile,
 * and registers it in the static pp; another component finding pp set destroys its own object.
 * Start() clears pp to imitate a new run, so values that come back must have passed through the
 * file. The tests with FileWriter::Running wait for Finish() before they look at the disk or at
 * what a failed save puts back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Application.h"
#include "game/core/FileNotices.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/SaveFile.h"
#include "support/Harness.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Each test starts with an empty data folder and no registered profile; Start() plays an
// application start: a new profile component whose creation loads bc.dat.
class ProfileFile : public ::testing::Test {
  protected:
    testsupport::Harness harness;
    // A copy of the first data path. Tests that redirect the application to another folder use it
    // to find the original files and to restore the path.
    std::string dir = harness.dataPath();
    // A reference, so it shows lines added later and becomes empty after ClearLog().
    const std::vector<std::string>& log = harness.logLines();

    // The pointer is static. One left over from another test would make the next profile destroy
    // itself instead of loading.
    void SetUp() override { PlayerPreferences::pp = nullptr; }
    void TearDown() override { PlayerPreferences::pp = nullptr; }

    // The earlier object is not destroyed, only forgotten. Its values in memory stay reachable
    // through the old pointer, but the new component takes nothing from it.
    PlayerPreferences* Start() {
        PlayerPreferences::pp = nullptr;  // a new application run
        return engine::GameObject::Create("Profile")->AddComponent<PlayerPreferences>();
    }
    std::string Path(const std::string& name) const { return dir + "/" + name; }
    void WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // A missing file gives an empty string, not an error.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// Compares with the start constants, so new start values need no change here. The set of open
// locations, 0, 8 and 9, is written out and has to follow the code.
void ExpectNewProfile(const PlayerPreferences& p) {
    EXPECT_EQ(p.level, PlayerPreferences::kStartLevel);
    EXPECT_EQ(p.xp, PlayerPreferences::kStartXp);
    EXPECT_EQ(p.weaponLevel, PlayerPreferences::kStartWeaponLevel);
    EXPECT_EQ(p.shieldLevel, PlayerPreferences::kStartShieldLevel);
    EXPECT_EQ(p.actions, PlayerPreferences::kStartActions);
    EXPECT_EQ(p.enemiesSlain, 0);
    EXPECT_EQ(p.enemiesEncountered, 0);
    EXPECT_EQ(p.numOfRewards, 0);
    EXPECT_FALSE(p.prologShown);
    EXPECT_TRUE(p.soundMusic);
    EXPECT_TRUE(p.soundFX);
    for (int i = 0; i < kLocationCount; ++i) {
        LocationData expected;
        expected.locationUnlocked = i == 0 || i == 8 || i == 9;
        EXPECT_EQ(p.locationData[static_cast<std::size_t>(i)], expected) << "location " << i;
    }
    for (bool a : p.achievements) EXPECT_FALSE(a);
    EXPECT_EQ(p.spellsCast, (std::array<std::int32_t, 4>{}));
}

TEST_F(ProfileFile, FirstStartWritesTheFileAtOnceAndRestartsWithTheSameValues) {
    PlayerPreferences* first = Start();
    ASSERT_EQ(PlayerPreferences::pp, first);
    EXPECT_TRUE(fs::exists(Path("bc.dat")));
    ExpectNewProfile(*first);
    EXPECT_FALSE(first->loadWarning);
    EXPECT_EQ(PlayerPreferences::kStartLevel, 1);  // the formulas need level 1 or more

    // This second start reads the file written by the first one, so the start values also have to
    // survive a save and a load.
    ExpectNewProfile(*Start());
}

// Values are chosen to differ from the start values and from one another, so that a field left out
// of the record, or two fields swapped, shows up.
TEST_F(ProfileFile, EveryRecordFieldSurvivesARestart) {
    PlayerPreferences* p = Start();
    p->level = 7;
    p->xp = 1234;
    p->weaponLevel = 42;
    p->shieldLevel = 39;
    p->actions = {3, 0, 2, 5};
    p->enemiesSlain = 88;
    p->enemiesEncountered = 101;
    p->prologShown = true;
    for (int i = 0; i < kLocationCount; ++i) {
        auto& l = p->locationData[static_cast<std::size_t>(i)];
        l.storyPlayed = i % 2 == 0;
        l.locationUnlocked = i % 3 != 1;
        l.maxEnemyDefeatedIndex = i;
        // Gives 0 to 99 across the ten locations, so each entry is unique and one in the wrong
        // place is noticed.
        for (int k = 0; k < 10; ++k) l.enemyDefeated[static_cast<std::size_t>(k)] = i * 10 + k;
    }
    p->soundMusic = false;
    p->soundFX = false;
    for (int i = 0; i < kAchievementCount; ++i)
        p->achievements[static_cast<std::size_t>(i)] = i % 3 == 0 || i == 60;
    p->spellsCast = {9, 8, 7, 6};
    p->numOfRewards = 31;
    // These two belong to the running session and not to the record. They are set to the opposite
    // of what a start gives, to show that the file does not bring them back.
    p->showMainMenu = false;
    p->shouldShowExpansionAnim = true;
    // Taken before saving, so that the comparison also covers any change the save itself might
    // make to the record.
    const PlayerData before = p->ToRecord();
    ASSERT_TRUE(p->SaveData());

    PlayerPreferences* again = Start();
    EXPECT_EQ(again->ToRecord(), before);
    EXPECT_TRUE(again->showMainMenu);
    EXPECT_FALSE(again->shouldShowExpansionAnim);
    EXPECT_FALSE(again->curLocation.has_value());
}

TEST_F(ProfileFile, ASecondProfileDestroysItselfAndReadsNothing) {
    PlayerPreferences* first = Start();
    first->level = 5;  // not saved: a second load would bring back 1
    engine::GameObject* other = engine::GameObject::Create("Profile again");
    PlayerPreferences* second = other->AddComponent<PlayerPreferences>();
    EXPECT_EQ(PlayerPreferences::pp, first);
    // Marked as destroyed while still in the scene, since objects go at the end of the frame. The
    // first profile must stay registered and keep its unsaved level.
    EXPECT_TRUE(other->isDestroyed());
    EXPECT_EQ(first->level, 5);
    EXPECT_NE(second, first);
}

// The name suggests otherwise, but the progress stays in memory and goes to the file. The restart
// confirms that the 12 was written.
TEST_F(ProfileFile, ResetDataOnlySaves) {
    PlayerPreferences* p = Start();
    p->enemiesSlain = 12;
    p->ResetData();
    EXPECT_EQ(p->enemiesSlain, 12);
    EXPECT_EQ(Start()->enemiesSlain, 12);
}

TEST_F(ProfileFile, AnUnreadableFileIsKeptAndANewProfileStarts) {
    // Has control bytes in it, so the copy must be made byte for byte and not as text.
    const std::string garbage = "this is not a profile \x01\x02\x03";
    WriteFile("bc.dat", garbage);
    PlayerPreferences* p = Start();

    // The old bytes are kept under a new name before the new profile is saved as bc.dat; in the
    // other order they would be lost.
    EXPECT_EQ(ReadFile(Path("bc.dat.damaged")), garbage);
    EXPECT_TRUE(p->loadWarning);
    EXPECT_NE(p->loadWarningText.find("bc.dat.damaged"), std::string::npos) << p->loadWarningText;
    ExpectNewProfile(*p);
    bool logged = false;
    for (const auto& line : log) logged |= line.find("bc.dat.damaged") != std::string::npos;
    EXPECT_TRUE(logged);

    // The new profile was saved and loads normally next time.
    PlayerPreferences* next = Start();
    EXPECT_FALSE(next->loadWarning);
    ExpectNewProfile(*next);
}

// Free names are looked for in the order .damaged, .damaged.1, .damaged.2. The warning has to give
// the name really used, or the player would look at the wrong copy.
TEST_F(ProfileFile, AnEarlierDamagedCopyIsNotOverwritten) {
    WriteFile("bc.dat.damaged", "first");
    WriteFile("bc.dat.damaged.1", "second");
    WriteFile("bc.dat", "third");
    PlayerPreferences* p = Start();
    EXPECT_EQ(ReadFile(Path("bc.dat.damaged")), "first");
    EXPECT_EQ(ReadFile(Path("bc.dat.damaged.1")), "second");
    EXPECT_EQ(ReadFile(Path("bc.dat.damaged.2")), "third");
    EXPECT_NE(p->loadWarningText.find("bc.dat.damaged.2"), std::string::npos) << p->loadWarningText;
}

TEST_F(ProfileFile, AFailedSaveIsReportedAndLogged) {
    PlayerPreferences* p = Start();
    engine::Application::SetPersistentDataPath(dir + "/no/such/folder");
    // Leaves only what the save writes, so that log.back() below cannot be an older line.
    harness.ClearLog();
    EXPECT_FALSE(p->SaveData());
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("no/such/folder/bc.dat"), std::string::npos) << log.back();
    EXPECT_EQ(log.back(), FileNotices::SaveProblem()) << "the player is told what the log says";
    EXPECT_EQ(log.back().rfind("Your progress could not be saved: ", 0), 0u) << log.back();
    // The next save tries again, and the notice goes once one holds.
    fs::create_directories(dir + "/no/such/folder");
    EXPECT_TRUE(p->SaveData());
    EXPECT_EQ(FileNotices::SaveProblem(), "");
    EXPECT_TRUE(fs::exists(dir + "/no/such/folder/bc.dat"));
}

// With the writer thread the disk answers a frame or more after the save: a save counts as kept
// only once it is on disk, and a late failure is told and puts the sound switches back to what
// the file holds, while the rest of the profile stays for the next save.
TEST_F(ProfileFile, ALateFailedSaveIsToldAndPutsTheSwitchesBackToTheFile) {
    const engine::FileWriter::Running writer;
    PlayerPreferences* p = Start();
    // The new profile is saved in the background at creation. Waiting here keeps that write from
    // mixing with the ones under test.
    engine::FileWriter::Finish();
    // Puts a known state on disk: music on, effects off. The failed save below changes both, so
    // each switch has to move back in its own direction.
    p->soundFX = false;
    EXPECT_TRUE(p->SaveData());
    engine::FileWriter::Finish();
    EXPECT_EQ(FileNotices::SaveProblem(), "");

    engine::Application::SetPersistentDataPath(dir + "/gone");
    p->soundMusic = false;
    p->soundFX = true;
    p->level = 7;
    // True means accepted, not kept. The result is known only after Finish(), which also lets the
    // profile take it in.
    EXPECT_TRUE(p->SaveData()) << "not known to have failed yet";
    engine::FileWriter::Finish();
    EXPECT_NE(FileNotices::SaveProblem().find(dir + "/gone/bc.dat"), std::string::npos)
        << FileNotices::SaveProblem();
    EXPECT_EQ(log.back(), FileNotices::SaveProblem()) << "the player is told what the log says";
    EXPECT_TRUE(p->soundMusic) << "as the file holds it";
    EXPECT_FALSE(p->soundFX) << "as the file holds it";
    // Only the switches go back. Undoing the level as well would throw away progress that the next
    // save can still write.
    EXPECT_EQ(p->level, 7) << "progress stays for the next save";

    engine::Application::SetPersistentDataPath(dir);
    p->soundMusic = false;
    EXPECT_TRUE(p->SaveData());
    engine::FileWriter::Finish();
    EXPECT_EQ(FileNotices::SaveProblem(), "") << "the notice goes once a save holds";
    // Read straight from the file, because p holds the same values whether or not the save worked.
    // Level 7 arrives here although the save that first carried it failed.
    PlayerData onDisk;
    ASSERT_TRUE(SaveFile::Read(Path("bc.dat"), onDisk).ok());
    EXPECT_FALSE(onDisk.soundMusic);
    EXPECT_FALSE(onDisk.soundFX);
    EXPECT_EQ(onDisk.level, 7);
}

// The newest save answers for the file: an older one that failed while a newer was on its way
// changes nothing, and a profile gone before its answer still has a failure told.
TEST_F(ProfileFile, OnlyTheLatestSaveOfTheProfileAnswersForIt) {
    const engine::FileWriter::Running writer;
    PlayerPreferences* p = Start();
    engine::FileWriter::Finish();
    // Three saves in a row without waiting, ending on a value that differs from the one before, so
    // an older save finishing last would show.
    p->soundMusic = false;
    p->SaveData();
    p->soundMusic = true;
    p->SaveData();
    p->soundMusic = false;
    p->SaveData();
    engine::FileWriter::Finish();
    EXPECT_FALSE(p->soundMusic);
    PlayerData onDisk;
    ASSERT_TRUE(SaveFile::Read(Path("bc.dat"), onDisk).ok());
    EXPECT_FALSE(onDisk.soundMusic) << "the newest wins";

    engine::Application::SetPersistentDataPath(dir + "/gone");
    p->SaveData();
    // The profile goes while its save is still unanswered. The answer must not reach into the
    // destroyed component, yet the failure has to be told.
    p->gameObject()->Destroy();
    // Destruction takes effect at the end of the frame; this ends it, and pp is empty afterwards.
    engine::SceneManager::FrameEnd();
    ASSERT_EQ(PlayerPreferences::pp, nullptr);
    engine::FileWriter::Finish();
    EXPECT_NE(FileNotices::SaveProblem().find(dir + "/gone/bc.dat"), std::string::npos);
    engine::Application::SetPersistentDataPath(dir);
}

// A bc.dat that cannot be read at all (here a folder stands in its place; a permission or a
// failing disk look the same) may hold a good profile: it stays where it is, untouched, nothing
// is saved over it in this run, and the player is told.
TEST_F(ProfileFile, AFileThatCannotBeReadIsLeftAloneAndNeverSavedOver) {
    fs::create_directory(Path("bc.dat"));
    WriteFile("bc.dat/inside", "keep me");
    PlayerPreferences* p = Start();

    EXPECT_TRUE(p->loadWarning);
    EXPECT_NE(p->loadWarningText.find(Path("bc.dat")), std::string::npos) << p->loadWarningText;
    // The word would tell the player that the file was broken and moved, which is true only for a
    // file that could be read.
    EXPECT_EQ(p->loadWarningText.find("damaged"), std::string::npos) << p->loadWarningText;
    ExpectNewProfile(*p);
    EXPECT_FALSE(fs::exists(Path("bc.dat.damaged")));
    EXPECT_EQ(FileNotices::SaveProblem(), "") << "the load notice tells of it; nothing was tried yet";
    p->level = 9;
    // Refused although the data folder itself can be written, because the save would replace
    // something that was not read.
    EXPECT_FALSE(p->SaveData());
    EXPECT_NE(FileNotices::SaveProblem().find(Path("bc.dat")), std::string::npos);
    EXPECT_TRUE(fs::is_directory(Path("bc.dat")));
    EXPECT_EQ(ReadFile(Path("bc.dat/inside")), "keep me");
    // The folder has to hold this one entry and nothing more: no copy set aside and no
    // half-written file from the refused save.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"bc.dat"});
}

// Removal goes by exact name patterns. The leftovers of bc.dat and options.json go, while a name
// without a suffix after "writing-" and the leftover of another file stay.
TEST_F(ProfileFile, AStartRemovesWhatACutShortSaveLeftAndNothingElse) {
    PlayerPreferences* first = Start();
    first->level = 4;
    ASSERT_TRUE(first->SaveData());
    // What a save killed before its rename leaves beside the profile, and files that are not ours.
    WriteFile("bc.dat.writing-k3Xq9Z", "half a profile");
    WriteFile("bc.dat.damaged", "old");
    WriteFile("bc.dat.writing-", "not ours");
    WriteFile("achievements.json.writing-k3Xq9Z", "the list's, removed by its own client");
    WriteFile("options.json.writing-Zz9Aa0", "half the options");
    WriteFile("options.json", "{}");
    harness.ClearLog();

    PlayerPreferences* next = Start();
    EXPECT_EQ(next->level, 4);
    EXPECT_FALSE(next->loadWarning);
    EXPECT_FALSE(fs::exists(Path("bc.dat.writing-k3Xq9Z")));
    EXPECT_FALSE(fs::exists(Path("options.json.writing-Zz9Aa0")));
    EXPECT_EQ(ReadFile(Path("options.json")), "{}");
    for (const char* kept : {"bc.dat.damaged", "bc.dat.writing-", "achievements.json.writing-k3Xq9Z"})
        EXPECT_TRUE(fs::exists(Path(kept))) << kept;
    // Counted instead of searched for, so that telling it twice fails too.
    EXPECT_EQ(std::count(log.begin(), log.end(),
                         "Removed bc.dat.writing-k3Xq9Z, left by a save that was cut short"),
              1);
}

// Uses real scene changes instead of the fixture, so pp has to be cleared by hand before the
// harness loads the first scene.
TEST(ProfileAcrossScenes, ALaterSceneKeepsTheFirstProfileAndDoesNotReadTheFileAgain) {
    PlayerPreferences::pp = nullptr;
    for (const char* name : {"Menu", "Game"})
        engine::SceneManager::Register(name, name[0] == 'M' ? 1 : 2, [](engine::Scene&) {
            engine::GameObject::Create("Profile")->AddComponent<PlayerPreferences>();
        });
    testsupport::Harness harness(1, "Menu");
    ASSERT_NE(PlayerPreferences::pp, nullptr);
    // The new name tells the survivor from the copy made by the second scene, which is called
    // "Profile" again.
    PlayerPreferences::pp->gameObject()->SetName("First profile");
    PlayerPreferences::pp->level = 5;  // not saved: a second load would bring back the start level

    harness.LoadScene("Game");
    // Runs a frame so that the copy, already marked as destroyed, is really gone before Find()
    // looks for it.
    harness.Frame();
    ASSERT_NE(PlayerPreferences::pp, nullptr);
    EXPECT_EQ(PlayerPreferences::pp->gameObject()->name(), "First profile");
    EXPECT_EQ(PlayerPreferences::pp->level, 5);
    EXPECT_EQ(harness.scene().Find("Profile"), nullptr) << "the game scene's copy destroyed itself";
}

}  // namespace
}  // namespace game
