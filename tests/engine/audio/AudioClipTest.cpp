#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <future>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

using engine::AudioClip;

TEST(AudioClip, ComesBeforeItsSamplesAndWaitsForThemWhenAsked) {
    std::promise<AudioClip::Samples> made;
    const AudioClip clip("theme", made.get_future().share());
    EXPECT_EQ(clip.name(), "theme");
    EXPECT_FALSE(clip.ready());
    std::thread maker([&made] { made.set_value(AudioClip::Samples(AudioClip::kSampleRate / 2, 8192)); });
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);  // waits for the maker
    maker.join();
    EXPECT_TRUE(clip.ready());
    EXPECT_EQ(clip.samples()[0], 8192);

    const AudioClip plain("tick", std::vector<float>{0.1f, 0.2f});
    EXPECT_TRUE(plain.ready());
    EXPECT_EQ(plain.samples().size(), 2u);
}

// Only samples made on another thread are "being made": asking would wait for that thread. Samples
// made where they are first asked for, or there from the start, are not.
TEST(AudioClip, IsBeingMadeOnlyWhileAnotherThreadMakesItsSamples) {
    std::promise<AudioClip::Samples> made;
    const AudioClip coming("theme", made.get_future().share());
    EXPECT_TRUE(coming.beingMade());
    made.set_value(AudioClip::Samples(10, 1));
    EXPECT_FALSE(coming.beingMade());

    bool makerRan = false;
    const AudioClip deferred("tick", std::async(std::launch::deferred, [&makerRan] {
                                         makerRan = true;
                                         return AudioClip::Samples(4, 2);
                                     }).share());
    EXPECT_FALSE(deferred.beingMade());
    EXPECT_FALSE(makerRan) << "asking whether it is being made does not make it";
    EXPECT_EQ(deferred.samples().size(), 4u);
    EXPECT_TRUE(makerRan);

    const AudioClip plain("blip", std::vector<float>{0.1f});
    EXPECT_FALSE(plain.beingMade());
}

// Floats (full scale at +-1) become 16-bit samples rounded to the nearest step; louder ones are
// held at full scale, and what is not a number is silence.
TEST(AudioClip, FloatSamplesAreRoundedToSixteenBitsAndHeldWithinFullScale) {
    const struct {
        float in;
        std::int16_t out;
    } cases[] = {{0.f, 0},        {1.f, 32767},       {-1.f, -32767},      {0.5f, 16384},
                 {-0.5f, -16384}, {1.f / 32767.f, 1}, {0.4f / 32767.f, 0}, {0.6f / 32767.f, 1},
                 {1.7f, 32767},   {-3.f, -32767},     {std::nanf(""), 0}};
    for (const auto& c : cases) {
        const AudioClip clip("one", std::vector<float>{c.in});
        ASSERT_EQ(clip.samples().size(), 1u);
        EXPECT_EQ(clip.samples()[0], c.out) << c.in;
    }
}

}  // namespace
