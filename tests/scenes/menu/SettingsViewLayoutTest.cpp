/*
 * Drives the menu's settings view on the headless engine by tapping its buttons and comparing what
 * the player sees with what is held in memory and on disk. The builder lambda given to the rig
 * fills in a view struct when the harness boots the scene, and each test then runs a first frame
 * so that the view starts before it is tapped. The switch tests follow one value through the box
 * sprite, the handler or profile, and the written file, including when the write fails at once or
 * later. Other tests cover layout, links, credits, and the buttons for exporting and importing a
 * save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "clients/save_transfer/ISaveTransfer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FileWriter.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/FileNotices.h"
#include "game/core/LocalOptions.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveFile.h"
#include "game/core/Settings.h"
#include "game/menu_scene/CreditsHandler.h"
#include "game/menu_scene/TapNotice.h"
#include "game/services/AudioHandler.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/menu/NoticeLayout.h"
#include "scenes/menu/SettingsViewLayout.h"
#include "scenes/menu/SideViewRig.h"
#include "support/TempDir.h"

namespace scenes {
namespace {

namespace fs = std::filesystem;
using test::SideViewRig;

// Member order matters here. The rig's constructor registers the scene, and the harness,
// constructed last, boots into it and runs the lambda, which writes to view. So view has to be
// alive before the harness is made, and it is destroyed after it.
struct SettingsViewTest : ::testing::Test {
    SettingsView view;
    SideViewRig rig{[this](engine::GameObject* canvas) {
        view = BuildSettingsView(canvas);
        return view.group;
    }};
    testsupport::Harness h{1, test::kViewScene};

    // The profile as the save file has it now.
    game::PlayerData Saved() const {
        // Goes through the file, not the profile in memory, so a value that was changed but never
        // written shows up as a mismatch. The check is an EXPECT because gtest's ASSERT macros
        // return void and can't be used in a function that returns a value; after a failed read
        // the test goes on with whatever data holds.
        game::PlayerData data;
        EXPECT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), data).ok());
        return data;
    }
    // The options file of the test's data folder as it is on disk.
    std::string OptionsPath() const {
        return (fs::path(h.dataPath()) / game::LocalOptions::kFileName).string();
    }
    // Parsing is told not to throw: a missing or malformed file gives a discarded value, which is
    // unequal to the object a test expects, so the test fails on its comparison and not on an
    // exception.
    nlohmann::json OptionsOnDisk() const {
        std::ifstream in(OptionsPath());
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Gives the sprite pointer itself. Tests compare it with Ticked() and Unticked() by address,
    // which relies on loading the same sprite name twice giving the same object. A row without a
    // child called Box would be dereferenced as null.
    const engine::Sprite* Box(engine::Button* row) const {
        return row->gameObject()->Find("Box")->GetComponent<engine::Image>()->sprite;
    }
    static const engine::Sprite* Ticked() { return engine::Resources::LoadSprite("UI/BoxTicked"); }
    static const engine::Sprite* Unticked() { return engine::Resources::LoadSprite("UI/BoxUnticked"); }
};

TEST_F(SettingsViewTest, TheSwitchesStartAsTheProfileAndTheOptionsFileHaveThem) {
    // The profile exists once the harness has booted, but the view reads it in its first frame, so
    // the field has to be set before h.Frame() to count as the starting state.
    SideViewRig::profile().soundFX = false;
    // As a later start finds the file: read afresh when the view starts.
    std::ofstream(OptionsPath()) << "{\"tileSymbols\": false}\n";
    // The temporary stream above is closed at the end of its own statement, so the text is on disk
    // before the cached options are dropped and read again.
    game::LocalOptions::Reset();
    h.Frame();
    EXPECT_EQ(Box(view.music), Ticked());
    EXPECT_EQ(Box(view.effects), Unticked());
    EXPECT_EQ(Box(view.symbols), Unticked());
    EXPECT_FALSE(view.handler->symbolsOn);
    // Guards the pointer comparisons above: if both names gave the same pointer, for instance null
    // twice, ticked and unticked boxes could not be told apart.
    EXPECT_NE(Ticked(), Unticked());
}

TEST_F(SettingsViewTest, TileSymbolsTappedTwiceIsBackAsItWasAndWrittenEachTime) {
    h.Frame();
    // With an empty data path, OptionsPath() would be a bare relative file name, and the disk
    // checks below would look in the working directory.
    ASSERT_FALSE(h.dataPath().empty());
    ASSERT_EQ(game::LocalOptions::Get().path(), OptionsPath());
    EXPECT_EQ(Box(view.symbols), Ticked()) << "tiles show their symbols unless the player says otherwise";
    EXPECT_FALSE(fs::exists(OptionsPath())) << "nothing chosen, nothing written";

    h.Tap(view.symbols->gameObject());
    EXPECT_EQ(Box(view.symbols), Unticked());
    EXPECT_FALSE(view.handler->symbolsOn);
    // Compares the whole object, so the file must hold this one key and nothing else.
    EXPECT_EQ(OptionsOnDisk(), (nlohmann::json{{"tileSymbols", false}}));
    EXPECT_EQ(Box(view.music), Ticked()) << "the sound switches are left alone";
    EXPECT_EQ(Box(view.effects), Ticked());
    EXPECT_TRUE(SideViewRig::profile().soundMusic);
    EXPECT_TRUE(SideViewRig::profile().soundFX);
    // What a restart reads.
    game::LocalOptions::Reset();
    EXPECT_FALSE(game::LocalOptions::Get().tileSymbols());

    h.Tap(view.symbols->gameObject());
    EXPECT_EQ(Box(view.symbols), Ticked());
    EXPECT_TRUE(view.handler->symbolsOn);
    EXPECT_EQ(OptionsOnDisk(), (nlohmann::json{{"tileSymbols", true}}));
    // Dropping the options again makes the next line read the second write back from disk instead
    // of the value the tap left in memory.
    game::LocalOptions::Reset();
    EXPECT_TRUE(game::LocalOptions::Get().tileSymbols());
}

// The title bar carries the title and the back button; everything else has its own room.
TEST_F(SettingsViewTest, NothingInTheViewCoversAnotherPart) {
    h.Frame();
    engine::GameObject* root = h.scene().Find("Canvas/Settings");
    ASSERT_NE(root, nullptr);
    const engine::Rect canvas{0, 0, 1080, 1920};
    std::vector<engine::GameObject*> parts;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject* part = root->child(i);
        if (part->name() == "Backdrop" || part->name() == "Title" || part->name() == "Back") continue;
        parts.push_back(part);
        EXPECT_TRUE(canvas.ContainsRect(part->rectTransform()->canvasRect())) << part->name();
    }
    // Without a minimum number of parts, the loops would pass on a view that is empty or whose
    // children were all skipped by name.
    ASSERT_GE(parts.size(), 3u);
    // Starting b at a + 1 visits each pair once and never sets a part against itself: three parts
    // give (0,1), (0,2) and (1,2).
    for (std::size_t a = 0; a < parts.size(); ++a)
        for (std::size_t b = a + 1; b < parts.size(); ++b)
            EXPECT_FALSE(
                parts[a]->rectTransform()->canvasRect().Overlaps(parts[b]->rectTransform()->canvasRect()))
                << parts[a]->name() << " and " << parts[b]->name();
}

TEST_F(SettingsViewTest, MusicTappedTwiceIsBackAsItWasAndSavedEachTime) {
    h.Frame();
    // Looks the handler up on each call, so the same lambda reports the state before and after a
    // tap. Source 0 is the one that carries the menu theme.
    auto music = [](int source) { return game::AudioHandler::instance->audioSources[source]->isPlaying(); };
    ASSERT_TRUE(music(0)) << "the menu theme plays";
    h.Tap(view.music->gameObject());
    EXPECT_EQ(Box(view.music), Unticked());
    EXPECT_FALSE(view.handler->musicOn);
    EXPECT_FALSE(Saved().soundMusic);
    EXPECT_FALSE(music(0));
    EXPECT_FALSE(music(1));
    h.Tap(view.music->gameObject());
    EXPECT_EQ(Box(view.music), Ticked());
    EXPECT_TRUE(Saved().soundMusic);
    EXPECT_TRUE(music(0));
    // The audio handler and the settings handler each keep a flag of their own for music; after
    // two taps they must still agree.
    EXPECT_EQ(game::AudioHandler::instance->sound, view.handler->musicOn);
}

TEST_F(SettingsViewTest, EffectsTappedTwiceIsBackAsItWasAndSavedEachTime) {
    h.Frame();
    h.Tap(view.effects->gameObject());
    EXPECT_EQ(Box(view.effects), Unticked());
    EXPECT_FALSE(Saved().soundFX);
    EXPECT_TRUE(Saved().soundMusic) << "the other switch is left alone";
    // Forgets the clips recorded so far, so the empty list below speaks only for the PlaySound
    // call that follows.
    h.ClearPlayedClips();
    game::AudioHandler::instance->PlaySound(game::E_SoundType::Flag);
    EXPECT_TRUE(h.playedClips().empty());
    h.Tap(view.effects->gameObject());
    EXPECT_EQ(Box(view.effects), Ticked());
    EXPECT_TRUE(Saved().soundFX);
    EXPECT_TRUE(game::AudioHandler::instance->fx);
}

// A switch whose change could not be written flips back to what the file holds, the player is
// told why, and the next tap tries the save again.
TEST_F(SettingsViewTest, ASwitchThatCouldNotBeSavedShowsWhatTheFileHolds) {
    h.Frame();
    // Taken before the data path is moved, so that each row can return to the folder where the
    // files really are.
    const std::string home = h.dataPath();
    struct Row {
        const char* name;
        engine::Button* button;
        // A plain function pointer, so the lambdas in the table can't capture; the fixture is
        // passed in to let them reach Saved().
        bool (*kept)(const SettingsViewTest&);
    };
    const Row rows[] = {
        {"music", view.music, [](const SettingsViewTest& t) { return t.Saved().soundMusic; }},
        {"effects", view.effects, [](const SettingsViewTest& t) { return t.Saved().soundFX; }},
        {"symbols", view.symbols,
         [](const SettingsViewTest&) {
             // Reads the options afresh, so this row reports what the file holds, as Saved() does
             // for the other two.
             game::LocalOptions::Reset();
             return game::LocalOptions::Get().tileSymbols();
         }},
    };
    // Each row starts and ends ticked. The first tap fails and falls back to on, the second is
    // written as off, and the third is written as on again, which leaves the state the next row
    // and the closing checks need.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The game can no longer write where its files are.
        const std::string gone = home + "/gone";
        // Nothing here creates this folder, so writes into it fail. The options are reset after
        // the path changes, so that they are taken up again under the new folder and not kept from
        // the old one.
        engine::Application::SetPersistentDataPath(gone);
        game::LocalOptions::Reset();
        // No writer thread runs in this test, so the failed save is already known when the tap
        // returns and the box can be checked without another frame.
        h.Tap(row.button->gameObject());
        EXPECT_EQ(Box(row.button), Ticked()) << "the change was not kept";
        EXPECT_NE(game::FileNotices::SaveProblem().find(gone), std::string::npos)
            << game::FileNotices::SaveProblem();
        // The real folder has to be back before kept() is called, since it reads from disk. The
        // options are reset once more so that the next tap writes there.
        engine::Application::SetPersistentDataPath(home);
        game::LocalOptions::Reset();
        EXPECT_TRUE(row.kept(*this));

        h.Tap(row.button->gameObject());
        EXPECT_EQ(Box(row.button), Unticked()) << "tried again and kept";
        EXPECT_FALSE(row.kept(*this));
        h.Tap(row.button->gameObject());
        EXPECT_EQ(Box(row.button), Ticked());
    }
    EXPECT_TRUE(game::AudioHandler::instance->sound);
    EXPECT_TRUE(game::AudioHandler::instance->fx);
    EXPECT_TRUE(game::AudioHandler::instance->audioSources[0]->isPlaying()) << "the music never stopped";
}

// With the writer thread the tap shows at once and the disk answers later: a write that fails
// then flips the switch back, with the music and the value in memory as the file holds them.
TEST_F(SettingsViewTest, ASwitchWhoseSaveFailsLateFlipsBackWhenTheDiskAnswers) {
    // Held in a named local so that it lasts for the whole test body; it is destroyed before the
    // fixture's harness and rig are.
    const engine::FileWriter::Running writer;
    h.Frame();
    const std::string home = h.dataPath();
    struct Row {
        const char* name;
        engine::Button* button;
        // Takes no fixture, unlike the table in the test before, because these values are read
        // from global state in memory and not from the files.
        bool (*inMemory)();
    };
    const Row rows[] = {
        {"music", view.music, [] { return SideViewRig::profile().soundMusic; }},
        {"effects", view.effects, [] { return SideViewRig::profile().soundFX; }},
        {"symbols", view.symbols, [] { return game::LocalOptions::Get().tileSymbols(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string gone = home + "/gone";
        engine::Application::SetPersistentDataPath(gone);
        game::LocalOptions::Reset();
        h.Tap(row.button->gameObject());
        // Finish comes before Advance: the pending write is settled first, and the frames after it
        // let the view take up the result. Checked straight after the tap, the box would still
        // show the player's choice.
        engine::FileWriter::Finish();
        h.Advance(0.1f);
        EXPECT_EQ(Box(row.button), Ticked()) << "the change was not kept";
        EXPECT_TRUE(row.inMemory()) << "the value in memory is what the file holds";
        EXPECT_NE(game::FileNotices::SaveProblem().find(gone), std::string::npos)
            << game::FileNotices::SaveProblem();
        EXPECT_TRUE(game::AudioHandler::instance->sound);
        EXPECT_TRUE(game::AudioHandler::instance->fx);

        engine::Application::SetPersistentDataPath(home);
        game::LocalOptions::Reset();
        h.Tap(row.button->gameObject());
        engine::FileWriter::Finish();
        h.Advance(0.1f);
        EXPECT_EQ(Box(row.button), Unticked()) << "tried again and kept";
        EXPECT_FALSE(row.inMemory());
        // A save that succeeds also clears the problem left by the failed one, so the player isn't
        // shown an outdated message.
        EXPECT_EQ(game::FileNotices::SaveProblem(), "");
        h.Tap(row.button->gameObject());
        engine::FileWriter::Finish();
        h.Advance(0.1f);
        EXPECT_EQ(Box(row.button), Ticked());
    }
    // The last tap of each row was followed by Finish, so these reads see completed writes.
    EXPECT_TRUE(Saved().soundMusic);
    EXPECT_TRUE(Saved().soundFX);
    EXPECT_EQ(OptionsOnDisk(), (nlohmann::json{{"tileSymbols", true}}));
    EXPECT_TRUE(game::AudioHandler::instance->audioSources[0]->isPlaying()) << "the music plays again";
}

TEST_F(SettingsViewTest, EachLinkButtonOpensItsAddressFromTheSettings) {
    h.Frame();
    // The first name is the button's object under Canvas/Settings, the second its key among the
    // configured links. They differ for the two artists, so neither can be derived from the other.
    const struct {
        const char* button;
        const char* link;
    } links[] = {
        {"Youtube", "youtube"},
        {"Twitter", "twitter"},
        {"Instagram", "instagram"},
        {"Facebook", "facebook"},
        {"Website", "website"},
        {"GraphicsArtist", "graphicsArtistTwitter"},
        {"SoundArtist", "soundArtistWebsite"},
    };
    std::vector<std::string> expected;
    for (const auto& l : links) {
        const std::string address = game::CreditsHandler::LinkAddress(l.link);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(address.rfind("https://", 0), 0u) << l.link;
        expected.push_back(address);
        h.Tap(h.scene().Find("Canvas/Settings/" + std::string(l.button)));
    }
    // Comparing the whole list also pins the order and the count: a tap that opened two pages, or
    // none, fails here.
    EXPECT_EQ(h.platform().openedUrls(), expected);
}

// A link the deployment gives no address opens nothing and says so; one it cannot open says that.
TEST(SettingsViewLinks, ALinkThatCannotBeOpenedSaysWhy) {
    // Uses no fixture because the altered settings must be loaded before the view is built,
    // whereas a fixture would have built it before the test body began.
    testsupport::TempDir dir{"links"};
    nlohmann::json settings = game::Settings::Get();
    settings["links"]["youtube"] = "";
    // The address contains a line break. dump() writes it as an escape, so the file stays valid
    // JSON and the break returns when the file is loaded.
    settings["links"]["twitter"] = "https://murkdelve.example/news\nrm";
    const std::string path = dir.string() + "/settings.json";
    std::ofstream(path) << settings.dump();
    ASSERT_TRUE(game::Settings::Load(path));
    // Both are captured by reference and filled in when the harness boots, so they are declared
    // before the rig and the harness and outlive them.
    SettingsView view;
    game::TapNotice* notice = nullptr;
    SideViewRig rig{[&](engine::GameObject* canvas) {
        view = BuildSettingsView(canvas);
        notice = BuildTapNotice(canvas);
        view.handler->notice = notice;
        return view.group;
    }};
    testsupport::Harness h{1, test::kViewScene};
    h.Frame();
    h.Tap(h.scene().Find("Canvas/Settings/Youtube"));
    EXPECT_EQ(notice->line(), "No address set for this link");
    h.Tap(h.scene().Find("Canvas/Settings/Twitter"));
    EXPECT_EQ(notice->line(), "This page could not be opened");
    h.Advance(0.3f);
    EXPECT_TRUE(notice->isShown());
    h.Tap(h.scene().Find("Canvas/Settings/Website"));
    // Just one address is recorded after three taps, which shows that the two refused links never
    // reached the platform.
    EXPECT_EQ(h.platform().openedUrls(),
              std::vector<std::string>{settings["links"]["website"].get<std::string>()});
    EXPECT_EQ(notice->line(), "This page could not be opened") << "an opened page says nothing new";
    // The settings are shared by the whole process, so the altered links must not carry over into
    // later tests.
    game::Settings::Reset();
}

TEST_F(SettingsViewTest, TheCreditsNameTheIconAuthorsTheirLicenceAndTheFonts) {
    h.Frame();
    // Drawn() needs a label with exactly this text, so a credit that was shortened or split over
    // several labels would fail.
    for (const char* text : {kPictureCredits, kTypeCredits, kSoundCredits})
        EXPECT_TRUE(SideViewRig::Drawn(h, text)) << text;
    const std::string pictures = kPictureCredits, type = kTypeCredits;
    for (const char* who : {"Game Icons", "Lorc", "Delapouite", "game-icons.net", "CC BY 3.0"})
        EXPECT_NE(pictures.find(who), std::string::npos) << who;
    for (const char* font : {"EB Garamond", "Cardo", "Gotico-Antiqua", "DejaVu"})
        EXPECT_NE(type.find(font), std::string::npos) << font;
}

}  // namespace
}  // namespace scenes

namespace scenes {
namespace {

using test::SideViewRig;

// Moves nothing: records what it was asked and answers as it is told.
struct FakeSaveTransfer : clients::ISaveTransfer {
    int exports = 0, imports = 0;
    std::string exportAnswer;
    // Keeps the view's callback instead of calling it inside Import, so a test chooses when the
    // refusal arrives, as it might after a player has picked a file.
    std::function<void(const std::string&)> refused;
    std::string Export() override {
        ++exports;
        return exportAnswer;
    }
    void Import(std::function<void(const std::string&)> r) override {
        ++imports;
        refused = std::move(r);
    }
};

// The transfer comes first because its address is handed to the view while the harness is being
// constructed, and the view may use it until the harness is gone.
struct SettingsTransferTest : ::testing::Test {
    FakeSaveTransfer transfer;
    SettingsView view;
    game::TapNotice* notice = nullptr;
    SideViewRig rig{[this](engine::GameObject* canvas) {
        view = BuildSettingsView(canvas, &transfer);
        notice = BuildTapNotice(canvas);
        view.handler->notice = notice;
        return view.group;
    }};
    testsupport::Harness h{1, test::kViewScene};
};

TEST_F(SettingsViewTest, WithoutASaveTransferTheViewOffersNone) {
    h.Frame();
    EXPECT_EQ(view.exportSave, nullptr);
    EXPECT_EQ(view.importSave, nullptr);
    // The button must be absent from the scene altogether, not just hidden, when the view is built
    // without a transfer.
    EXPECT_EQ(h.scene().Find("Canvas/Settings/ExportSave"), nullptr);
    EXPECT_FALSE(SideViewRig::Drawn(h, "Export save"));
}

TEST_F(SettingsTransferTest, ExportAndImportAreOfferedAndWhatTheyCannotDoIsSaid) {
    h.Frame();
    ASSERT_NE(view.exportSave, nullptr);
    ASSERT_NE(view.importSave, nullptr);
    EXPECT_TRUE(SideViewRig::Drawn(h, "Export save"));
    EXPECT_TRUE(SideViewRig::Drawn(h, "Import save"));

    h.Tap(view.exportSave->gameObject());
    EXPECT_EQ(transfer.exports, 1);
    EXPECT_EQ(notice->line(), "") << "a save handed out says nothing";
    transfer.exportAnswer = "Nothing is saved yet";
    h.Tap(view.exportSave->gameObject());
    EXPECT_EQ(transfer.exports, 2);
    EXPECT_EQ(notice->line(), "Nothing is saved yet");

    h.Tap(view.importSave->gameObject());
    EXPECT_EQ(transfer.imports, 1);
    // The export count is unchanged, so the import tap reached its own button and not its
    // neighbour.
    EXPECT_EQ(transfer.exports, 2);
    // Calling an empty std::function throws, so the test stops here if the view passed no
    // callback.
    ASSERT_TRUE(transfer.refused);
    transfer.refused("Not a save this game can read (too short); your save is kept");
    EXPECT_EQ(notice->line(), "Not a save this game can read (too short); your save is kept");
}

// The save's buttons sit between the artists' links and the credits, overlapping neither, and the
// credits still show whole.
TEST_F(SettingsTransferTest, TheSaveButtonsFitBetweenTheLinksAndTheCredits) {
    h.Frame();
    // Records a failure for a missing part and returns an empty rectangle, so the remaining checks
    // still run and the failure names the path that was wrong.
    auto rect = [&](const std::string& path) {
        const engine::GameObject* o = h.scene().Find("Canvas/Settings/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o ? const_cast<engine::GameObject*>(o)->rectTransform()->canvasRect() : engine::Rect{};
    };
    const engine::Rect exportSave = rect("ExportSave"), importSave = rect("ImportSave");
    const engine::Rect credits = rect("Credits"), artists = rect("SoundArtistCaption");
    for (const engine::Rect& button : {exportSave, importSave}) {
        EXPECT_FALSE(button.Overlaps(credits));
        EXPECT_FALSE(button.Overlaps(artists));
    }
    EXPECT_FALSE(exportSave.Overlaps(importSave));
    for (const char* text : {kPictureCredits, kTypeCredits, kSoundCredits})
        EXPECT_TRUE(SideViewRig::Drawn(h, text)) << text;
}

}  // namespace
}  // namespace scenes
