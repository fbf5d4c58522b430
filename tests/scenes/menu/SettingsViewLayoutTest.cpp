#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveFile.h"
#include "game/menu_scene/CreditsHandler.h"
#include "game/services/AudioHandler.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/menu/SettingsViewLayout.h"
#include "scenes/menu/SideViewRig.h"

namespace scenes {
namespace {

using test::SideViewRig;

struct SettingsViewTest : ::testing::Test {
    SettingsView view;
    SideViewRig rig{[this](engine::GameObject* canvas) {
        view = BuildSettingsView(canvas);
        return view.group;
    }};
    testsupport::Harness h{1, test::kViewScene};

    // The profile as the save file has it now.
    game::PlayerData Saved() const {
        game::PlayerData data;
        EXPECT_TRUE(game::SaveFile::Read(game::PlayerPreferences::SavePath(), data).ok());
        return data;
    }
    const engine::Sprite* Box(engine::Button* row) const {
        return row->gameObject()->Find("Box")->GetComponent<engine::Image>()->sprite;
    }
    static const engine::Sprite* Ticked() { return engine::Resources::LoadSprite("UI/BoxTicked"); }
    static const engine::Sprite* Unticked() { return engine::Resources::LoadSprite("UI/BoxUnticked"); }
};

TEST_F(SettingsViewTest, TheSwitchesStartAsTheProfileHasThem) {
    SideViewRig::profile().soundFX = false;
    h.Frame();
    EXPECT_EQ(Box(view.music), Ticked());
    EXPECT_EQ(Box(view.effects), Unticked());
    EXPECT_NE(Ticked(), Unticked());
}

TEST_F(SettingsViewTest, MusicTappedTwiceIsBackAsItWasAndSavedEachTime) {
    h.Frame();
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
    EXPECT_EQ(game::AudioHandler::instance->sound, view.handler->musicOn);
}

TEST_F(SettingsViewTest, EffectsTappedTwiceIsBackAsItWasAndSavedEachTime) {
    h.Frame();
    h.Tap(view.effects->gameObject());
    EXPECT_EQ(Box(view.effects), Unticked());
    EXPECT_FALSE(Saved().soundFX);
    EXPECT_TRUE(Saved().soundMusic) << "the other switch is left alone";
    h.ClearPlayedClips();
    game::AudioHandler::instance->PlaySound(game::E_SoundType::Flag);
    EXPECT_TRUE(h.playedClips().empty());
    h.Tap(view.effects->gameObject());
    EXPECT_EQ(Box(view.effects), Ticked());
    EXPECT_TRUE(Saved().soundFX);
    EXPECT_TRUE(game::AudioHandler::instance->fx);
}

TEST_F(SettingsViewTest, EachLinkButtonOpensItsAddressFromTheSettings) {
    h.Frame();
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
        EXPECT_EQ(address.rfind("https://", 0), 0u) << l.link;
        expected.push_back(address);
        h.Tap(h.scene().Find("Canvas/Settings/" + std::string(l.button)));
    }
    EXPECT_EQ(h.platform().openedUrls(), expected);
}

TEST_F(SettingsViewTest, TheCreditsNameTheIconAuthorsTheirLicenceAndTheFonts) {
    h.Frame();
    for (const char* text : {kPictureCredits, kTypeCredits, kSoundCredits})
        EXPECT_TRUE(SideViewRig::Drawn(h, text)) << text;
    const std::string pictures = kPictureCredits, type = kTypeCredits;
    for (const char* who : {"Game Icons", "Lorc", "Delapouite", "game-icons.net", "CC BY 3.0"})
        EXPECT_NE(pictures.find(who), std::string::npos) << who;
    for (const char* font : {"EB Garamond", "Cardo", "Gotico-Antiqua", "DejaVu"})
        EXPECT_NE(type.find(font), std::string::npos) << font;
}

TEST_F(SettingsViewTest, TheBackButtonIsWithinReach) {
    int backs = 0;
    view.back->AddListener([&] { ++backs; });
    h.Frame();
    h.Tap(view.back->gameObject());
    EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace scenes
