/*
 * Checks the audio service, which plays music on sources 0 and 1, crossfading between them, and
 * effects on sources 2 to 5 in turn. The rig fills the service with named clips, sets the
 * profile's switches and runs one frame to start it. Tests then request themes, effects, mutes and
 * switches, advance simulated time, and read back which clip each source holds, its volume and
 * whether it plays. Random picks are scripted through the harness, so each expected variant is
 * known in advance. The service is reached through a static instance, which the free helper
 * functions use and which is empty again once a rig is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/PlayerPreferences.h"
#include "game/services/AudioHandler.h"
#include "support/Harness.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using game::AudioHandler;
using game::E_SoundType;
using game::E_ThemeMusic;
using game::PlayerPreferences;

// Named stand-in clips: a test reads which one a source holds by its name.
class Clips {
  public:
    // Makes a new clip on each call, even for a name used before. The clips are held by
    // unique_ptr, so the returned addresses stay valid while the vector grows.
    const AudioClip* operator()(const std::string& name) {
        clips_.push_back(std::make_unique<AudioClip>(name, std::vector<float>(4410, 0.1f)));
        return clips_.back().get();
    }
    // Numbers the names from 0, so List("battle", 3) gives battle0 to battle2 and the digit in a
    // name equals the index a random pick must draw.
    std::vector<const AudioClip*> List(const std::string& name, int n) {
        std::vector<const AudioClip*> list;
        for (int i = 0; i < n; ++i) list.push_back((*this)(name + std::to_string(i)));
        return list;
    }

  private:
    std::vector<std::unique_ptr<AudioClip>> clips_;
};

// The profile and the audio service on their own objects, started by one frame.
struct AudioRig {
    explicit AudioRig(bool musicOn = true, bool fxOn = true) {
        prefs = GameObject::Create("Profile")->AddComponent<PlayerPreferences>();
        // The switches are set before the frame below, because the service decides at its start
        // whether to play the menu theme.
        prefs->soundMusic = musicOn;
        prefs->soundFX = fxOn;
        GameObject* o = GameObject::Create("Audio");
        for (int i = 0; i < AudioHandler::kSourceCount; ++i) o->AddComponent<AudioSource>();
        audio = o->AddComponent<AudioHandler>();
        AudioHandler& a = *audio;
        a.themeMusic = clip("menu");
        a.gameMusic = clip("visit");
        a.battleMusic = clip.List("battle", 3);
        a.tileClicked = clip("tileClicked");
        a.playerHit = clip.List("playerHit", 3);
        a.enemyHit = clip.List("enemyHit", 3);
        a.footsteps = clip.List("footsteps", 4);
        // Each entry pairs the address of a clip field with a name, so one loop can fill them all.
        // The names equal the field names, which lets a failed check point at the field concerned.
        for (auto [field, name] : std::initializer_list<std::pair<const AudioClip**, const char*>>{
                 {&a.pageTurn, "pageTurn"},
                 {&a.battleWon, "battleWon"},
                 {&a.battleLost, "battleLost"},
                 {&a.enemyReveal, "enemyReveal"},
                 {&a.chestOpen, "chestOpen"},
                 {&a.weaponReward, "weaponReward"},
                 {&a.weaponUpgrade, "weaponUpgrade"},
                 {&a.spellReward, "spellReward"},
                 {&a.rewardMap, "rewardMap"},
                 {&a.heal, "heal"},
                 {&a.summon, "summon"},
                 {&a.shuffle, "shuffle"},
                 {&a.annihilate, "annihilate"},
                 {&a.flag, "flag"},
                 {&a.skull, "skull"},
                 {&a.levelUp, "levelUp"}})
            *field = clip(name);
        a.CountLists();
        h.Frame();
    }
    // A bad index throws through at() rather than reading past the list.
    AudioSource& source(int i) const { return *audio->audioSources.at(i); }
    // Gives an empty string when the source holds no clip, so a check against "" means that
    // nothing was ever put on it.
    std::string clipOn(int i) const { return source(i).clip ? source(i).clip->name() : ""; }
    // What the save file holds now, read into the live profile.
    void Reload() const { prefs->LoadData(); }

    Clips clip;  // outlives the engine's objects
    testsupport::Harness h;
    PlayerPreferences* prefs = nullptr;
    AudioHandler* audio = nullptr;
};

TEST(AudioHandlerTest, StartsTheMenuThemeOnSourceZeroWhenMusicIsOn) {
    // A fresh rig per setting, since the switch matters at the start; the previous rig and its
    // service are gone by the next pass.
    for (bool on : {true, false}) {
        AudioRig rig(on);
        ASSERT_EQ(rig.audio->audioSources.size(), 6u);
        // Only the two music sources loop; a looping effect would never end.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(rig.source(i).loop, i < 2) << i;
        EXPECT_EQ(rig.source(0).isPlaying(), on);
        EXPECT_FALSE(rig.source(1).isPlaying());
        if (on) {
            EXPECT_EQ(rig.clipOn(0), "menu");
            EXPECT_EQ(rig.source(0).volume(), 1.f);
        }
        // The counter holds the index of the next effect source, so the first effect goes to
        // source 3 and not to 2.
        EXPECT_EQ(rig.audio->counter, 3);
        EXPECT_EQ(rig.audio->currentASPlaying, 0);
    }
}

TEST(AudioHandlerTest, EachEffectPlaysItsClipOnTheNextEffectSourceInTurn) {
    struct Case {
        E_SoundType type;
        const char* clip;
    };
    // PlayerHit, EnemyHit and Footstep choose among variants and use up the scripted picks 2, 1
    // and 3 in that order. Moving one of these rows past another means reordering the script as
    // well.
    const Case cases[] = {
        {E_SoundType::TileClicked, "tileClicked"},
        {E_SoundType::PlayerHit, "playerHit2"},
        {E_SoundType::EnemyHit, "enemyHit1"},
        {E_SoundType::PageTurn, "pageTurn"},
        {E_SoundType::Footstep, "footsteps3"},
        {E_SoundType::Victory, "battleWon"},
        {E_SoundType::Loose, "battleLost"},
        {E_SoundType::EnemyReveal, "enemyReveal"},
        {E_SoundType::ChestOpen, "chestOpen"},
        {E_SoundType::RewardSpell, "spellReward"},
        {E_SoundType::RewardWeaponNew, "weaponReward"},
        {E_SoundType::RewardWeaponUpgrade, "weaponUpgrade"},
        {E_SoundType::SpellHeal, "heal"},
        {E_SoundType::SpellSummon, "summon"},
        {E_SoundType::SpellShuffle, "shuffle"},
        {E_SoundType::SpellAnnihilate, "annihilate"},
        {E_SoundType::Flag, "flag"},
        {E_SoundType::Skull, "skull"},
        {E_SoundType::LevelUp, "levelUp"},
        {E_SoundType::RewardMap, "rewardMap"},
    };
    AudioRig rig;
    rig.h.ScriptInts({2, 1, 3});  // the three variant picks, in order
    // First effect after creation on source 3, then 4, 5, 2, 3 ...
    int expected = 3;
    for (const Case& c : cases) {
        // Turned down first, so that the full volume checked below can only come from PlaySound.
        rig.source(expected).SetVolume(0.2f);
        rig.h.ClearPlayedClips();
        rig.audio->PlaySound(c.type);
        EXPECT_EQ(rig.clipOn(expected), c.clip) << static_cast<int>(c.type);
        EXPECT_EQ(rig.h.playedClips(), std::vector<std::string>{c.clip}) << static_cast<int>(c.type);
        EXPECT_EQ(rig.source(expected).volume(), 1.f) << static_cast<int>(c.type);
        EXPECT_TRUE(rig.source(expected).isPlaying()) << static_cast<int>(c.type);
        // The turn runs 3, 4, 5, 2, 3 and so on: after 5 it wraps to 2, which keeps it off the
        // music sources 0 and 1.
        expected = expected == 5 ? 2 : expected + 1;
        EXPECT_EQ(rig.audio->counter, expected);
    }
    // Nothing left over means every scripted variant pick was drawn.
    EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0);
    EXPECT_EQ(rig.clipOn(0), "menu");  // the music sources are never effect sources
    EXPECT_EQ(rig.clipOn(1), "");
}

TEST(AudioHandlerTest, WithEffectsOffNothingPlaysAndTheTurnDoesNotMove) {
    AudioRig rig(true, false);
    rig.h.ClearPlayedClips();
    // Covers effects with a single clip as well as PlayerHit, which has several variants.
    for (E_SoundType t : {E_SoundType::TileClicked, E_SoundType::PlayerHit, E_SoundType::LevelUp})
        rig.audio->PlaySound(t);
    EXPECT_TRUE(rig.h.playedClips().empty());
    EXPECT_EQ(rig.audio->counter, 3);
    EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0);
    for (int i = 2; i < 6; ++i) EXPECT_FALSE(rig.source(i).isPlaying()) << i;
}

TEST(AudioHandlerTest, EverySwitchIsInTheSaveFileWhenItReturns) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing and receive the
        // service as an argument.
        void (*change)(AudioHandler&);
        bool music, fx;  // the switches afterwards, starting from both on
    };
    const Case cases[] = {
        {"ChangeSound", [](AudioHandler& a) { a.ChangeSound(); }, false, true},
        {"ChangeFX", [](AudioHandler& a) { a.ChangeFX(); }, true, false},
        {"SetSound(false)", [](AudioHandler& a) { a.SetSound(false); }, false, true},
        {"SetFX(false)", [](AudioHandler& a) { a.SetFX(false); }, true, false},
        {"SetSound(true)", [](AudioHandler& a) { a.SetSound(true); }, true, true},
        {"ChangeSound twice", [](AudioHandler& a) { a.ChangeSound(), a.ChangeSound(); }, true, true},
    };
    for (const Case& c : cases) {
        AudioRig rig;
        c.change(*rig.audio);
        EXPECT_EQ(rig.audio->sound, c.music) << c.what;
        EXPECT_EQ(rig.audio->fx, c.fx) << c.what;
        // After ChangeSound, for example, the music switch is off; memory is set to on here, and
        // the reload must bring back off. Without a save in the service, the wrong value would
        // survive or an older one would return.
        rig.prefs->soundMusic = !c.music;  // only the file can put the right values back
        rig.prefs->soundFX = !c.fx;
        rig.Reload();
        EXPECT_EQ(rig.prefs->soundMusic, c.music) << c.what;
        EXPECT_EQ(rig.prefs->soundFX, c.fx) << c.what;
        // The reload touches only the profile, so this shows that the switch also acted on the
        // sound itself.
        EXPECT_EQ(rig.source(0).isPlaying(), c.music) << c.what;
    }
}

TEST(AudioHandlerTest, ACrossfadeEndsWithTheOtherSourceAloneAtFullVolume) {
    AudioRig rig;
    rig.audio->PlayMusic(E_ThemeMusic::Game);
    EXPECT_EQ(rig.clipOn(1), "visit");
    EXPECT_TRUE(rig.source(1).isPlaying());
    EXPECT_EQ(rig.audio->currentASPlaying, 1);
    // The fade takes about a second, so both sources should be near one half here.
    rig.h.Advance(0.5f);
    // Half way: the two volumes still add up to one.
    EXPECT_GT(rig.source(1).volume(), 0.3f);
    EXPECT_LT(rig.source(1).volume(), 0.7f);
    EXPECT_NEAR(rig.source(0).volume() + rig.source(1).volume(), 1.f, 1e-4);
    // Now 1.1 s in, just past the end of the fade, so the volumes must be exactly 1 and 0.
    rig.h.Advance(0.6f);
    EXPECT_EQ(rig.source(1).volume(), 1.f);
    EXPECT_EQ(rig.source(0).volume(), 0.f);
    EXPECT_FALSE(rig.source(0).isPlaying());

    // The same theme again restarts it on the other source with a full fade.
    rig.h.ClearPlayedClips();
    // Source 1 holds the theme, so the repeat goes to source 0. The service does not skip a
    // request for the theme already playing.
    rig.audio->PlayMusic(E_ThemeMusic::Game);
    EXPECT_EQ(rig.h.playedClips(), std::vector<std::string>{"visit"});
    rig.h.Advance(1.1f);
    EXPECT_EQ(rig.audio->currentASPlaying, 0);
    EXPECT_TRUE(rig.source(0).isPlaying());
    EXPECT_EQ(rig.source(0).volume(), 1.f);
    EXPECT_FALSE(rig.source(1).isPlaying());
}

TEST(AudioHandlerTest, ANewCrossfadeTakesOverFromARunningOneAndNeverEndsInSilence) {
    struct Case {
        const char* what;
        // One more request is made than there are gaps. With {0.2f, 0.1f} the requests are Game,
        // Battle and Game, so "visit" must be the last clip.
        std::vector<float> gaps;  // seconds between the requests Game, Battle, Game, ...
        const char* last;
    };
    const Case cases[] = {
        {"two in one frame", {0}, "battle1"},
        {"a third of a second apart", {0.3f}, "battle1"},
        {"just under a second apart", {0.95f}, "battle1"},
        {"three in a row", {0.2f, 0.1f}, "visit"},
        {"three in one frame", {0, 0}, "visit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioRig rig;
        // No case contains more than one Battle request, so a single pick is enough and battle1 is
        // the expected clip.
        rig.h.ScriptInts({1});
        // How loud the music is: the sum of what the playing sources give.
        auto audible = [&] {
            // A stopped source gives no sound whatever its volume says, so only playing ones are
            // added. A plain crossfade keeps this sum near 1; the limit of 0.3 tolerates a dip
            // when one fade takes over from another.
            float v = 0;
            for (int i = 0; i < 2; ++i)
                if (rig.source(i).isPlaying()) v += rig.source(i).volume();
            return v;
        };
        rig.audio->PlayMusic(E_ThemeMusic::Game);
        for (std::size_t i = 0; i < c.gaps.size(); ++i) {
            // Counts at 60 frames a second: a gap of 0.2 s is 12 frames, while a gap of 0 runs
            // none and puts both requests into the same frame.
            for (int frames = 0; frames < static_cast<int>(c.gaps[i] * 60); ++frames) {
                rig.h.Frame();
                EXPECT_GT(audible(), 0.3f) << "after request " << i + 1;
            }
            rig.audio->PlayMusic(i % 2 == 0 ? E_ThemeMusic::Battle : E_ThemeMusic::Game);
        }
        // 90 frames are 1.5 s, longer than a whole fade, so the last one has finished when the end
        // state is checked. The assertion stops at the first silent frame instead of repeating the
        // failure.
        for (int frames = 0; frames < 90; ++frames) {
            rig.h.Frame();
            ASSERT_GT(audible(), 0.3f) << "frame " << frames << " after the last request";
        }
        // Which source ends up playing depends on the number of requests, so it is asked of the
        // service.
        const int on = rig.audio->currentASPlaying;
        EXPECT_EQ(rig.clipOn(on), c.last);
        EXPECT_TRUE(rig.source(on).isPlaying());
        EXPECT_EQ(rig.source(on).volume(), 1.f);
        EXPECT_FALSE(rig.source(1 - on).isPlaying());
    }
}

TEST(AudioHandlerTest, SwitchingMusicBackOnMidCrossfadeKeepsTheMenuTheme) {
    AudioRig rig;
    rig.audio->PlayMusic(E_ThemeMusic::Game);
    rig.h.Advance(0.3f);
    rig.audio->SetSound(false);
    rig.audio->SetSound(true);
    // Runs well past the end of the interrupted fade. Were that fade still active, it would go on
    // lowering source 0 and finally stop it.
    rig.h.Advance(1.5f);
    EXPECT_EQ(rig.clipOn(0), "menu");
    EXPECT_TRUE(rig.source(0).isPlaying());
    EXPECT_EQ(rig.source(0).volume(), 1.f);
}

TEST(AudioHandlerTest, ThemesPickTheirClipsAndEachBattleRequestDrawsAgain) {
    struct Case {
        E_ThemeMusic theme;
        int draw;  // scripted battle pick, -1: none drawn
        const char* clip;
    };
    const Case cases[] = {
        {E_ThemeMusic::Battle, 2, "battle2"}, {E_ThemeMusic::Battle, 0, "battle0"},
        {E_ThemeMusic::Menu, -1, "menu"},     {E_ThemeMusic::Game, -1, "visit"},
        {E_ThemeMusic::Battle, 1, "battle1"},
    };
    AudioRig rig;
    // The menu theme starts on source 0, so the first request lands on source 1 and each later one
    // on the other source.
    int on = 1;
    for (const Case& c : cases) {
        if (c.draw >= 0) rig.h.ScriptInts({c.draw});
        rig.audio->PlayMusic(c.theme);
        EXPECT_EQ(rig.clipOn(on), c.clip) << c.clip;
        EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0) << c.clip;
        // Lets the fade finish, so each request starts from a single playing source.
        rig.h.Advance(1.1f);
        on = 1 - on;
    }
}

TEST(AudioHandlerTest, WithMusicOffThemesAndMutesAreIgnoredAndSwitchingOnPlaysTheMenu) {
    AudioRig rig(false);
    rig.audio->PlayMusic(E_ThemeMusic::Battle);
    // Asks for three seconds of silence. The volume is checked about 0.6 s later, so a remembered
    // mute would still be in force then.
    rig.audio->MuteMusicForTime(3);
    rig.h.Advance(0.5f);
    EXPECT_FALSE(rig.source(0).isPlaying());
    EXPECT_FALSE(rig.source(1).isPlaying());
    EXPECT_EQ(rig.audio->currentASPlaying, 0);
    EXPECT_EQ(engine::Random::scriptedIntsLeft(), 0);

    rig.audio->ChangeSound();
    EXPECT_TRUE(rig.source(0).isPlaying());
    EXPECT_EQ(rig.clipOn(0), "menu");
    EXPECT_EQ(rig.source(0).volume(), 1.f);
    rig.h.Advance(0.1f);
    EXPECT_EQ(rig.source(0).volume(), 1.f);  // no mute was remembered
}

TEST(AudioHandlerTest, SwitchingMusicOffMidCrossfadeLeavesBothSourcesSilent) {
    AudioRig rig;
    rig.audio->PlayMusic(E_ThemeMusic::Game);
    rig.h.Advance(0.4f);
    rig.audio->SetSound(false);
    EXPECT_FALSE(rig.source(0).isPlaying());
    EXPECT_FALSE(rig.source(1).isPlaying());
    // Passes the moment the fade would have ended, to show that it does not start either source
    // again.
    rig.h.Advance(1);
    EXPECT_FALSE(rig.source(0).isPlaying());
    EXPECT_FALSE(rig.source(1).isPlaying());
}

TEST(AudioHandlerTest, ATemporaryMuteSilencesBothMusicSourcesThenRampsBack) {
    AudioRig rig;
    rig.audio->MuteMusicForTime(2);
    EXPECT_EQ(rig.source(0).volume(), 0.f);
    EXPECT_EQ(rig.source(1).volume(), 0.f);
    rig.h.Advance(1.9f);
    EXPECT_EQ(rig.source(0).volume(), 0.f);
    // About 0.05 s after the mute ended, the volume is near 5 * 0.05 = 0.25, clearly between
    // silence and full.
    rig.h.Advance(0.15f);
    // Ramping: five times the frame time per frame, about 0.2 s to full.
    EXPECT_GT(rig.source(0).volume(), 0.f);
    EXPECT_LT(rig.source(0).volume(), 1.f);
    rig.h.Advance(0.2f);
    EXPECT_EQ(rig.source(0).volume(), 1.f);
    // Source 1 returns to full as well although it plays nothing, because the mute acts on both
    // music sources.
    EXPECT_EQ(rig.source(1).volume(), 1.f);
    EXPECT_TRUE(rig.source(0).isPlaying());

    // Unlike the timed mute, this pair works at once and without a ramp.
    rig.audio->MuteMusic();
    EXPECT_EQ(rig.source(0).volume(), 0.f);
    rig.audio->UnMuteMusic();
    EXPECT_EQ(rig.source(0).volume(), 1.f);
}

TEST(AudioHandlerTest, ASecondServiceDestroysItsOwnObjectAndPlaysNothing) {
    AudioRig rig;
    GameObject* copy = GameObject::Create("Audio copy");
    auto* second = copy->AddComponent<AudioHandler>();
    // Gives the copy a theme, so its silence cannot be put down to a missing clip.
    second->themeMusic = rig.audio->themeMusic;
    rig.h.ClearPlayedClips();
    rig.h.Frame();
    EXPECT_EQ(AudioHandler::instance, rig.audio);
    EXPECT_TRUE(rig.h.playedClips().empty());
    EXPECT_EQ(rig.h.scene().Find("Audio copy"), nullptr);

    // The first one lives on through scene changes.
    EXPECT_EQ(rig.audio->gameObject()->scene(), engine::SceneManager::persistentScene());
}

// The inner block ends the first rig before the second harness begins, which leaves no service for
// the last calls. The assertion on the instance guards that condition, without which the silence
// would prove nothing.
TEST(AudioHandlerTest, TheFreeHelpersPlayThroughTheServiceAndAreSilentWithoutIt) {
    {
        AudioRig rig;
        rig.h.ClearPlayedClips();
        game::PlaySound(E_SoundType::Flag);
        EXPECT_EQ(rig.h.playedClips(), std::vector<std::string>{"flag"});
        EXPECT_EQ(rig.clipOn(3), "flag");
        EXPECT_EQ(rig.audio->counter, 4);
        game::PlayMusic(E_ThemeMusic::Game);
        EXPECT_EQ(rig.clipOn(1), "visit");
        EXPECT_EQ(rig.audio->currentASPlaying, 1);

        // The service's own switches still rule.
        rig.audio->SetFX(false);
        rig.h.ClearPlayedClips();
        game::PlaySound(E_SoundType::Skull);
        EXPECT_TRUE(rig.h.playedClips().empty());
        // A refused effect does not use up a turn, so the counter stays at 4.
        EXPECT_EQ(rig.audio->counter, 4);
    }
    testsupport::Harness h;
    ASSERT_EQ(AudioHandler::instance, nullptr);
    game::PlaySound(E_SoundType::Victory);
    game::PlayMusic(E_ThemeMusic::Battle);
    h.Advance(1.1f);
    EXPECT_TRUE(h.playedClips().empty());
}

TEST(AudioHandlerTest, MissingSourcesAndEmptyListsNeitherCrashNorPlay) {
    testsupport::Harness h;
    GameObject* o = GameObject::Create("Audio");
    o->AddComponent<AudioSource>();  // one of the six
    auto* audio = o->AddComponent<AudioHandler>();
    h.Frame();
    // The list has six places even though the object carries one source, so the indices keep their
    // meaning.
    EXPECT_EQ(audio->audioSources.size(), 6u);
    audio->PlaySound(E_SoundType::PlayerHit);  // no variants
    audio->PlayMusic(E_ThemeMusic::Battle);    // no battle clips
    h.Advance(1.1f);
    EXPECT_TRUE(h.playedClips().empty());
    // The turn moves from 3 to 4 even though the effect had no clip and its source was missing.
    EXPECT_EQ(audio->counter, 4);
}

}  // namespace
