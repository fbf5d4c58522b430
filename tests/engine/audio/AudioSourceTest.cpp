/*
 * Drives two sources through playing, volume changes, looping and stopping, and compares what each
 * source reports with what the headless backend holds under its sourceId. Time moves only through
 * the harness.
 */
#include <gtest/gtest.h>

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

}  // namespace
