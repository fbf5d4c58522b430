/*
 * Checks that a clip can be built before its samples exist: the name is available at once, while
 * asking for the length blocks until the promised samples arrive.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace {

using engine::AudioClip;

TEST(AudioClip, ComesBeforeItsSamplesAndWaitsForThemWhenAsked) {
    std::promise<std::vector<float>> made;
    const AudioClip clip("theme", made.get_future().share());
    EXPECT_EQ(clip.name(), "theme");
    EXPECT_FALSE(clip.ready());
    // Half of kSampleRate samples is what makes the expected length 0.5 s.
    std::thread maker([&made] { made.set_value(std::vector<float>(AudioClip::kSampleRate / 2, 0.25f)); });
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);  // waits for the maker
    maker.join();
    EXPECT_TRUE(clip.ready());
    EXPECT_FLOAT_EQ(clip.samples()[0], 0.25f);

    const AudioClip plain("tick", {0.1f, 0.2f});
    EXPECT_TRUE(plain.ready());
    EXPECT_EQ(plain.samples().size(), 2u);
}

}  // namespace
