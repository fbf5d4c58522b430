/*
 * Tests a game services client that keeps achievements in a local JSON file and can draw them as a
 * list over the game. Activate reads the file; reports made while signed in raise the stored
 * progress and save it, and a second client on the same path stands for the next run of the game.
 * The file tests cover damaged, unreadable and unwritable lists, with and without the engine's
 * writer thread. The overlay tests compare catalogue, stored progress and the game's own counts
 * with the rows on screen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "clients/game_services/LocalGameServicesClient.h"
#include "engine/core/FileWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace clients {
namespace {

namespace fs = std::filesystem;

// The members depend on one another in the order they are declared: the folder is made first, then
// its path, then the list's path inside it.
class LocalClient : public ::testing::Test {
  protected:
    testsupport::TempDir tmp{"game-services"};
    std::string dir = tmp.string();
    std::string file = LocalGameServicesClient::DefaultFile(dir);
};

TEST_F(LocalClient, SignInSucceedsUnlessConfiguredToFail) {
    for (bool fail : {false, true}) {
        // The options are failSignIn, then startSignedIn. Most tests here pass {false, true} to
        // skip signing in.
        LocalGameServicesClient client(file, {fail, false});
        client.Activate();
        EXPECT_FALSE(client.IsSignedIn());
        int answers = 0;
        // Starts as the opposite of the expected answer, so the check passes only if the callback
        // really sets it.
        bool answer = fail;
        client.SignIn([&](bool ok) {
            ++answers;
            answer = ok;
        });
        // The answer comes once, and before SignIn returns.
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(answer, !fail);
        EXPECT_EQ(client.IsSignedIn(), !fail);
    }
}

TEST_F(LocalClient, KeepsTheHighestProgressAcrossRuns) {
    {
        // The inner scope ends this client before the next one opens the same file, as between two
        // runs.
        LocalGameServicesClient client(file, {false, true});
        client.Activate();
        bool ok = false;
        client.ReportProgress("lvl", 30.0, [&](bool s) { ok = s; });
        EXPECT_TRUE(ok);
        // Lower than the 30 already kept, so the entry must stay at 30.
        client.ReportProgress("lvl", 20.0);
        client.ReportProgress("legend", 100.0);
        EXPECT_EQ(client.Achievements().at("lvl"), 30.0);
    }
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    // Default options leave this client signed out, yet Activate reads the list all the same:
    // signing in matters for reports, not for reading.
    LocalGameServicesClient again(file);
    again.Activate();
    EXPECT_EQ(again.Achievements(), (std::map<std::string, double>{{"legend", 100.0}, {"lvl", 30.0}}));
}

TEST_F(LocalClient, ReportsWhileSignedOutAreLost) {
    LocalGameServicesClient client(file);
    client.Activate();
    bool ok = true;
    client.ReportProgress("legend", 100.0, [&](bool s) { ok = s; });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(client.Achievements().empty());
    // The report is still recorded as made, though it reaches neither the list nor the file.
    EXPECT_EQ(client.Reports().size(), 1u);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(LocalClient, ABrokenListStartsEmptyAndIsReplacedByTheNextReport) {
    // The text is cut short, so it does not parse, and its top level is an array where the list
    // needs an object.
    std::ofstream(file) << "[1, 2";
    LocalGameServicesClient client(file, {false, true});
    client.Activate();
    EXPECT_TRUE(client.Achievements().empty());
    client.ReportProgress("legend", 100.0);
    LocalGameServicesClient again(file);
    again.Activate();
    EXPECT_EQ(again.Achievements().at("legend"), 100.0);
}

TEST_F(LocalClient, AFailedWriteIsReportedAsFailure) {
    // The client does not create missing folders, so this write must fail. No writer thread runs
    // here, so the failure is known in time for the callback.
    LocalGameServicesClient client(dir + "/missing/folder/achievements.json", {false, true});
    client.Activate();
    bool ok = true;
    client.ReportProgress("legend", 100.0, [&](bool s) { ok = s; });
    EXPECT_FALSE(ok);
}

TEST_F(LocalClient, ShowingTheListHandsItToTheView) {
    LocalGameServicesClient client(file, {false, true});
    client.Activate();
    client.ReportProgress("legend", 100.0);
    std::map<std::string, double> seen;
    // The view gets a reference to the list and copies it, so the check does not depend on how
    // long the reference stays good.
    client.onShow = [&](const std::map<std::string, double>& list) { seen = list; };
    client.ShowAchievements();
    EXPECT_EQ(client.timesShown(), 1);
    EXPECT_EQ(seen.at("legend"), 100.0);
}

TEST_F(LocalClient, ActivatingRemovesWhatACutShortSaveOfTheListLeft) {
    {
        LocalGameServicesClient client(file, {false, true});
        client.Activate();
        client.ReportProgress("a", 100);
    }
    // One leftover of the list's own save and two near misses: a different ending, and the same
    // ending on another file's name. The clean-up has to match both the list's name and the
    // ".writing-" part.
    for (const char* name :
         {"achievements.json.writing-Qw3rTy", "achievements.json.bak", "bc.dat.writing-Qw3rTy"})
        std::ofstream(fs::path(dir) / name) << "x";
    LocalGameServicesClient client(file);
    client.Activate();
    EXPECT_FALSE(fs::exists(fs::path(dir) / "achievements.json.writing-Qw3rTy"));
    EXPECT_TRUE(fs::exists(fs::path(dir) / "achievements.json.bak"));
    EXPECT_TRUE(fs::exists(fs::path(dir) / "bc.dat.writing-Qw3rTy")) << "the profile's own, not the list's";
    // The finished list beside the leftover survives the clean-up and still reads.
    EXPECT_EQ(client.Achievements().at("a"), 100.0);
}

// Gives the bytes unchanged, so a file set aside can be compared exactly with what was damaged. A
// file that cannot be opened gives an empty string.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(LocalClient, ADamagedListIsKeptAsideAndAFreshOneStarted) {
    // Five kinds of damage: JSON cut short, an array at the top, a number where the entries
    // belong, an empty file, and an entry holding a string of 2 << 20 = 2097152 characters in
    // place of a number.
    for (const std::string& damaged :
         {std::string("{\"achievements\": {\"a\": 10"), std::string("[1, 2]"),
          std::string("{\"achievements\": 3}"), std::string(""),
          "{\"achievements\": {\"pad\": \"" + std::string(2 << 20, 'x') + "\"}}"}) {
        // Cut to 40 characters, or a failure would print the two million of the last case.
        SCOPED_TRACE(damaged.substr(0, 40));
        // Removes what the round before set aside, so the file compared below must come from this
        // round.
        fs::remove(file + ".damaged");
        std::ofstream(file, std::ios::binary) << damaged;
        LocalGameServicesClient client(file, {false, true});
        client.Activate();
        EXPECT_TRUE(client.Achievements().empty());
        // The damaged list is moved, not copied, which frees its name for the fresh one.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(contents(file + ".damaged"), damaged);
        // The message names the place where the player's old list can now be found.
        EXPECT_NE(client.ReadProblem().find("achievements.json.damaged"), std::string::npos)
            << client.ReadProblem();
        bool ok = false;
        client.ReportProgress("legend", 100.0, [&](bool s) { ok = s; });
        EXPECT_TRUE(ok);
        EXPECT_EQ(client.SaveProblem(), "");
        // The next run finds a good file and has nothing to tell.
        LocalGameServicesClient again(file);
        again.Activate();
        EXPECT_EQ(again.ReadProblem(), "");
        EXPECT_EQ(again.ProgressOf("legend"), 100.0);
    }
}

TEST_F(LocalClient, AListThatCannotBeReadIsLeftAsItIsAndNeverWrittenThatRun) {
    // A folder where the list should be cannot be read as a file, even by root.
    fs::create_directory(file);
    // A file inside shows afterwards whether the folder was replaced or emptied.
    std::ofstream(file + "/earned") << "kept";
    LocalGameServicesClient client(file, {false, true});
    client.Activate();
    EXPECT_NE(client.ReadProblem().find(file), std::string::npos) << client.ReadProblem();
    EXPECT_NE(client.ReadProblem().find("left as it is"), std::string::npos) << client.ReadProblem();
    bool ok = true;
    client.ReportProgress("legend", 100.0, [&](bool s) { ok = s; });
    // The report fails for its caller, because writing might destroy a list that merely could not
    // be read.
    EXPECT_FALSE(ok);
    EXPECT_EQ(client.SaveProblem(), "") << "told of once, when it was read";
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(contents(file + "/earned"), "kept");
    // Setting aside is for a list that was read and made no sense; this one was never read, so it
    // stays in place.
    EXPECT_FALSE(fs::exists(file + ".damaged"));
}

TEST_F(LocalClient, AFailedSaveIsToldAndTriedAgainWithTheNextReport) {
    // The folder does not exist until halfway through the test, so the first save fails and a
    // later one can succeed.
    const std::string folder = dir + "/later";
    const std::string later = folder + "/achievements.json";
    LocalGameServicesClient client(later, {false, true});
    client.Activate();
    EXPECT_EQ(client.ReadProblem(), "") << "no list yet is no problem";
    client.ReportProgress("legend", 100.0);
    EXPECT_NE(client.SaveProblem().find(later), std::string::npos) << client.SaveProblem();
    fs::create_directory(folder);
    // Nothing new in this report, but the list holds what its file does not.
    bool ok = false;
    client.ReportProgress("legend", 50.0, [&](bool s) { ok = s; });
    EXPECT_TRUE(ok);
    EXPECT_EQ(client.SaveProblem(), "");
    LocalGameServicesClient again(later);
    again.Activate();
    // Finding 100 and not 50 shows that the retry wrote the list as held in memory, not the value
    // of the last report.
    EXPECT_EQ(again.ProgressOf("legend"), 100.0);
}

// With the writer thread the list counts as saved until the disk answers; a late failure is
// then its save problem, and the next report writes it again.
TEST_F(LocalClient, ASaveThatFailsLateIsToldWhenTheDiskAnswers) {
    // While this object lives, saves go through the writer thread, so the callback answers before
    // the disk does. Declared before the client, it also outlasts it.
    const engine::FileWriter::Running writer;
    const std::string folder = dir + "/later";
    const std::string later = folder + "/achievements.json";
    LocalGameServicesClient client(later, {false, true});
    client.Activate();
    bool ok = false;
    client.ReportProgress("legend", 100.0, [&](bool s) { ok = s; });
    EXPECT_TRUE(ok) << "not known to have failed yet";
    // Waits for the queued write and its answer. Before this the client cannot know of the
    // failure, so SaveProblem must not be checked earlier.
    engine::FileWriter::Finish();
    EXPECT_NE(client.SaveProblem().find(later), std::string::npos) << client.SaveProblem();
    fs::create_directory(folder);
    client.ReportProgress("legend", 50.0);
    // The second save is waited for as well, both to learn that it succeeded and to have the file
    // in place for the next client.
    engine::FileWriter::Finish();
    EXPECT_EQ(client.SaveProblem(), "");
    LocalGameServicesClient again(later);
    again.Activate();
    EXPECT_EQ(again.ProgressOf("legend"), 100.0);
}

// A client gone before its save is answered is never touched; the list is on disk all the same.
TEST_F(LocalClient, AClientGoneBeforeTheAnswerLeavesItsListWritten) {
    const engine::FileWriter::Running writer;
    {
        // Goes out of scope with its save perhaps still queued, so the answer may find no client
        // left to tell.
        LocalGameServicesClient client(file, {false, true});
        client.Activate();
        client.ReportProgress("legend", 40.0);
    }
    // Without this wait the next client could look for the list before it is written.
    engine::FileWriter::Finish();
    LocalGameServicesClient again(file);
    again.Activate();
    EXPECT_EQ(again.ProgressOf("legend"), 40.0);
}

TEST(LocalClientOptions, FromJsonKeepsDefaultsForWhatItCannotUse) {
    using Options = LocalGameServicesClient::Options;
    struct Case {
        const char* json;
        bool failSignIn;
        bool startSignedIn;
    };
    // Expected values are taken from a default Options, so the cases still hold if a default
    // changes.
    const Options d;
    for (const Case& c : {Case{R"({"failSignIn": true, "startSignedIn": true})", true, true},
                          Case{R"({"failSignIn": true})", true, d.startSignedIn},
                          Case{R"({"failSignIn": "yes", "startSignedIn": 1})", d.failSignIn, d.startSignedIn},
                          Case{R"([true, true])", d.failSignIn, d.startSignedIn}}) {
        // A value must be a real JSON boolean: "yes" and 1 are passed over and leave the defaults,
        // as does an array at the top.
        const Options o = LocalGameServicesClient::OptionsFromJson(nlohmann::json::parse(c.json));
        EXPECT_EQ(o.failSignIn, c.failSignIn) << c.json;
        EXPECT_EQ(o.startSignedIn, c.startSignedIn) << c.json;
    }
}

TEST(LocalClientOptions, TheCatalogueKeepsEntriesWithAnIdInOrder) {
    const auto j = nlohmann::json::parse(R"({"catalogue": [
        {"id": "a", "name": "First", "description": "one"},
        {"name": "No id"},
        7,
        {"id": "b"}]})");
    // The entry without an id and the bare 7 are skipped without disturbing the rest, so "b" moves
    // up to second place. An id alone is enough; a missing name becomes an empty string.
    const auto list = LocalGameServicesClient::CatalogueFromJson(j);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "a");
    EXPECT_EQ(list[0].name, "First");
    EXPECT_EQ(list[0].description, "one");
    EXPECT_EQ(list[1].id, "b");
    EXPECT_EQ(list[1].name, "");
    // An object where the list belongs, an array at the top and a missing key give an empty
    // catalogue and no exception.
    for (const char* broken : {R"({"catalogue": {}})", "[]", "{}"})
        EXPECT_TRUE(LocalGameServicesClient::CatalogueFromJson(nlohmann::json::parse(broken)).empty())
            << broken;
}

// The list overlay on the headless engine, with a catalogue of five.
class AchievementsOverlay : public ::testing::Test {
  protected:
    // Declared first because the list's path comes from its data folder and the overlay needs its
    // engine. Members go in reverse order, so the client is destroyed while the engine is still
    // there.
    testsupport::Harness h;
    std::string file = LocalGameServicesClient::DefaultFile(h.dataPath());
    LocalGameServicesClient client{file, {false, true}};

    // Leaves five entries in three states: legend and hero earned, level part done, knight and
    // mage never reported. The report from outside the catalogue must not be counted, so the
    // summary says 2 of 5 and not 3.
    AchievementsOverlay() {
        for (const char* id : {"knight", "legend", "level", "hero", "mage"})
            client.catalogue.push_back({id, std::string("The ") + id, std::string("Be a ") + id});
        client.Activate();
        client.ReportProgress("legend", 100);
        client.ReportProgress("level", 30);
        client.ReportProgress("hero", 120);       // past full, as a level reported beyond 10 is
        client.ReportProgress("elsewhere", 100);  // not in the catalogue
    }

    // Rows count from 0 in catalogue order. "(none)" means the row has no such part, which keeps a
    // missing label apart from one with empty text.
    std::string RowText(int row, const char* part) const {
        engine::GameObject* o = client.listRows()->child(row)->Find(part);
        return o ? o->GetComponent<engine::Text>()->text : "(none)";
    }
    std::string Summary() const {
        return client.listPanel()->Find("Summary")->GetComponent<engine::Text>()->text;
    }
};

TEST_F(AchievementsOverlay, ListsTheCatalogueAsEarnedOrNot) {
    client.ShowAchievements();
    h.Frame();
    ASSERT_NE(client.listPanel(), nullptr);
    ASSERT_EQ(client.listRows()->childCount(), 5);
    const struct {
        const char* name;
        const char* status;
    } rows[] = {{"The knight", "Not earned"},
                {"The legend", "Earned"},
                {"The level", "Not earned"},  // a part-done report is not earned, and not a share
                {"The hero", "Earned"},
                {"The mage", "Not earned"}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(RowText(i, "Name"), rows[i].name);
        EXPECT_EQ(RowText(i, "Status"), rows[i].status);
        EXPECT_EQ(RowText(i, "Count"), "(none)") << "no count without the game's";
        EXPECT_EQ(client.listRows()->child(i)->Find("Bar"), nullptr);
    }
    EXPECT_EQ(RowText(2, "Description"), "Be a level");
    EXPECT_EQ(Summary(), "2 of 5 unlocked");
    // Looks through the text of the whole frame, so progress shown as a percentage would be caught
    // wherever it was drawn.
    for (const engine::DrawCommand& c : h.lastFrame().commands)
        EXPECT_EQ(c.text.find('%'), std::string::npos) << c.text;
}

// The game hands the list its own counts; the list asks for each entry not earned, shows them
// with a bar, and keeps to earned or not for the rest.
TEST_F(AchievementsOverlay, ShowsTheGamesCountsBesideWhatIsNotEarned) {
    std::vector<std::string> asked;
    // Covers the answers a game can give: a normal count, one past its target, one for an entry
    // already earned, one with a target of 0, and no count.
    client.SetAchievementCounter([&](const std::string& id) -> std::optional<AchievementCount> {
        asked.push_back(id);
        if (id == "knight") return AchievementCount{4, 10};
        if (id == "level") return AchievementCount{12, 10};  // more than needed shows as all of it
        if (id == "legend") return AchievementCount{1, 1};
        if (id == "mage") return AchievementCount{3, 0};  // no count to show
        return std::nullopt;
    });
    client.ShowAchievements();
    h.Frame();
    // The ids come in catalogue order, once for each. Legend and hero are earned, so they are not
    // asked about, although the counter has an answer for legend.
    EXPECT_EQ(asked, (std::vector<std::string>{"knight", "level", "mage"}));
    // The bar is 200 wide: 4 of 10 fills 80, and 12 of 10 is held at 10 of 10 and fills 200.
    // Mage's target of 0 gives neither count nor bar, which also avoids dividing by it.
    const struct {
        int row;
        const char* count;
        float bar;  // filled width of 200, or -1 for no bar
    } rows[] = {
        {0, "4 / 10", 80}, {1, "(none)", -1}, {2, "10 / 10", 200}, {3, "(none)", -1}, {4, "(none)", -1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(RowText(r.row, "Count"), r.count);
        // Finds nothing when the row has no bar at all, so one lookup serves both kinds of row.
        engine::GameObject* fill = client.listRows()->child(r.row)->Find("Bar/Fill");
        if (r.bar < 0) {
            EXPECT_EQ(fill, nullptr);
        } else {
            ASSERT_NE(fill, nullptr);
            EXPECT_FLOAT_EQ(fill->rectTransform()->size().x, r.bar);
        }
    }
    EXPECT_EQ(RowText(0, "Status"), "Not earned");

    // Taken back, the list shows no counts again.
    client.SetAchievementCounter({});
    client.ShowAchievements();
    h.Frame();
    EXPECT_EQ(RowText(0, "Count"), "(none)");
}

TEST_F(AchievementsOverlay, SaysWhenThePlayerIsNotSignedIn) {
    // Signed out by its default options, but on the same file as the fixture's client, so it still
    // shows the two achievements earned there.
    LocalGameServicesClient signedOut(file);
    // The catalogue is not part of the saved file, so a new client has to be given it.
    signedOut.catalogue = client.catalogue;
    signedOut.Activate();
    signedOut.ShowAchievements();
    EXPECT_EQ(signedOut.listPanel()->Find("Summary")->GetComponent<engine::Text>()->text,
              "2 of 5 unlocked - not signed in, nothing new is kept");
}

TEST_F(AchievementsOverlay, TheCloseButtonTakesTheListAwayAndAShowBringsItBackFresh) {
    client.ShowAchievements();
    h.Frame();
    // Reported while the list is open; the check on row 4 needs the second show to bring it in.
    client.ReportProgress("mage", 100);
    client.ShowAchievements();  // shown again: one list, up to date
    h.Frame();
    int lists = 0;
    // A list taken away may still stand among the roots, marked as destroyed, so the mark is
    // checked before counting.
    for (auto& root : h.scene().roots())
        if (root->name() == "Achievements list" && !root->isDestroyed()) ++lists;
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(RowText(4, "Status"), "Earned");
    h.Tap(client.closeButton());
    EXPECT_EQ(client.listPanel(), nullptr);
    EXPECT_EQ(h.scene().Find("Achievements list"), nullptr);
}

TEST_F(AchievementsOverlay, TheListGoesWithItsSceneAndTheClientForgetsIt) {
    client.ShowAchievements();
    h.Frame();
    // The scene takes the list with it without going through the close button. The client must
    // then answer null and not keep a pointer to a destroyed panel.
    engine::SceneManager::LoadEmpty();
    EXPECT_EQ(client.listPanel(), nullptr);
    client.ShowAchievements();
    // The next show has to build a new list in the scene that is now loaded.
    EXPECT_NE(client.listPanel(), nullptr);
}

TEST_F(AchievementsOverlay, ALongListScrollsUnderAFinger) {
    // Makes 35 rows with the five of the fixture, more than the view can show at once.
    for (int i = 0; i < 30; ++i) client.catalogue.push_back({"extra" + std::to_string(i), "Extra", ""});
    client.ShowAchievements();
    h.Frame();
    engine::RectTransform* rows = client.listRows()->rectTransform();
    h.UsePointer(testsupport::PointerKind::Touch);
    // Canvas y grows upwards, so going from 600 to 1200 pushes the rows up by about 600. The check
    // for more than 500 leaves room for movement lost before the drag takes hold.
    h.PressCanvas({540, 600});
    h.DragToCanvas({540, 1200}, 4);
    h.Frames(20);
    h.Release();
    EXPECT_GT(rows->anchoredPosition.y, 500);
    // Out of sight, a row is neither drawn nor in the way of the close button.
    h.Frame();
    // The knight is the first row, so it is the first to leave the view at the top.
    for (const engine::DrawCommand& c : h.lastFrame().commands) EXPECT_NE(c.text, "The knight");
}

}  // namespace
}  // namespace clients
