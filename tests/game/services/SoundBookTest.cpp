#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "game/services/AudioHandler.h"
#include "game/services/SoundBook.h"
#include "support/Harness.h"

namespace {

using engine::AudioClip;

// As a share of full scale.
float rms(const AudioClip::Samples& s) {
    double sum = 0;
    for (const std::int16_t x : s) sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size()))) / AudioClip::kFullScale;
}

TEST(SoundBookTest, EveryClipIsAudibleFiniteAndWithinFullScale) {
    const auto& clips = game::SoundBook::Shared().clips();
    ASSERT_FALSE(clips.empty());
    for (const auto& c : clips) {
        const auto& s = c->samples();
        ASSERT_FALSE(s.empty()) << c->name();
        // A sample held at full scale was louder than full scale (or not a number) when made.
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](std::int16_t x) {
            return std::abs(x) < AudioClip::kFullScale;
        })) << c->name();
        EXPECT_GT(rms(s), 0.03f) << c->name();
    }
}

// The shared book's clips are there at once, their samples as each recipe is done on a helper
// thread: the same samples as a book made on one thread.
TEST(SoundBookTest, TheSharedBookMadeBySeveralThreadsIsTheOneMadeByOne) {
    game::SoundBook::StartBuilding();
    // The menu need not wait for sounds made on helper threads: they come behind it.
    EXPECT_FLOAT_EQ(game::SoundBook::MenuStartProgress(), 1.f);
    const auto& shared = game::SoundBook::Shared().clips();
    const game::SoundBook alone;
    ASSERT_EQ(shared.size(), alone.clips().size());
    for (std::size_t i = 0; i < shared.size(); ++i) {
        EXPECT_EQ(shared[i]->name(), alone.clips()[i]->name());
        EXPECT_EQ(shared[i]->samples(), alone.clips()[i]->samples()) << shared[i]->name();
        EXPECT_TRUE(shared[i]->ready());
    }
    EXPECT_FLOAT_EQ(game::SoundBook::BuildProgress(), 1.f);
    EXPECT_FLOAT_EQ(game::SoundBook::MenuProgress(), 1.f);
}

// Without helper threads the shared book is made on the calling thread: each progress call makes
// one more clip (the menu's first when the menu asks), and a clip played before its turn is made
// where it is played; the samples are those of a book made in one go.
TEST(SoundBookTest, WithoutHelperThreadsEachProgressCallMakesOneClip) {
    game::SoundBook::StartBuilding(false);
    const auto& shared = game::SoundBook::Shared().clips();
    const std::vector<game::SoundBook::Recipe> recipes = game::SoundBook::Recipes();
    const auto menuClips = static_cast<std::size_t>(
        std::count_if(recipes.begin(), recipes.end(), [](const auto& r) { return r.menu; }));
    ASSERT_GT(menuClips, 1u);
    ASSERT_LT(menuClips, recipes.size());
    const float first = game::SoundBook::MenuProgress();
    if (first == 1.f) GTEST_SKIP() << "the shared book was built on helper threads earlier in this process";
    const game::SoundBook alone;

    // A clip of the visit, played before any progress call reached it, is there at once.
    const engine::AudioClip* early = nullptr;
    for (std::size_t i = 0; i < recipes.size(); ++i)
        if (!recipes[i].menu) early = shared[i].get();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->samples(), alone.Find(early->name())->samples());

    // The menu's clips, one per call (what the menu waits for made here is the same), then the rest,
    // one per call.
    const float second = game::SoundBook::MenuStartProgress();
    ASSERT_GT(second, first);
    std::size_t calls = 2;
    for (float p = second, before = first; p < 1.f; before = p, p = game::SoundBook::MenuProgress(), ++calls)
        ASSERT_GT(p, before) << "call " << calls;
    EXPECT_EQ(calls, menuClips);
    float before = game::SoundBook::BuildProgress();
    calls = 1;
    while (before < 1.f) {
        const float p = game::SoundBook::BuildProgress();
        ASSERT_GT(p, before) << "call " << calls;
        before = p;
        ++calls;
        ASSERT_LE(calls, recipes.size());
    }
    EXPECT_EQ(calls + menuClips, recipes.size());
    for (std::size_t i = 0; i < shared.size(); ++i) {
        EXPECT_TRUE(shared[i]->ready()) << shared[i]->name();
        EXPECT_EQ(shared[i]->samples(), alone.clips()[i]->samples()) << shared[i]->name();
    }
}

TEST(SoundBookTest, NoTwoClipsAreTheSame) {
    const auto& clips = game::SoundBook::Shared().clips();
    // Starting j at i + 1 compares each pair once and no clip with itself.
    for (std::size_t i = 0; i < clips.size(); ++i)
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            EXPECT_NE(clips[i]->name(), clips[j]->name());
            EXPECT_NE(clips[i]->samples(), clips[j]->samples())
                << clips[i]->name() << " and " << clips[j]->name();
        }
}

TEST(SoundBookTest, MusicLoopsLastEightToSixteenSecondsAndJoinWithoutAClick) {
    const auto& synth = game::SoundBook::Shared();
    for (const char* name : {"themeMusic", "gameMusic", "battleMusic0", "battleMusic1"}) {
        const AudioClip* c = synth.Find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_GE(c->length(), 8.f) << name;
        EXPECT_LE(c->length(), 16.f) << name;
        // The step from the last sample back to the first is no bigger than steps inside the clip.
        const auto& s = c->samples();
        int biggest = 0;
        for (std::size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), biggest) << name;
    }
}

TEST(SoundBookTest, FillsEveryClipOfTheAudioServiceWithEnoughVariants) {
    testsupport::Harness h;
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<game::AudioHandler>();
    // No frame has run, so what the fields hold comes from this call and not from the service's
    // start.
    game::SoundBook::Shared().AssignTo(*audio);
    for (const AudioClip* c :
         {audio->themeMusic, audio->gameMusic, audio->tileClicked, audio->pageTurn, audio->battleWon,
          audio->battleLost, audio->enemyReveal, audio->chestOpen, audio->weaponReward, audio->weaponUpgrade,
          audio->spellReward, audio->rewardMap, audio->heal, audio->summon, audio->shuffle, audio->annihilate,
          audio->flag, audio->skull, audio->levelUp})
        EXPECT_NE(c, nullptr);
    EXPECT_GE(audio->battleMusicListLength, 2);
    EXPECT_GE(audio->playerHitListLength, 3);
    EXPECT_GE(audio->enemyHitListLength, 3);
    EXPECT_GE(audio->footstepsListLength, 3);
    // The stored length must match the list without a separate CountLists call, because picks made
    // from a wrong length could miss variants or run past the end.
    EXPECT_EQ(audio->footstepsListLength, static_cast<int>(audio->footsteps.size()));
}

}  // namespace
