// Synthesis runs once at start-up; keep it quick in unoptimised (debug, sanitizer) builds too.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O2")
#endif
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

constexpr float kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;

using Wave = Synth::Wave;

// One cycle of a sine, read with linear interpolation: far cheaper than std::sin per sample.
class SineTable {
  public:
    // The table holds one entry more than this, so reading i + 1 from the last step, 2047, stays
    // inside it.
    static constexpr int kSize = 2048;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) values_[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    float At(double phase) const {  // phase in cycles, [0, 1)
        const double x = phase * kSize;
        const int i = static_cast<int>(x);
        const float f = static_cast<float>(x - i);
        return values_[i] + (values_[i + 1] - values_[i]) * f;
    }

  private:
    float values_[kSize + 1];
};

const SineTable kSineTable;

// Phase in cycles; any value.
float sine(double phase) {
    return kSineTable.At(phase - std::floor(phase));
}

// One wave's value at a phase in cycles (any value); chosen once per sound, not per sample.
template <Wave W>
float wave_at(double phase) {
    const double p = phase - std::floor(phase);
    if constexpr (W == Wave::Sine)
        return kSineTable.At(p);
    else if constexpr (W == Wave::Triangle)
        return static_cast<float>(4.0 * std::fabs(p - 0.5) - 1.0);
    else if constexpr (W == Wave::Saw)
        return static_cast<float>(2.0 * p - 1.0);
    else
        return p < 0.5 ? 1.f : -1.f;
}

// Calls f with the wave as a compile-time value, so a sound's loop runs without asking which.
template <class F>
void with_wave(Wave w, F&& f) {
    // The wave travels as a type, so a generic lambda is instantiated once per case and reads it
    // back as a constant. A new wave needs a case here and a branch in wave_at, whose final else
    // means square.
    switch (w) {
        case Wave::Sine:
            f(std::integral_constant<Wave, Wave::Sine>{});
            break;
        case Wave::Triangle:
            f(std::integral_constant<Wave, Wave::Triangle>{});
            break;
        case Wave::Saw:
            f(std::integral_constant<Wave, Wave::Saw>{});
            break;
        case Wave::Square:
            f(std::integral_constant<Wave, Wave::Square>{});
            break;
    }
}

// Gives the factor a in y += a * (x - y), which nears 1 as the cutoff rises. A cutoff of 0 would
// give 0 and freeze the output, so callers use 1 for no filter, which passes x straight through.
float one_pole(float cutoffHz) {
    return 1.f - std::exp(-static_cast<float>(kTwoPi) * cutoffHz / kRate);
}

// Walks an envelope sample by sample.
class EnvelopeRunner {
  public:
    // Attack and release last at least one sample because Next() divides by them. Multiplying by
    // decayStep_ for `decay` seconds brings the level down to 1/e, about 0.37; a step of 1 holds
    // it.
    EnvelopeRunner(const Synth::Envelope& e, int length)
        : length_(length),
          attack_(std::max(1, static_cast<int>(e.attack * kRate))),
          release_(std::max(1, static_cast<int>(e.release * kRate))),
          decayStep_(e.decay > 0 ? std::exp(-1.f / (e.decay * kRate)) : 1.f) {}
    float Next() {
        float a;
        if (i_ < attack_) {
            a = static_cast<float>(i_) / static_cast<float>(attack_);
        } else {
            level_ *= decayStep_;
            a = level_;
        }
        // The release multiplies whatever the attack or decay gave, so a short sound can be in
        // both at once. With length 100 and release 10, sample 91 is scaled by 0.9 and sample 99
        // by 0.1.
        const int left = length_ - i_;
        if (left < release_) a *= static_cast<float>(left) / static_cast<float>(release_);
        ++i_;
        return a;
    }
    // Past the attack and too quiet to hear: the rest can be skipped.
    bool Faded() const { return i_ > attack_ && level_ < 1e-3f; }

  private:
    int length_, attack_, release_;
    float decayStep_;
    float level_ = 1;
    int i_ = 0;
};

}  // namespace

// The floor of one keeps the divisions by a sample count in AddTone and AddNoise off zero.
int Synth::SamplesFor(float seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds * kRate)));
}

float Synth::MidiHz(float note) {
    return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

// For 55.3 Hz over 4 seconds, 221.2 cycles round to 221, giving 55.25 Hz. A tone too low for one
// cycle is raised to one instead of becoming 0 Hz.
float Synth::LoopHz(float hz, float loopSeconds) {
    return std::max(1.f, std::round(hz * loopSeconds)) / loopSeconds;
}

void Synth::AddTone(Buffer& b, const Tone& t, bool wrap) {
    const int n = SamplesFor(t.length);
    const int first = static_cast<int>(std::lround(t.start * kRate));
    const int size = static_cast<int>(b.size());
    // A constant ratio per sample makes the glide even in pitch: from 130 to 42 Hz it passes about
    // 74 Hz half-way, not 86.
    const double glide = t.freqEnd > 0 ? std::pow(static_cast<double>(t.freqEnd) / t.freq, 1.0 / n) : 1.0;
    const float lp = t.cutoff > 0 ? one_pole(t.cutoff) : 1.f;
    EnvelopeRunner env(t.env, n);
    with_wave(t.wave, [&](auto wave) {
        double f = t.freq, phase = 0, vibrato = 0;
        float y = 0;
        const bool vibrate = t.vibratoDepth > 0;
        for (int i = 0; i < n && !env.Faded(); ++i) {
            int at = first + i;
            if (at >= size) {
                if (!wrap) break;
                at %= size;
            }
            // Vibrato bends a copy of f, so the glide is untouched. A depth of 0.004 moves 440 Hz
            // between about 438.2 and 441.8.
            double hz = f;
            if (vibrate) {
                vibrato += t.vibratoHz / kRate;
                if (vibrato >= 1) vibrato -= 1;
                hz *= 1.0 + t.vibratoDepth * kSineTable.At(vibrato);
            }
            // Summing the steps keeps the wave continuous while the frequency changes; multiplying
            // i by the current frequency would make the phase jump.
            phase += hz / kRate;
            if (phase >= 1) phase -= std::floor(phase);
            f *= glide;
            y += lp * (wave_at<decltype(wave)::value>(phase) - y);
            b[at] += y * t.gain * env.Next();
        }
    });
}

void Synth::AddNoise(Buffer& b, const NoiseBurst& nb, bool wrap) {
    Noise noise(nb.seed);
    const int n = SamplesFor(nb.length);
    const int first = static_cast<int>(std::lround(nb.start * kRate));
    const int size = static_cast<int>(b.size());
    const float lp = nb.lowpass > 0 ? one_pole(nb.lowpass) : 1.f;
    EnvelopeRunner env(nb.env, n);
    // Chamberlin state-variable filter; its centre is moved every few samples.
    float low = 0, band = 0, y = 0, f = 0;
    const float damp = 1.f / std::max(0.5f, nb.q);
    for (int i = 0; i < n && !env.Faded(); ++i) {
        int at = first + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        // Sixteen samples share one centre, which spares the others a power and a sine. The sweep
        // goes by ratio: from 1000 to 4000 Hz it is at 2000 half-way. The cap at kRate / 6 keeps f
        // at 1 or below, as the sine there is 0.5.
        if (i % 16 == 0) {
            const float k = static_cast<float>(i) / static_cast<float>(n);
            const float fc = std::min(nb.from * std::pow(nb.to / nb.from, k), kRate / 6.f);
            f = 2.f * std::sin(3.14159265f * fc / kRate);
        }
        float x = noise.Next();
        // Crackle takes a second draw per sample, so switching it on changes the whole noise
        // sequence of a seed.
        if (nb.crackle > 0) x = noise.Uniform(0, 1) < nb.crackle ? (x > 0 ? 4.f : -4.f) : x * 0.3f;
        // The order matters: low uses the band of the previous sample, high uses the new low, and
        // band then takes in the new high.
        low += f * band;
        const float high = x - low - damp * band;
        band += f * high;
        y += lp * (band - y);
        b[at] += y * nb.gain * env.Next();
    }
}

void Synth::AddBell(Buffer& b, float start, float freq, float gain, float decay, bool wrap) {
    static constexpr float kRatios[] = {1.f, 2.01f, 2.76f, 4.07f, 5.43f};
    static constexpr float kGains[] = {1.f, 0.55f, 0.4f, 0.22f, 0.12f};
    for (int i = 0; i < 5; ++i) {
        Tone t;
        t.start = start;
        t.freq = freq * kRatios[i];
        t.gain = gain * kGains[i];
        // The divisor runs from 1 to 7, so a decay of 0.7 s gives the lowest partial 0.7 s and the
        // highest 0.1 s.
        t.env = {0.002f, decay / (1.f + i * 1.5f), 0.05f};
        t.length = std::min(decay * 4.f, 3.f);
        AddTone(b, t, wrap);
    }
}

// The seam joins when the buffer holds loopSeconds of samples and swellCycles is a whole number.
void Synth::AddDrone(Buffer& b, float loopSeconds, float hz, float gain, Wave wave, float cutoff,
                     float swellCycles) {
    const float f = LoopHz(hz, loopSeconds);
    const float lp = cutoff > 0 ? one_pole(cutoff) : 1.f;
    const int size = static_cast<int>(b.size());
    // Settle the filter over one pass first, so the second (kept) pass starts where it ends.
    float y = 0;
    with_wave(wave, [&](auto w) {
        for (int i = 0; i < size; ++i) {
            // Taking the phase from i gives both passes the same input.
            const double phase = static_cast<double>(f) * i / kRate;
            y += lp * (wave_at<decltype(w)::value>(phase) - y);
        }
        for (int i = 0; i < size; ++i) {
            const double phase = static_cast<double>(f) * i / kRate;
            y += lp * (wave_at<decltype(w)::value>(phase) - y);
            const float swell = 0.65f + 0.35f * sine(static_cast<double>(swellCycles) * i / size);
            b[i] += y * gain * swell;
        }
    });
}

void Synth::AddKick(Buffer& b, float start, float gain, bool wrap) {
    Tone t;
    t.start = start;
    t.length = 0.28f;
    t.freq = 130;
    t.freqEnd = 42;
    t.gain = gain;
    t.env = {0.002f, 0.09f, 0.03f};
    AddTone(b, t, wrap);
}

void Synth::AddSnare(Buffer& b, float start, float gain, std::uint32_t seed, bool wrap) {
    // The values follow the field order of NoiseBurst, with crackle left at its default, so
    // reordering those fields would change the sound.
    AddNoise(b, {start, 0.18f, gain, {0.001f, 0.05f, 0.02f}, 1800, 1400, 0.8f, 0, seed}, wrap);
    Tone body;
    body.start = start;
    body.length = 0.1f;
    body.freq = 190;
    body.freqEnd = 150;
    body.gain = gain * 0.4f;
    body.env = {0.001f, 0.04f, 0.02f};
    AddTone(b, body, wrap);
}

void Synth::AddNote(Buffer& b, float start, float length, float midi, Wave wave, float gain, float attack,
                    float cutoff) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = MidiHz(midi);
    t.wave = wave;
    t.gain = gain;
    // No decay, so the note holds, then releases over half its length, at most 0.6 s: a 0.4 s note
    // fades over 0.2 s.
    t.env = {attack, 0, std::min(0.6f, length * 0.5f)};
    t.cutoff = cutoff;
    t.vibratoHz = 5.f;
    t.vibratoDepth = wave == Wave::Sine ? 0.004f : 0.f;
    AddTone(b, t, true);
}

void Synth::AddChord(Buffer& b, float start, float length, std::initializer_list<float> notes, float gain) {
    for (float n : notes) AddNote(b, start, length, n, Wave::Triangle, gain, 0.6f, 900);
    // A slightly sharp copy of the root beats slowly against it.
    AddNote(b, start, length, *notes.begin() + 0.08f, Wave::Saw, gain * 0.4f, 0.8f, 600);
}

void Synth::AddEcho(Buffer& b, float delaySeconds, float feedback, int taps) {
    // The taps read this copy, as b already holds earlier echoes. With feedback 0.5 they come in
    // at 0.5, 0.25, 0.125.
    const Buffer dry = b;
    const int size = static_cast<int>(b.size());
    const int d = SamplesFor(delaySeconds);
    float g = feedback;
    for (int tap = 1; tap <= taps; ++tap, g *= feedback)
        for (int i = 0; i < size; ++i) b[(i + tap * d) % size] += dry[i] * g;
}

void Synth::Normalise(Buffer& b, float peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    if (m <= 0) return;
    const float k = peak / m;
    for (float& s : b) s *= k;
}

}  // namespace engine
