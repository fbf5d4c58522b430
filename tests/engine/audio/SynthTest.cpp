/*
 * Checks sound synthesis by measuring the buffers it fills, not by comparing them with stored
 * audio. Sign changes stand in for pitch, the peak for loudness, and the largest step between
 * neighbouring samples for sharp edges. These measuring helpers take half-open ranges of sample
 * indices, which must lie inside the buffer. The synth adds its sounds to what a buffer already
 * holds, so a test first sizes a silent buffer and then mixes into it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace {

using engine::Synth;
using Buffer = Synth::Buffer;
using Wave = Synth::Wave;

constexpr int kRate = engine::AudioClip::kSampleRate;

// Zero counts as positive here, so silence gives no changes. A wave changes sign twice a cycle,
// which makes the count about twice the frequency times the seconds covered.
int sign_changes(const Buffer& b, int from, int to) {
    int n = 0;
    for (int i = from + 1; i < to; ++i)
        if ((b[i - 1] < 0) != (b[i] < 0)) ++n;
    return n;
}

float peak(const Buffer& b, int from, int to) {
    float m = 0;
    for (int i = from; i < to; ++i) m = std::max(m, std::fabs(b[i]));
    return m;
}

float biggest_step(const Buffer& b, int from, int to) {
    float m = 0;
    for (int i = from + 1; i < to; ++i) m = std::max(m, std::fabs(b[i] - b[i - 1]));
    return m;
}

// A held tone (no decay) of `hz` filling one second.
Buffer held_tone(Wave wave, float hz, float gain = 0.5f) {
    // The buffer's size sets how much can be heard; it starts silent because AddTone mixes into
    // it.
    Buffer b(kRate);
    Synth::Tone t;
    t.length = 1;
    t.freq = hz;
    t.wave = wave;
    t.gain = gain;
    Synth::AddTone(b, t);
    return b;
}

TEST(SynthTest, NoiseRepeatsPerSeedStaysInRangeAndNeverSticksAtZeroSeed) {
    Synth::Noise a(7), b(7), other(8), zero(0);
    bool differs = false, zeroVaries = false;
    // Kept for comparison: a generator stuck at zero would return this same value for all the
    // later draws.
    float firstOfZero = zero.Next();
    for (int i = 0; i < 10000; ++i) {
        const float x = a.Next();
        EXPECT_EQ(x, b.Next());
        EXPECT_GE(x, -1.f);
        EXPECT_LE(x, 1.f);
        differs |= x != other.Next();
        zeroVaries |= zero.Next() != firstOfZero;
        const float u = a.Uniform(2.f, 3.f);
        // The result is dropped, but the draw keeps b in step with a; without it the equality
        // check would fail in the next round.
        b.Uniform(2.f, 3.f);
        EXPECT_GE(u, 2.f);
        EXPECT_LE(u, 3.f);
    }
    EXPECT_TRUE(differs);
    EXPECT_TRUE(zeroVaries);
}

TEST(SynthTest, NotesAndLengthsConvertToHertzAndSamples) {
    EXPECT_FLOAT_EQ(Synth::MidiHz(69), 440.f);
    // Twelve notes up is an octave, which doubles the frequency.
    EXPECT_FLOAT_EQ(Synth::MidiHz(81), 2 * Synth::MidiHz(69));
    EXPECT_LT(Synth::MidiHz(69), Synth::MidiHz(69.1f));
    EXPECT_EQ(Synth::SamplesFor(1.f), kRate);
    EXPECT_EQ(Synth::SamplesFor(0.f), 1);  // never an empty sound
    for (float hz : {0.01f, 55.f, 97.3f, 440.f}) {
        // A loop joins up when it holds a whole number of cycles. 97.3 Hz would make 1167.6 cycles
        // in 12 s, so LoopHz has to shift it slightly.
        const float cycles = Synth::LoopHz(hz, 12.f) * 12.f;
        EXPECT_NEAR(cycles, std::round(cycles), 1e-3f) << hz;
        // 0.01 Hz makes 0.12 cycles in 12 s, which would round to none; one full cycle must
        // remain.
        EXPECT_GE(cycles, 0.999f) << hz;
    }
}

// Each wave of 441 Hz makes 441 cycles a second, two sign changes each, and reaches its gain.
TEST(SynthTest, EveryWaveHasItsPitchAndLoudness) {
    for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
        const Buffer b = held_tone(w, 441.f);
        const int changes = sign_changes(b, 0, kRate);
        EXPECT_NEAR(changes, 2 * 441, 4) << static_cast<int>(w);
        // Measured in the second quarter of the tone, away from the ramps at its start and end.
        EXPECT_NEAR(peak(b, kRate / 4, kRate / 2), 0.5f, 0.02f) << static_cast<int>(w);
        EXPECT_LE(peak(b, 0, kRate), 0.5f + 1e-6f) << static_cast<int>(w);
    }
}

TEST(SynthTest, AToneStartsAndEndsInSilenceSoNothingClicks) {
    const Buffer b = held_tone(Wave::Square, 441.f);
    EXPECT_EQ(b.front(), 0.f);
    EXPECT_LT(std::fabs(b.back()), 0.01f);
    // Without the ramp a square wave would stand at its full 0.5 within these 20 samples.
    EXPECT_LT(peak(b, 0, 20), 0.1f);  // the attack ramps in
}

TEST(SynthTest, TonesMixIntoWhatIsThere) {
    Buffer once = held_tone(Wave::Sine, 300.f);
    Buffer twice = once;
    Synth::Tone t;
    t.length = 1;
    // Wave and gain keep their defaults, which must match the sine and the 0.5 of held_tone for
    // the sum to be exactly double.
    t.freq = 300.f;
    Synth::AddTone(twice, t);
    for (int i = 0; i < kRate; i += 97) EXPECT_FLOAT_EQ(twice[i], 2 * once[i]) << i;
}

TEST(SynthTest, ADecayingToneFadesAndAGlideFallsInPitch) {
    Buffer b(kRate);
    Synth::Tone t;
    t.length = 1;
    t.freq = 800;
    t.freqEnd = 200;
    t.env.decay = 0.2f;
    Synth::AddTone(b, t);
    EXPECT_LT(peak(b, kRate / 2, kRate), peak(b, 0, kRate / 2) / 4);
    Buffer held(kRate);
    // No decay this time: the fade is switched off so that the end of the glide is still loud
    // enough to count its sign changes.
    t.env.decay = 0;
    Synth::AddTone(held, t);
    // If the pitch fell evenly from 800 to 200 Hz, the first quarter would average 725 Hz and the
    // last 275, a ratio of about 2.6.
    EXPECT_GT(sign_changes(held, 0, kRate / 4), 2 * sign_changes(held, 3 * kRate / 4, kRate));
}

TEST(SynthTest, ALowPassSmoothsTheEdgesOfASquare) {
    const Buffer sharp = held_tone(Wave::Square, 200.f);
    Buffer soft(kRate);
    Synth::Tone t;
    t.length = 1;
    t.freq = 200;
    t.wave = Wave::Square;
    t.cutoff = 500;
    Synth::AddTone(soft, t);
    // A bare square at gain 0.5 jumps by about 1 between two samples. The range skips the attack,
    // so the steps compared come from the steady tone.
    EXPECT_LT(biggest_step(soft, kRate / 4, kRate / 2), biggest_step(sharp, kRate / 4, kRate / 2) / 4);
}

TEST(SynthTest, APartPastTheEndIsCutOrWrapsToTheStart) {
    Synth::Tone t;
    // Starting at 0.5 s and lasting 1 s, the tone runs 0.5 s past the one-second buffer: that half
    // is either dropped or added from sample 0.
    t.start = 0.5f;
    t.length = 1;
    t.freq = 441;
    Buffer cut(kRate), wrapped(kRate);
    Synth::AddTone(cut, t);
    Synth::AddTone(wrapped, t, true);
    ASSERT_EQ(cut.size(), static_cast<std::size_t>(kRate));
    EXPECT_EQ(peak(cut, 0, kRate / 2), 0.f);
    EXPECT_GT(peak(wrapped, 0, kRate / 2), 0.4f);
    // Wrapping must not alter the part that fits, so the second halves agree exactly.
    for (int i = kRate / 2; i < kRate; i += 101) EXPECT_EQ(cut[i], wrapped[i]) << i;

    Synth::NoiseBurst nb;
    // The burst runs to 1.2 s, so 0.2 s of it lands at the start when wrapped.
    nb.start = 0.9f;
    nb.length = 0.3f;
    Buffer noiseCut(kRate), noiseWrapped(kRate);
    Synth::AddNoise(noiseCut, nb);
    Synth::AddNoise(noiseWrapped, nb, true);
    EXPECT_EQ(peak(noiseCut, 0, kRate / 2), 0.f);
    EXPECT_GT(peak(noiseWrapped, 0, kRate / 10), 0.f);
}

TEST(SynthTest, NoiseFollowsItsSeedAndItsBand) {
    auto burst = [](float hz, std::uint32_t seed) {
        Buffer b(kRate / 2);
        Synth::NoiseBurst nb;
        nb.length = 0.5f;
        // Equal ends keep the band at one frequency for the whole burst.
        nb.from = nb.to = hz;
        nb.q = 4;
        nb.seed = seed;
        Synth::AddNoise(b, nb);
        return b;
    };
    EXPECT_EQ(burst(1000, 3), burst(1000, 3));
    EXPECT_NE(burst(1000, 3), burst(1000, 4));
    const Buffer low = burst(200, 3), high = burst(4000, 3);
    // Noise in a narrow band changes sign about as often as a tone at its centre. The centres are
    // 20 times apart, so a factor of 5 leaves a wide margin.
    EXPECT_GT(sign_changes(high, 0, kRate / 2), 5 * sign_changes(low, 0, kRate / 2));
}

TEST(SynthTest, ADroneJoinsUpAtTheSeamOfItsLoop) {
    const float loop = 2.f;
    Buffer b(Synth::SamplesFor(loop));
    // Left as it is, 97.3 Hz would make 194.6 cycles in 2 s, and the end would not meet the start.
    Synth::AddDrone(b, loop, 97.3f, 0.3f, Wave::Saw, 300, 1);
    const int n = static_cast<int>(b.size());
    EXPECT_GT(peak(b, 0, n), 0.05f);
    // Played in a loop, the last sample is followed by the first; that jump may be no larger than
    // one found inside the drone.
    EXPECT_LE(std::fabs(b.front() - b.back()), biggest_step(b, 0, n));
}

TEST(SynthTest, EchoesRepeatAtTheDelayFainterEachTimeAndWrapAround) {
    Buffer b(1000, 0.f);
    b[900] = 1.f;
    // The delay is in seconds: 100 / kRate is 100 samples.
    Synth::AddEcho(b, 100.f / kRate, 0.5f, 3);
    EXPECT_EQ(b[900], 1.f);
    EXPECT_FLOAT_EQ(b[0], 0.5f);  // 900 + 100 wraps to 0
    EXPECT_FLOAT_EQ(b[100], 0.25f);
    EXPECT_FLOAT_EQ(b[200], 0.125f);
    EXPECT_EQ(b[300], 0.f);
    float sum = 0;
    for (float x : b) sum += x;
    // 1 + 0.5 + 0.25 + 0.125 = 1.875, so the three echoes are all that was added.
    EXPECT_FLOAT_EQ(sum, 1.875f);
}

TEST(SynthTest, NormalisingSetsThePeakAndLeavesSilenceAlone) {
    Buffer b = {0.1f, -0.4f, 0.2f};
    Synth::Normalise(b, 0.8f);
    EXPECT_FLOAT_EQ(peak(b, 0, 3), 0.8f);
    // The peak is the size of the negative sample, 0.4, so the whole buffer is scaled by 2 and 0.1
    // becomes 0.2.
    EXPECT_FLOAT_EQ(b[0], 0.2f);
    Buffer silent(10, 0.f);
    // Silence has a peak of 0, from which no finite scale can be worked out.
    Synth::Normalise(silent, 0.8f);
    EXPECT_EQ(silent, Buffer(10, 0.f));
}

TEST(SynthTest, InstrumentsSoundAndStayWithinTheirBuffer) {
    struct Case {
        const char* name;
        void (*add)(Buffer&);
    };
    // The instruments all start at 0.1 s, which is sample kRate / 10: the boundary between the
    // silent and the sounding range checked below.
    const Case cases[] = {
        {"bell", [](Buffer& b) { Synth::AddBell(b, 0.1f, 880, 0.5f, 0.3f); }},
        {"kick", [](Buffer& b) { Synth::AddKick(b, 0.1f, 0.5f, false); }},
        {"snare", [](Buffer& b) { Synth::AddSnare(b, 0.1f, 0.5f, 9, false); }},
        {"note", [](Buffer& b) { Synth::AddNote(b, 0.1f, 0.4f, 60, Wave::Sine, 0.5f, 0.01f); }},
        {"chord",
         [](Buffer& b) {
             Synth::AddChord(b, 0.1f, 0.4f, {57, 60, 64}, 0.2f);
         }},
    };
    for (const Case& c : cases) {
        Buffer b(kRate / 2);
        c.add(b);
        EXPECT_EQ(b.size(), static_cast<std::size_t>(kRate / 2)) << c.name;
        EXPECT_EQ(peak(b, 0, kRate / 10), 0.f) << c.name;  // nothing before its start
        EXPECT_GT(peak(b, kRate / 10, kRate / 2), 0.05f) << c.name;
        EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](float x) { return std::isfinite(x); })) << c.name;
    }
}

}  // namespace
