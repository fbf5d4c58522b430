#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SdlAudio.h"

namespace {

using platform::SdlAudio;
using Samples = std::vector<std::int16_t>;

SdlAudio::Voice voice(const Samples& s, float volume, bool loop, std::size_t at = 0) {
    return SdlAudio::Voice{s.data(), s.size(), at, volume, loop, true};
}

// The mix of the voices' own samples: each at its volume, added, held within 16 bits; loops go on
// from their first sample and other clips end after their last.
TEST(SdlAudioTest, VoicesAreMixedAtTheirVolumesAndHeldWithinSixteenBits) {
    const Samples ramp{1000, 2000, 3000, -4000};
    const Samples loud{30000, 30000, -30000, -30000, 30000, 30000};
    const Samples quiet{100, 100, 100, 100, 100, 100};
    const struct {
        const char* what;
        std::vector<SdlAudio::Voice> voices;
        Samples expected;
    } cases[] = {
        {"one voice at full volume is its own samples",
         {voice(ramp, 1, false)},
         {1000, 2000, 3000, -4000, 0, 0}},
        {"half the volume, half the sample", {voice(ramp, 0.5f, false)}, {500, 1000, 1500, -2000, 0, 0}},
        {"silent at volume 0", {voice(ramp, 0, false)}, {0, 0, 0, 0, 0, 0}},
        {"a loop starts again", {voice(ramp, 1, true)}, {1000, 2000, 3000, -4000, 1000, 2000}},
        {"a loop goes on from where it stood",
         {voice(ramp, 1, true, 3)},
         {-4000, 1000, 2000, 3000, -4000, 1000}},
        {"two voices add",
         {voice(ramp, 1, false), voice(quiet, 1, false)},
         {1100, 2100, 3100, -3900, 100, 100}},
        {"a sum too loud is held at full scale",
         {voice(loud, 1, false), voice(loud, 1, false)},
         {32767, 32767, -32768, -32768, 32767, 32767}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unordered_map<int, SdlAudio::Voice> voices;
        for (std::size_t i = 0; i < c.voices.size(); ++i) voices[static_cast<int>(i)] = c.voices[i];
        std::vector<std::int32_t> sum;
        Samples out(6, 777);
        SdlAudio::MixVoices(voices, sum, out.data(), out.size());
        EXPECT_EQ(out, c.expected);
    }
}

// A clip that does not loop stops playing after its last sample and adds nothing after; a loop
// keeps playing; a voice that was stopped adds nothing.
TEST(SdlAudioTest, AClipEndsAfterItsLastSampleAndAStoppedVoiceIsSilent) {
    const Samples ramp{1000, 2000, 3000};
    std::unordered_map<int, SdlAudio::Voice> voices{{1, voice(ramp, 1, false)}, {2, voice(ramp, 1, true)}};
    voices[3] = voice(ramp, 1, true);
    voices[3].playing = false;
    std::vector<std::int32_t> sum;
    Samples out(2);
    SdlAudio::MixVoices(voices, sum, out.data(), out.size());
    EXPECT_EQ(out, (Samples{2000, 4000}));
    EXPECT_TRUE(voices[1].playing);
    SdlAudio::MixVoices(voices, sum, out.data(), out.size());
    EXPECT_EQ(out, (Samples{6000, 1000}));
    EXPECT_FALSE(voices[1].playing) << "played to its end";
    EXPECT_TRUE(voices[2].playing);
    SdlAudio::MixVoices(voices, sum, out.data(), out.size());
    EXPECT_EQ(out, (Samples{2000, 3000}));
    EXPECT_FALSE(voices[3].playing);
}

}  // namespace
