#include <gtest/gtest.h>

#include <future>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/Harness.h"

namespace {

TEST(AudioSourceTest, SourcesPlayStopAndEndThroughTheBackend) {
    testsupport::Harness h;
    const engine::AudioClip blip("Blip", std::vector<float>(4410, 0.f));  // 0.1 s
    const engine::AudioClip theme("Theme", std::vector<float>(441, 0.f));
    auto* music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    auto* effects = engine::GameObject::Create("Effects")->AddComponent<engine::AudioSource>();
    EXPECT_NE(music->sourceId(), effects->sourceId());

    music->clip = &theme;
    music->loop = true;
    // 1.5 is above the range, so the volume is held to 1, as checked below.
    music->SetVolume(1.5f);
    music->Play();
    effects->clip = &blip;
    effects->Play();
    EXPECT_EQ(music->volume(), 1.f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(effects->isPlaying());
    ASSERT_NE(h.platform().playing(music->sourceId()), nullptr);
    EXPECT_EQ(h.platform().playing(music->sourceId())->clip, "Theme");

    // 0.2 s is past the 0.1 s of Blip and far past the 0.01 s of Theme, so looping alone keeps
    // Theme going.
    h.Advance(0.2f);
    EXPECT_TRUE(music->isPlaying()) << "a looping clip goes on";
    EXPECT_FALSE(effects->isPlaying()) << "a single clip ends after its length";
    music->SetVolume(0.25f);
    EXPECT_EQ(h.platform().playing(music->sourceId())->volume, 0.25f);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(h.playedClips(), (std::vector<std::string>{"Theme", "Blip"}));
}

// A clip whose samples another thread is still making never holds up the frame that asks for it:
// a loop starts on the first frame its samples are there, at the volume set meanwhile; an effect
// asked for before then is not heard at all, even once it is made.
TEST(AudioSourceTest, AClipStillBeingMadeIsNotWaitedFor) {
    const struct {
        const char* what;
        bool loop;
        bool stoppedMeanwhile;
        bool playsOnceMade;
    } cases[] = {
        {"a loop starts once made", true, false, true},
        {"an effect asked for too early is skipped", false, false, false},
        {"a loop stopped before it was made stays silent", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::Harness h;
        std::promise<engine::AudioClip::Samples> made;
        const engine::AudioClip theme("Theme", made.get_future().share());
        const engine::AudioClip before("Before", std::vector<float>(44100, 0.f));
        auto* source = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
        source->loop = c.loop;
        source->clip = &before;
        source->Play();
        ASSERT_NE(h.platform().playing(source->sourceId()), nullptr);

        source->clip = &theme;
        source->Play();  // returns at once: the samples are not there
        EXPECT_EQ(h.platform().playing(source->sourceId()), nullptr) << "what played before stops";
        EXPECT_EQ(source->waitingForSamples(), c.loop);
        EXPECT_EQ(source->isPlaying(), c.loop);
        source->SetVolume(0.4f);
        h.Frames(3);
        EXPECT_EQ(h.platform().playing(source->sourceId()), nullptr);
        if (c.stoppedMeanwhile) source->Stop();

        made.set_value(engine::AudioClip::Samples(44100, 0));
        h.Frame();
        const auto* playing = h.platform().playing(source->sourceId());
        EXPECT_EQ(playing != nullptr, c.playsOnceMade);
        EXPECT_EQ(source->isPlaying(), c.playsOnceMade);
        EXPECT_FALSE(source->waitingForSamples());
        if (playing) {
            EXPECT_EQ(playing->clip, "Theme");
            EXPECT_FLOAT_EQ(playing->volume, 0.4f);
            EXPECT_TRUE(playing->loop);
        }
        EXPECT_EQ(h.playedClips(), (std::vector<std::string>{"Before", "Theme"}));
    }
}

// A loop waiting for its samples gives way to the next clip played: the late one does not cut in.
TEST(AudioSourceTest, ALoopWaitingForItsSamplesGivesWayToTheNextClip) {
    testsupport::Harness h;
    std::promise<engine::AudioClip::Samples> made;
    const engine::AudioClip late("Late", made.get_future().share());
    const engine::AudioClip ready("Ready", std::vector<float>(441, 0.f));
    auto* source = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    source->loop = true;
    source->clip = &late;
    source->Play();
    EXPECT_TRUE(source->waitingForSamples());
    source->clip = &ready;
    source->Play();
    EXPECT_FALSE(source->waitingForSamples());
    made.set_value(engine::AudioClip::Samples(441, 0));
    h.Frames(2);
    ASSERT_NE(h.platform().playing(source->sourceId()), nullptr);
    EXPECT_EQ(h.platform().playing(source->sourceId())->clip, "Ready");

    // Nor does it start when another clip is merely put in its place.
    std::promise<engine::AudioClip::Samples> madeToo;
    const engine::AudioClip lateToo("LateToo", madeToo.get_future().share());
    source->clip = &lateToo;
    source->Play();
    source->clip = &ready;
    madeToo.set_value(engine::AudioClip::Samples(441, 0));
    h.Frames(2);
    EXPECT_EQ(h.platform().playing(source->sourceId()), nullptr);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
