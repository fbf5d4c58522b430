/*
 * Loads copies of the shipped content, whole and then damaged in one place at a time, and checks
 * what the loader reports. The fixture makes the copy and clears the tables that loading fills,
 * since these are shared by the whole process. The table of faults pairs each kind of damage with
 * the parts its message must contain, and a single loop rebuilds the copy, breaks it, loads it and
 * compares.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/GameContent.h"
#include "engine/render/ArtCatalog.h"
#include "game/core/ContentTables.h"
#include "game/core/Settings.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kShipped = MURKDELVE_SOURCE_DIR "/content";

// Reads in binary so that the text comes back byte for byte. A file that cannot be opened gives an
// empty string, which read_json then refuses by throwing.
std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
void write_text(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}
json read_json(const fs::path& file) {
    return json::parse(read_text(file));
}

// A copy of the shipped content folder, the icon set shared by a link.
class GameContentCheck : public ::testing::Test {
  protected:
    // Must stay above dir, which is built from it: members are initialised in the order they are
    // declared.
    testsupport::TempDir tmp{"game-content"};
    const fs::path dir = tmp / "content";

    // Also called by the fault test for a fresh copy between cases. Because node_modules is a
    // link, a test must not write below it: the change would land in the shipped folder.
    void SetUp() override {
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(kShipped)) {
            const std::string name = entry.path().filename().string();
            if (name == "node_modules")
                fs::create_directory_symlink(entry.path(), dir / name);
            else
                fs::copy(entry.path(), dir / name, fs::copy_options::recursive);
        }
        Forget();
    }
    void TearDown() override { Forget(); }
    // Clears state that outlives a single test, so that a load cannot pass on what an earlier one
    // left behind.
    static void Forget() {
        engine::ArtCatalog::Clear();
        game::ContentTables::Reset();
        game::Settings::Reset();
    }
    // The message of loading the folder, or "" when it loads.
    std::string LoadError() {
        Forget();
        try {
            app::GameContent::Load(dir.string());
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(GameContentCheck, TheShippedContentLoadsWhole) {
    EXPECT_EQ(LoadError(), "");
    // Shows that the load really filled the settings, which the lack of an error alone would not.
    EXPECT_FALSE(game::Settings::AchievementId("achievement_legend").empty());
}

// The gathered icons the check read are handed on whole, with the file they came from, so the
// backend need not read that file again (these few do not cover the art picks: the whole set
// answers the check); a broken file hands on nothing.
TEST_F(GameContentCheck, HandsOnTheGatheredIconsItRead) {
    const fs::path gathered = dir / "icons-used.json";
    write_text(gathered, R"({"width": 512, "icons": {"skull": {"body": "<path d=\"M1 1\"/>"}}})");
    Forget();
    const app::GameContent c = app::GameContent::Load(dir.string());
    EXPECT_EQ(c.gatheredIconsFile, gathered.string());
    ASSERT_NE(c.gatheredIcons, nullptr);
    // Compares parsed values, so spacing and the order of keys in the file do not matter.
    EXPECT_EQ(*c.gatheredIcons, read_json(gathered));

    // A broken gathered file does not stop the load: its path is still reported, but the icons are
    // null, and a user of the result has to allow for that.
    write_text(gathered, "not json");
    Forget();
    const app::GameContent broken = app::GameContent::Load(dir.string());
    EXPECT_EQ(broken.gatheredIconsFile, gathered.string());
    EXPECT_EQ(broken.gatheredIcons, nullptr);
}

// One way to damage the copy. The function gets the root of the copied folder, and every expected
// part must occur in the message, in whatever order.
struct Broken {
    const char* what;
    std::function<void(const fs::path&)> breakIt;
    std::vector<std::string> expected;  // parts of the one-line message
};

TEST_F(GameContentCheck, EachFaultIsRefusedNamingFileAndEntry) {
    const std::vector<Broken> cases = {
        {"art file missing",
         [](const fs::path& d) { fs::remove(d / "art" / "board.json"); },
         {"art/board.json: is missing"}},
        {"unknown icon",
         [](const fs::path& d) {
             // Changes whichever entry comes first, so the expected text stops at the opening
             // quote and does not name the entry.
             json art = read_json(d / "art" / "ui.json");
             art.begin().value()["icon"] = "no-such-icon-anywhere";
             write_text(d / "art" / "ui.json", art.dump());
         },
         {"art/ui.json: entry \"", "icon \"no-such-icon-anywhere\" is not in the icon set"}},
        {"key named twice in the art picks",
         [](const fs::path& d) {
             // Written as raw text because a parsed JSON object keeps one value for each key;
             // going through dump would lose the repeat.
             write_text(d / "art" / "visit.json",
                        R"({"Visit/a": {"icon": "rat"}, "Visit/a": {"icon": "village"}})");
         },
         {"art/visit.json: key \"Visit/a\" appears twice in the top object"}},
        {"settings not JSON",
         [](const fs::path& d) { write_text(d / "settings.json", "{\"achievements\": "); },
         {"settings.json: not valid JSON"}},
        {"settings without achievements",
         [](const fs::path& d) { write_text(d / "settings.json", R"({"links": {}})"); },
         {"settings.json: has no \"achievements\" object"}},
        {"settings naming an achievement twice",
         [](const fs::path& d) {
             // Puts the same line in twice. Should the shipped settings no longer contain it, find
             // returns npos and replace throws, so the case fails loudly instead of testing an
             // undamaged file.
             std::string text = read_text(d / "settings.json");
             const std::string first = "\"achievement_knighthood\": \"murkdelve.knighthood\",";
             text.replace(text.find(first), first.size(), first + first);
             write_text(d / "settings.json", text);
         },
         {"settings.json: key \"achievement_knighthood\" appears twice in achievements"}},
        {"story block named twice",
         [](const fs::path& d) {
             std::string text = read_text(d / "stories.json");
             const std::string blocks = "\"blocks\": {";
             // The extra block goes in front of the existing ones and ends with a comma, so the
             // file stays valid JSON and only the repeated key is at fault.
             text.insert(
                 text.find(blocks) + blocks.size(),
                 R"("Prologue": {"pages": [{"picture": "UI/AppIcon", "text": "t"}], "end": "LoadGame"},)");
             write_text(d / "stories.json", text);
         },
         {"stories.json: key \"Prologue\" appears twice in blocks"}},
        {"story block the menu tells missing",
         [](const fs::path& d) {
             json stories = read_json(d / "stories.json");
             stories["blocks"].erase("expansion");
             write_text(d / "stories.json", stories.dump());
         },
         {"stories.json: block \"expansion\" is missing"}},
        {"a location's story missing",
         [](const fs::path& d) {
             json stories = read_json(d / "stories.json");
             stories["blocks"].erase("castle");
             write_text(d / "stories.json", stories.dump());
         },
         {"stories.json: block \"castle\" is missing"}},
        {"story page too long",
         [](const fs::path& d) {
             json stories = read_json(d / "stories.json");
             // Page index 0 here is page 1 in the message, while the creature case below is
             // reported by its index, counted from 0.
             stories["blocks"]["Prologue"]["pages"][0]["text"] = std::string(5000, 'x');
             write_text(d / "stories.json", stories.dump());
         },
         {"stories.json: block \"Prologue\": page 1: text holds 5000 characters, more than 1000"}},
        {"creature name too long",
         [](const fs::path& d) {
             json creatures = read_json(d / "creatures.json");
             // Shifting 1 by 20 gives the 1048576 in the message. The loader has to report the
             // length and not the name itself, or the limit on message size in the loop below
             // would fail.
             creatures["_enemies"][0]["creatureName"] = std::string(1 << 20, 'r');
             write_text(d / "creatures.json", creatures.dump());
         },
         {"creatures.json: _enemies[0] ", "creatureName holds 1048576 characters"}},
        {"item level that never ends",
         [](const fs::path& d) {
             json items = read_json(d / "items.json");
             // The largest 32-bit int is still a well-formed number, so it is the range check that
             // must refuse it. The index of the last weapon depends on the table and is left out
             // of the expected text.
             items["_weapons"].back()["maxLevel"] = 2147483647;
             write_text(d / "items.json", items.dump());
         },
         {"items.json: _weapons[", "maxLevel 2147483647 must be at most 1000"}},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the link to the icon set but not what it points to, so the shipped folder is
        // untouched. Starting afresh keeps the damage of one case out of the next.
        fs::remove_all(dir);
        SetUp();
        c.breakIt(dir);
        const std::string message = LoadError();
        // An empty message means the damaged content loaded. ASSERT leaves the whole test at that
        // point, so the cases after it do not run; the trace names the one that failed.
        ASSERT_FALSE(message.empty());
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_LT(message.size(), 600u) << "a message is read on one line";
        for (const std::string& part : c.expected)
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

}  // namespace
