// Synthesis runs once at start-up; keep it quick in unoptimised (debug, sanitizer) builds too.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O2")
#endif
#include "game/services/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/services/AudioHandler.h"

namespace game {

namespace {

// Converts seconds to samples and hertz to cycles per sample throughout. It is a float so that
// divisions by it never become integer divisions.
constexpr float kRate = engine::AudioClip::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;

using Buffer = std::vector<float>;

// Rounds to the nearest sample but never returns less than 1. A buffer sized with it is therefore
// never empty, which the modulo of the wrapping code relies on, and the divisions by a sound's
// sample count stay defined.
int samples_for(float seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds * kRate)));
}

// Equal temperament around note 69 = 440 Hz: 12 notes up doubles the frequency, so 57 gives 220 Hz
// and 33 gives 55 Hz. Fractions are allowed and serve for detuning.
float midi_hz(float note) {
    return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

// Deterministic noise: every run makes the same sounds.
class Noise {
  public:
    // A xorshift generator that starts at zero stays at zero for good, so a zero seed is swapped
    // for a fixed non-zero one.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    // One xorshift step, then the 32-bit state is scaled to roughly -1 to 1. The three shifts work
    // as a set; changing one alters the sequence and can shorten its period.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483647.5f - 1.f;
    }
    // Maps the next noise value to the range a to b. It advances the same state as Next(), so
    // adding, removing or reordering draws changes the sounds made after them.
    float Uniform(float a, float b) { return a + (b - a) * (Next() * 0.5f + 0.5f); }

  private:
    std::uint32_t state_;
};

enum class Wave { Sine, Triangle, Saw, Square };

// One cycle of a sine, read with linear interpolation: far cheaper than std::sin per sample.
class SineTable {
  public:
    static constexpr int kSize = 2048;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) values_[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    // Blends the two nearest entries: phase 0.25 gives x = 512, the table's peak. A phase of 1 or
    // more, or below 0, would index outside the table, so callers wrap it first.
    float At(double phase) const {  // phase in cycles, [0, 1)
        const double x = phase * kSize;
        const int i = static_cast<int>(x);
        const float f = static_cast<float>(x - i);
        return values_[i] + (values_[i + 1] - values_[i]) * f;
    }

  private:
    // The one extra entry closes the cycle, so that reading i + 1 for the last step stays inside
    // the array.
    float values_[kSize + 1];
};

// Filled during static initialisation and only read afterwards, so several threads can synthesise
// at once without a lock on it.
const SineTable kSineTable;

// Phase in cycles; any value.
float sine(double phase) {
    return kSineTable.At(phase - std::floor(phase));
}

// Wraps any phase into one cycle, then evaluates the shape between -1 and 1. The shapes start at
// different points: sine at 0, triangle and square at 1, saw at -1. The envelope's attack hides
// that initial step.
float wave_at(Wave w, double phase) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return kSineTable.At(p);
        case Wave::Triangle:
            return static_cast<float>(4.0 * std::fabs(p - 0.5) - 1.0);
        case Wave::Saw:
            return static_cast<float>(2.0 * p - 1.0);
        case Wave::Square:
            return p < 0.5 ? 1.f : -1.f;
    }
    return 0;
}

// Coefficient for the smoothing step y += lp * (x - y). It lies between 0 and 1 and grows with the
// cutoff. Callers use 1 for "no filter", which makes y equal x.
float one_pole(float cutoffHz) {
    return 1.f - std::exp(-static_cast<float>(kTwoPi) * cutoffHz / kRate);
}

// Loudness over time: a linear attack, then an exponential decay (0 = hold), and a short
// linear release at the end so nothing clicks.
struct Envelope {
    // Times are in seconds. The decay is a time constant, not a total length: after that many
    // seconds the level is down to about 37 percent, and after roughly seven times as long it
    // counts as faded.
    float attack = 0.005f;
    float decay = 0;
    float release = 0.01f;
};

// Walks an envelope sample by sample.
class EnvelopeRunner {
  public:
    // Attack and release last at least one sample, so the divisions in Next() are defined even for
    // zero times. The decay becomes a per-sample factor, which replaces an exponential per sample
    // with one multiplication.
    EnvelopeRunner(const Envelope& e, int length)
        : length_(length),
          attack_(std::max(1, static_cast<int>(e.attack * kRate))),
          release_(std::max(1, static_cast<int>(e.release * kRate))),
          decayStep_(e.decay > 0 ? std::exp(-1.f / (e.decay * kRate)) : 1.f) {}
    // Must be called exactly once per sample, as it counts its own position. The first value is 0,
    // and the decay starts only when the attack is over.
    float Next() {
        float a;
        if (i_ < attack_) {
            a = static_cast<float>(i_) / static_cast<float>(attack_);
        } else {
            level_ *= decayStep_;
            a = level_;
        }
        const int left = length_ - i_;
        // The release multiplies whatever level the attack or decay has reached, so it also works
        // when a sound is so short that the phases overlap; such a sound just peaks lower.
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

// Many callers fill this by position in braces, so the field order matters: a float inserted in
// the middle would shift their values without a compile error.
struct Tone {
    float start = 0;
    float length = 0.2f;
    float freq = 440;
    float freqEnd = 0;  // 0: no glide
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    Envelope env{};
    float cutoff = 0;  // one-pole low-pass, 0: none
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the frequency
};

// Adds a tone; with `wrap` its tail continues at the start of the buffer (seamless loops).
void add_tone(Buffer& b, const Tone& t, bool wrap = false) {
    const int n = samples_for(t.length);
    const int first = static_cast<int>(std::lround(t.start * kRate));
    const int size = static_cast<int>(b.size());
    // Per-sample factor that takes the frequency from freq to freqEnd in n steps. Multiplying
    // rather than adding makes the glide even in pitch, not in hertz.
    const double glide = t.freqEnd > 0 ? std::pow(static_cast<double>(t.freqEnd) / t.freq, 1.0 / n) : 1.0;
    const float lp = t.cutoff > 0 ? one_pole(t.cutoff) : 1.f;
    EnvelopeRunner env(t.env, n);
    double f = t.freq, phase = 0, vibrato = 0;
    float y = 0;
    for (int i = 0; i < n && !env.Faded(); ++i) {
        int at = first + i;
        // Past the end of the buffer the rest is dropped, or folded back to the start when
        // wrapping. The modulo also handles a tail longer than the whole loop.
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        double hz = f;
        if (t.vibratoDepth > 0) {
            vibrato += t.vibratoHz / kRate;
            if (vibrato >= 1) vibrato -= 1;
            hz *= 1.0 + t.vibratoDepth * kSineTable.At(vibrato);
        }
        // The phase is accumulated from the current frequency instead of computed from time, so
        // glides and vibrato bend the pitch without jumps in the waveform.
        phase += hz / kRate;
        if (phase >= 1) phase -= std::floor(phase);
        f *= glide;
        y += lp * (wave_at(t.wave, phase) - y);
        // Adds to what is already there, so layers mix and may exceed 1 until the buffer is
        // normalised. Gains therefore only set the balance between layers.
        b[at] += y * t.gain * env.Next();
    }
}

// Filled by position in braces, like Tone, so the field order must stay. Both `from` and `to` have
// to be above zero, because the sweep is computed from their ratio.
struct NoiseBurst {
    float start = 0;
    float length = 0.1f;
    float gain = 0.5f;
    Envelope env{};
    // Band-pass centre sweeping from `from` to `to` Hz; `q` its sharpness (higher is narrower).
    float from = 1000;
    float to = 1000;
    float q = 1;
    float lowpass = 0;  // extra one-pole low-pass after the band, 0: none
    std::uint32_t seed = 1;
    float crackle = 0;  // chance per sample of a hard grain (rattles, crunch)
};

void add_noise(Buffer& b, const NoiseBurst& nb, bool wrap = false) {
    Noise noise(nb.seed);
    const int n = samples_for(nb.length);
    const int first = static_cast<int>(std::lround(nb.start * kRate));
    const int size = static_cast<int>(b.size());
    const float lp = nb.lowpass > 0 ? one_pole(nb.lowpass) : 1.f;
    EnvelopeRunner env(nb.env, n);
    // Chamberlin state-variable filter; its centre is moved every few samples.
    float low = 0, band = 0, y = 0, f = 0;
    // The damping is the inverse of the sharpness. The floor of 0.5 on q limits it to 2 and avoids
    // dividing by zero.
    const float damp = 1.f / std::max(0.5f, nb.q);
    for (int i = 0; i < n && !env.Faded(); ++i) {
        int at = first + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        // The power and sine are costly, so the centre moves only every 16 samples. The sweep is
        // even in pitch: from 1000 to 4000 Hz it passes 2000 Hz halfway. The cap keeps f at no
        // more than 2 * sin(pi / 6) = 1, since this filter runs away when f gets too large for its
        // damping.
        if (i % 16 == 0) {
            const float k = static_cast<float>(i) / static_cast<float>(n);
            const float fc = std::min(nb.from * std::pow(nb.to / nb.from, k), kRate / 6.f);
            f = 2.f * std::sin(3.14159265f * fc / kRate);
        }
        float x = noise.Next();
        // A second random number decides whether this sample is a loud grain of 4 or -4 or the
        // quietened noise. With 0.04 about one sample in 25 is a grain. Crackle uses two draws per
        // sample, so turning it on also changes the underlying noise.
        if (nb.crackle > 0) x = noise.Uniform(0, 1) < nb.crackle ? (x > 0 ? 4.f : -4.f) : x * 0.3f;
        // The order of these updates is part of the filter: low uses the previous band, high uses
        // the new low, and band then uses the new high.
        low += f * band;
        const float high = x - low - damp * band;
        band += f * high;
        y += lp * (band - y);
        b[at] += y * nb.gain * env.Next();
    }
}

// A struck metal or glass: inharmonic partials, the higher ones dying sooner.
void add_bell(Buffer& b, float start, float freq, float gain, float decay, bool wrap = false) {
    // The ratios are deliberately not whole numbers; exact multiples would fuse into one pitched
    // tone instead of sounding like metal.
    static constexpr float kRatios[] = {1.f, 2.01f, 2.76f, 4.07f, 5.43f};
    static constexpr float kGains[] = {1.f, 0.55f, 0.4f, 0.22f, 0.12f};
    for (int i = 0; i < 5; ++i) {
        Tone t;
        t.start = start;
        t.freq = freq * kRatios[i];
        t.gain = gain * kGains[i];
        // With a decay of 0.35 s the five partials get about 0.35, 0.14, 0.09, 0.06 and 0.05 s, so
        // the bell starts bright and ends nearly pure.
        t.env = {0.002f, decay / (1.f + i * 1.5f), 0.05f};
        t.length = std::min(decay * 4.f, 3.f);
        add_tone(b, t, wrap);
    }
}

// Scales so that the loudest sample, positive or negative, lands on the peak. A silent buffer is
// left alone, which avoids a division by zero.
void normalise(Buffer& b, float peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    if (m <= 0) return;
    const float k = peak / m;
    for (float& s : b) s *= k;
}

// Echoes that wrap around, for loops whose end flows into their start.
void add_echo(Buffer& b, float delaySeconds, float feedback, int taps) {
    // Echoes are taken from this untouched copy. Reading from b would feed echoes back into
    // themselves and make the level depend on the loop order. With feedback 0.35 the taps come in
    // at 0.35, 0.12 and 0.04.
    const Buffer dry = b;
    const int size = static_cast<int>(b.size());
    const int d = samples_for(delaySeconds);
    float g = feedback;
    for (int tap = 1; tap <= taps; ++tap, g *= feedback)
        for (int i = 0; i < size; ++i) b[(i + tap * d) % size] += dry[i] * g;
}

// A frequency nudged to a whole number of cycles per loop, so a drone joins up at the seam.
float loop_hz(float hz, float loopSeconds) {
    // Note 40 is about 82.41 Hz, or 988.9 cycles in 12 s; it becomes 989 cycles, about 82.42 Hz.
    // The minimum of one cycle keeps a very low tone from rounding to 0 Hz.
    return std::max(1.f, std::round(hz * loopSeconds)) / loopSeconds;
}

void add_drone(Buffer& b, float loopSeconds, float hz, float gain, Wave wave, float cutoff,
               float swellCycles) {
    const float f = loop_hz(hz, loopSeconds);
    const float lp = cutoff > 0 ? one_pole(cutoff) : 1.f;
    const int size = static_cast<int>(b.size());
    // Settle the filter over one pass first, so the second (kept) pass starts where it ends.
    float y = 0;
    // Only the second pass is written. Both passes start from phase 0, which matches the end of
    // the loop because the frequency was fitted to it.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < size; ++i) {
            const double phase = static_cast<double>(f) * i / kRate;
            y += lp * (wave_at(wave, phase) - y);
            if (pass == 1) {
                // The gain moves between 0.3 and 1. swellCycles must be a whole number, or the
                // loudness would jump at the seam.
                const float swell = 0.65f + 0.35f * sine(static_cast<double>(swellCycles) * i / size);
                b[i] += y * gain * swell;
            }
        }
}

// The quick fall from 130 to 42 Hz is what makes a plain sine read as a drum.
void add_kick(Buffer& b, float start, float gain, bool wrap) {
    Tone t;
    t.start = start;
    t.length = 0.28f;
    t.freq = 130;
    t.freqEnd = 42;
    t.gain = gain;
    t.env = {0.002f, 0.09f, 0.03f};
    add_tone(b, t, wrap);
}

// A noise burst gives the rattle and a short falling tone the skin. The seed lets a caller vary
// the noise from hit to hit.
void add_snare(Buffer& b, float start, float gain, std::uint32_t seed, bool wrap) {
    add_noise(b, {start, 0.18f, gain, {0.001f, 0.05f, 0.02f}, 1800, 1400, 0.8f, 0, seed}, wrap);
    Tone body;
    body.start = start;
    body.length = 0.1f;
    body.freq = 190;
    body.freqEnd = 150;
    body.gain = gain * 0.4f;
    body.env = {0.001f, 0.04f, 0.02f};
    add_tone(b, body, wrap);
}

// A note of a loop: soft attack, tail wrapping into the loop's start.
void add_note(Buffer& b, float start, float length, float midi, Wave wave, float gain, float attack,
              float cutoff = 0) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = midi_hz(midi);
    t.wave = wave;
    t.gain = gain;
    // No decay, so the note holds until its release, which takes at most half its length: a 3 s
    // chord note releases over 0.6 s, a 0.2 s note over 0.1 s.
    t.env = {attack, 0, std::min(0.6f, length * 0.5f)};
    t.cutoff = cutoff;
    t.vibratoHz = 5.f;
    t.vibratoDepth = wave == Wave::Sine ? 0.004f : 0.f;
    add_tone(b, t, true);
}

void add_chord(Buffer& b, float start, float length, std::initializer_list<float> notes, float gain) {
    for (float n : notes) add_note(b, start, length, n, Wave::Triangle, gain, 0.6f, 900);
    // A slightly sharp copy of the root beats slowly against it.
    add_note(b, start, length, *notes.begin() + 0.08f, Wave::Saw, gain * 0.4f, 0.8f, 600);
}

// ---- effects ----

Buffer make_tick() {
    Buffer b(samples_for(0.06f));
    add_tone(b, {0, 0.05f, 2600, 2200, Wave::Sine, 0.6f, {0.0005f, 0.012f, 0.005f}});
    add_tone(b, {0, 0.03f, 5200, 0, Wave::Triangle, 0.2f, {0.0005f, 0.006f, 0.005f}});
    add_noise(b, {0, 0.01f, 0.3f, {0.0002f, 0.003f, 0.002f}, 6000, 6000, 1.5f, 0, 7});
    return b;
}

// A higher variant has a higher thump (110, 128, 146 Hz) but duller noise (700, 610, 520 Hz), so
// repeated hits differ without one sounding out of place.
Buffer make_player_hit(int variant) {
    Buffer b(samples_for(0.35f));
    const float base = 110.f + variant * 18.f;
    add_tone(b, {0, 0.32f, base, base * 0.42f, Wave::Sine, 0.9f, {0.002f, 0.09f, 0.03f}});
    add_tone(b, {0, 0.2f, base * 0.5f, base * 0.3f, Wave::Triangle, 0.4f, {0.002f, 0.06f, 0.03f}, 300});
    add_noise(b, {0,
                  0.18f,
                  0.7f,
                  {0.001f, 0.04f, 0.03f},
                  700.f - variant * 90.f,
                  180,
                  0.9f,
                  1200,
                  static_cast<std::uint32_t>(11 + variant)});
    return b;
}

Buffer make_enemy_hit(int variant) {
    Buffer b(samples_for(0.3f));
    // The crunch uses seed + 100 so that its noise is unrelated to that of the blade, and no two
    // variants share a seed.
    const auto seed = static_cast<std::uint32_t>(21 + variant);
    // The blade: a bright band sweeping down; then the crunch of grains.
    add_noise(b, {0, 0.16f, 0.8f, {0.004f, 0.06f, 0.03f}, 6500.f - variant * 700.f, 1500, 3.f, 0, seed});
    add_noise(
        b,
        {0.03f, 0.2f, 0.5f, {0.001f, 0.05f, 0.04f}, 900, 400, 0.7f, 0, seed + 100, 0.04f + variant * 0.015f});
    add_tone(b, {0.02f, 0.15f, 220.f + variant * 25.f, 90, Wave::Saw, 0.25f, {0.002f, 0.05f, 0.03f}, 800});
    return b;
}

Buffer make_page_turn(std::uint32_t seed, float length) {
    Buffer b(samples_for(length));
    // Attack and release are fractions of the length, so the swell keeps its shape at any
    // duration: 0.4 s rises for 0.14 s and fades over the last 0.2 s.
    add_noise(b, {0, length, 0.7f, {length * 0.35f, 0, length * 0.5f}, 900, 5000, 1.2f, 0, seed});
    // The paper's flutter: a few soft grains riding on the sweep.
    add_noise(b,
              {length * 0.2f, length * 0.6f, 0.25f, {0.01f, 0, 0.1f}, 3000, 2000, 0.8f, 0, seed + 1, 0.01f});
    return b;
}

Buffer make_footstep(int variant) {
    Buffer b(samples_for(0.16f));
    add_noise(b, {0,
                  0.14f,
                  0.8f,
                  {0.004f, 0.03f, 0.03f},
                  260.f + variant * 40.f,
                  120,
                  0.8f,
                  500,
                  static_cast<std::uint32_t>(31 + variant)});
    add_tone(b, {0, 0.1f, 80.f + variant * 6.f, 55, Wave::Sine, 0.5f, {0.003f, 0.03f, 0.03f}});
    return b;
}

Buffer make_arpeggio(std::initializer_list<float> notes, float step, float noteLength, Wave wave,
                     float tail) {
    // The last note also gets the tail, so it ends exactly with the buffer: five notes with step
    // 0.11, length 0.2 and tail 0.6 give 1.24 s. The list needs at least one note, as size() - 1
    // is unsigned.
    const float length = step * (notes.size() - 1) + noteLength + tail;
    Buffer b(samples_for(length));
    float t = 0;
    int i = 0;
    for (float n : notes) {
        const bool last = i == static_cast<int>(notes.size()) - 1;
        const float len = last ? noteLength + tail : noteLength;
        add_tone(b, {t, len, midi_hz(n), 0, wave, 0.45f, {0.008f, last ? 0.5f : 0.18f, 0.05f}, 3000});
        add_tone(b, {t, len, midi_hz(n + 12), 0, Wave::Sine, 0.12f, {0.008f, 0.15f, 0.05f}});
        t += step;
        ++i;
    }
    return b;
}

Buffer make_victory() {
    return make_arpeggio({60, 64, 67, 72, 76}, 0.11f, 0.2f, Wave::Square, 0.6f);
}

Buffer make_lose() {
    Buffer b(samples_for(2.0f));
    const float notes[] = {67, 63, 62, 60};  // G, E flat, D, C: down in C minor
    float t = 0;
    for (int i = 0; i < 4; ++i) {
        // Notes start 0.32 s apart but last 0.36 s, so they overlap slightly and sound tied; the
        // last one is held.
        const float len = i == 3 ? 1.1f : 0.36f;
        add_tone(b, {t,
                     len,
                     midi_hz(notes[i]),
                     0,
                     Wave::Saw,
                     0.35f,
                     {0.02f, i == 3 ? 0.6f : 0, 0.1f},
                     1200,
                     4.5f,
                     0.006f});
        add_tone(b, {t, len, midi_hz(notes[i] - 12), 0, Wave::Sine, 0.3f, {0.02f, i == 3 ? 0.7f : 0, 0.1f}});
        t += 0.32f;
    }
    return b;
}

Buffer make_enemy_reveal() {
    Buffer b(samples_for(1.8f));
    // Three slightly detuned saws beat against each other and give the drone its unrest. The long
    // attack takes up most of the sound, so it swells instead of striking.
    for (float detune : {0.f, 0.3f, -0.25f})
        add_tone(b, {0, 1.8f, midi_hz(33 + detune), 0, Wave::Saw, 0.3f, {1.1f, 0, 0.5f}, 400});
    add_tone(b, {0, 1.8f, midi_hz(39), 0, Wave::Sine, 0.2f, {1.2f, 0, 0.5f}});  // the tritone above
    add_noise(b, {0, 1.8f, 0.3f, {1.3f, 0, 0.4f}, 150, 600, 1.f, 0, 41});
    return b;
}

Buffer make_creak(float length, std::uint32_t seed) {
    Buffer b(samples_for(length));
    Noise n(seed);
    // The creak is a rising saw shaken by 12 percent nine times a second; the wide, fast vibrato
    // makes it stutter like a hinge.
    Tone t{0, length, 150, 260, Wave::Saw, 0.35f, {0.05f, 0, 0.08f}, 1800, 9.f, 0.12f};
    add_tone(b, t);
    add_noise(b, {0, length, 0.2f, {0.05f, 0, 0.08f}, 500, 900, 4.f, 0, seed, 0.02f + n.Uniform(0, 0.01f)});
    return b;
}

Buffer make_chest_open() {
    Buffer b = make_creak(0.55f, 51);
    // The buffer must grow before the bells are added, since a tone that does not wrap is cut at
    // the buffer's end. The first bell starts at 0.5 s, just before the creak dies.
    b.resize(samples_for(1.6f), 0.f);
    add_bell(b, 0.5f, midi_hz(84), 0.4f, 0.35f);
    add_bell(b, 0.62f, midi_hz(88), 0.3f, 0.35f);
    return b;
}

Buffer make_sparkle(std::uint32_t seed, float length, float lowHz, float highHz) {
    Buffer b(samples_for(length + 0.3f));
    Noise n(seed);
    for (int i = 0; i < 18; ++i) {
        const float t = length * i / 18.f + n.Uniform(0, 0.03f);
        // The random factor shrinks only the rise above lowHz, so the first tone is exactly lowHz
        // and the rest climb unevenly towards highHz.
        const float f = lowHz + (highHz - lowHz) * (static_cast<float>(i) / 18.f) * n.Uniform(0.7f, 1.f);
        add_tone(b, {t, 0.18f, f, 0, Wave::Sine, 0.3f, {0.002f, 0.05f, 0.03f}});
    }
    return b;
}

Buffer make_ring(float freq, float length) {
    Buffer b(samples_for(length));
    add_bell(b, 0, freq, 0.6f, length * 0.35f);
    add_noise(b, {0, 0.02f, 0.4f, {0.0005f, 0.006f, 0.005f}, 5000, 5000, 2.f, 0, 61});  // the strike
    return b;
}

Buffer make_weapon_upgrade() {
    Buffer b(samples_for(1.8f));
    float t = 0;
    for (float n : {69.f, 73.f, 76.f, 81.f}) {
        add_bell(b, t, midi_hz(n), 0.45f, 0.3f);
        t += 0.16f;
    }
    return b;
}

Buffer make_heal() {
    Buffer b(samples_for(1.6f));
    float t = 0;
    for (float n : {57.f, 61.f, 64.f, 69.f}) {  // A major, rising in
        // Starts 0.3 semitones flat and glides up into tune. A length of 1.5 - t makes the
        // staggered notes end together.
        Tone tone{t, 1.5f - t, midi_hz(n - 0.3f), midi_hz(n), Wave::Triangle, 0.3f, {0.15f, 0, 0.4f}, 1500};
        add_tone(b, tone);
        add_tone(b, {t, 1.5f - t, midi_hz(n), 0, Wave::Sine, 0.2f, {0.2f, 0, 0.4f}});
        t += 0.12f;
    }
    return b;
}

Buffer make_summon() {
    Buffer b(samples_for(1.4f));
    add_noise(b, {0, 0.8f, 0.8f, {0.5f, 0, 0.25f}, 300, 4000, 2.f, 0, 71});
    add_bell(b, 0.7f, midi_hz(79), 0.35f, 0.3f);
    add_bell(b, 0.78f, midi_hz(86), 0.25f, 0.3f);
    return b;
}

Buffer make_shuffle() {
    Buffer b(samples_for(0.8f));
    Noise n(81);
    for (int i = 0; i < 16; ++i) {
        // The random shift of up to 0.012 s is smaller than the 0.045 s step, so the cards stay in
        // order while losing their mechanical regularity.
        const float t = i * 0.045f + n.Uniform(0, 0.012f);
        // Values in braces are evaluated left to right, so the gain is drawn before the centre
        // frequency. Reordering the draws would change the sound.
        add_noise(b, {t,
                      0.035f,
                      n.Uniform(0.4f, 0.8f),
                      {0.001f, 0.01f, 0.01f},
                      n.Uniform(1500, 3500),
                      1200,
                      2.f,
                      0,
                      static_cast<std::uint32_t>(100 + i)});
    }
    return b;
}

Buffer make_annihilate() {
    Buffer b(samples_for(1.6f));
    add_tone(b, {0, 1.5f, 85, 28, Wave::Sine, 0.9f, {0.003f, 0.45f, 0.2f}});
    add_tone(b, {0, 0.8f, 60, 30, Wave::Saw, 0.3f, {0.003f, 0.25f, 0.2f}, 250});
    add_noise(b, {0, 1.4f, 0.9f, {0.002f, 0.35f, 0.3f}, 1200, 90, 0.7f, 1500, 91});
    return b;
}

Buffer make_flag() {
    Buffer b(samples_for(0.55f));
    add_tone(b, {0, 0.1f, midi_hz(67), 0, Wave::Square, 0.35f, {0.003f, 0, 0.03f}, 3500});
    add_tone(b, {0.1f, 0.4f, midi_hz(72), 0, Wave::Square, 0.35f, {0.003f, 0.15f, 0.05f}, 3500});
    add_tone(b, {0.1f, 0.4f, midi_hz(76), 0, Wave::Triangle, 0.2f, {0.003f, 0.15f, 0.05f}});
    return b;
}

Buffer make_skull() {
    Buffer b(samples_for(1.3f));
    Noise n(101);
    for (int i = 0; i < 12; ++i) {
        const float t = i * 0.07f + n.Uniform(0, 0.02f);
        // The high sharpness of 6 makes the short bursts ring at a pitch, which turns noise into a
        // bony knock.
        add_noise(b, {t,
                      0.05f,
                      0.5f,
                      {0.001f, 0.012f, 0.01f},
                      900 + n.Uniform(0, 500),
                      700,
                      6.f,
                      0,
                      static_cast<std::uint32_t>(200 + i)});
    }
    // A ghostly minor second, wavering.
    add_tone(b, {0, 1.3f, midi_hz(76), 0, Wave::Sine, 0.18f, {0.3f, 0, 0.4f}, 0, 6.f, 0.02f});
    // This voice wavers at 5 Hz and the other at 6 Hz, so the two drift in and out of step.
    add_tone(b, {0, 1.3f, midi_hz(77), 0, Wave::Sine, 0.14f, {0.4f, 0, 0.4f}, 0, 5.f, 0.02f});
    return b;
}

Buffer make_level_up() {
    Buffer b = make_arpeggio({60, 64, 67, 72, 76, 79, 84}, 0.09f, 0.16f, Wave::Square, 0.2f);
    // The seventh note starts at 0.09 * 6 = 0.54 s, so the closing chord enters 0.1 s later, while
    // that note still sounds. The buffer is then lengthened to hold the chord.
    const float end = 0.09f * 6 + 0.1f;
    b.resize(samples_for(end + 1.4f), 0.f);
    for (float n : {72.f, 76.f, 79.f, 84.f})
        add_tone(b, {end, 1.3f, midi_hz(n), 0, Wave::Saw, 0.18f, {0.01f, 0.6f, 0.2f}, 2500, 5.f, 0.004f});
    return b;
}

Buffer make_reward_map() {
    Buffer b = make_page_turn(111, 0.45f);
    b.resize(samples_for(1.3f), 0.f);
    add_bell(b, 0.38f, midi_hz(81), 0.35f, 0.3f);
    add_bell(b, 0.5f, midi_hz(88), 0.25f, 0.3f);
    return b;
}

// ---- music loops ----

// The menu: A minor at 80 beats a minute, 16 beats (12 s): drone, pad and a slow melody.
Buffer make_menu_theme() {
    const float beat = 0.75f, loop = 16 * beat;
    Buffer b(samples_for(loop));
    add_drone(b, loop, midi_hz(33), 0.22f, Wave::Saw, 220, 1);  // A1
    add_drone(b, loop, midi_hz(40), 0.1f, Wave::Sine, 0, 2);    // E2
    const std::initializer_list<float> chords[] = {{57, 60, 64}, {53, 57, 60}, {50, 53, 57}, {52, 56, 59}};
    for (int c = 0; c < 4; ++c) add_chord(b, c * 4 * beat, 4 * beat, chords[c], 0.06f);
    // Pairs of MIDI note and length in beats. Each row adds up to 8 beats, so the melody fills the
    // 16-beat loop; an edit should keep that sum.
    const float melody[][2] = {{69, 1.5f}, {72, 0.5f}, {71, 1}, {69, 1}, {65, 1.5f}, {69, 0.5f}, {67, 2},
                               {62, 1.5f}, {65, 0.5f}, {64, 1}, {62, 1}, {64, 1.5f}, {68, 0.5f}, {71, 2}};
    float t = 0;
    for (const auto& m : melody) {
        // Notes run 10 percent over their length to join smoothly, and the last one flows over
        // into the loop's start.
        add_note(b, t * beat, m[1] * beat * 1.1f, m[0], Wave::Sine, 0.2f, 0.04f);
        add_note(b, t * beat, m[1] * beat, m[0] + 12, Wave::Sine, 0.04f, 0.04f);
        t += m[1];
    }
    // The echo comes before the levelling because it raises the peak. The level set here is final,
    // as Add() does not touch the music.
    add_echo(b, beat * 0.75f, 0.35f, 3);
    normalise(b, 0.6f);
    return b;
}

// A location visit: D minor at 60 beats a minute, 16 beats: low drone, heartbeat, sparse bells.
Buffer make_game_theme() {
    const float beat = 1.f, loop = 16 * beat;
    Buffer b(samples_for(loop));
    add_drone(b, loop, midi_hz(38), 0.2f, Wave::Saw, 180, 1);  // D2
    add_drone(b, loop, midi_hz(45), 0.08f, Wave::Triangle, 400, 3);
    for (int i = 0; i < 16; i += 2) {
        add_kick(b, i * beat, 0.35f, true);
        // The second, softer beat follows after 0.28 seconds, not beats, so it would keep that gap
        // if the tempo changed.
        add_kick(b, i * beat + 0.28f, 0.2f, true);
    }
    // Pairs of beat and MIDI note, the reverse of the menu melody's order. The bell on beat 15
    // rings for up to 1.8 s and wraps into the start.
    const float bells[][2] = {{0, 74},  {3, 72},  {4, 69},  {7, 65}, {8, 67},
                              {10, 69}, {12, 70}, {14, 69}, {15, 64}};
    for (const auto& m : bells) add_bell(b, m[0] * beat, midi_hz(m[1]), 0.12f, 0.45f, true);
    add_chord(b, 0, 8 * beat, {50, 53, 57}, 0.04f);
    add_chord(b, 8 * beat, 8 * beat, {46, 50, 53}, 0.04f);
    add_echo(b, beat * 0.5f, 0.4f, 3);
    normalise(b, 0.6f);
    return b;
}

// A battle: drums, a driving bass and a stab melody over a minor progression.
Buffer make_battle_theme(float bpm, float root, const float (&progression)[4], const float (&riff)[8],
                         std::uint32_t seed) {
    // 16 beats make four bars of four: at 120 beats a minute a beat is 0.5 s and the loop 8 s.
    const float beat = 60.f / bpm, loop = 16 * beat;
    Buffer b(samples_for(loop));
    for (int i = 0; i < 16; ++i) {
        add_kick(b, i * beat, 0.5f, true);
        // Odd indices are the second and fourth beats of a bar. Seeds run from seed + 1 to seed +
        // 15 here and from seed + 50 for the hats, so no two bursts share their noise.
        if (i % 2 == 1) add_snare(b, i * beat, 0.35f, seed + i, true);
        add_noise(
            b,
            {i * beat + beat * 0.5f, 0.04f, 0.12f, {0.001f, 0.01f, 0.01f}, 8000, 8000, 2.f, 0, seed + 50 + i},
            true);  // off-beat hat
    }
    for (int bar = 0; bar < 4; ++bar)
        for (int e = 0; e < 8; ++e) {
            // Eighth notes on the bar's chord root, with the fourth and eighth jumping up an
            // octave.
            const float note = root + progression[bar] + (e % 4 == 3 ? 12 : 0);
            add_note(b, (bar * 4 + e * 0.5f) * beat, beat * 0.45f, note, Wave::Saw, 0.22f, 0.005f, 500);
        }
    for (int bar = 0; bar < 4; ++bar)
        for (int e = 0; e < 8; ++e) {
            // A negative entry is a rest, so a riff cannot go below the bar's root. Other entries
            // are semitones above it: with root 28, progression -4 and riff 7 the note is 28 + 24
            // - 4 + 7 = 55.
            if (riff[e] < 0) continue;
            add_note(b, (bar * 4 + e * 0.5f) * beat, beat * 0.4f, root + 24 + progression[bar] + riff[e],
                     Wave::Square, 0.07f, 0.005f, 2200);
        }
    add_echo(b, beat * 0.75f, 0.25f, 2);
    normalise(b, 0.65f);
    return b;
}

}  // namespace

// The names are the keys AssignTo() looks up, so both must change together. Numbered variants have
// to start at 0 and leave no gap, or FindAll() misses the later ones.
SoundSynth::SoundSynth() {
    Add("tileClicked", make_tick());
    for (int i = 0; i < 3; ++i) Add("playerHit" + std::to_string(i), make_player_hit(i));
    for (int i = 0; i < 3; ++i) Add("enemyHit" + std::to_string(i), make_enemy_hit(i));
    for (int i = 0; i < 4; ++i) Add("footsteps" + std::to_string(i), make_footstep(i));
    Add("pageTurn", make_page_turn(3, 0.4f));
    Add("battleWon", make_victory());
    Add("battleLost", make_lose());
    Add("enemyReveal", make_enemy_reveal());
    Add("chestOpen", make_chest_open());
    Add("weaponReward", make_ring(midi_hz(69), 1.6f));
    Add("weaponUpgrade", make_weapon_upgrade());
    Add("spellReward", make_sparkle(5, 0.7f, 1800, 5200));
    Add("rewardMap", make_reward_map());
    Add("heal", make_heal());
    Add("summon", make_summon());
    Add("shuffle", make_shuffle());
    Add("annihilate", make_annihilate());
    Add("flag", make_flag());
    Add("skull", make_skull());
    Add("levelUp", make_level_up());
    Add("themeMusic", make_menu_theme());
    Add("gameMusic", make_game_theme());
    // E minor and C minor, both with the chords i VI VII V.
    Add("battleMusic0", make_battle_theme(120, 28, {0, -4, -2, -5}, {0, -1, 7, -1, 3, 2, 0, -1}, 300));
    Add("battleMusic1", make_battle_theme(112, 24, {0, -4, -2, -5}, {7, -1, 3, 5, -1, 3, 2, -1}, 400));
}

// Built on the first call, which therefore takes as long as the whole synthesis; the language
// makes other threads calling meanwhile wait for it. Later calls just return the same object.
const SoundSynth& SoundSynth::Shared() {
    static const SoundSynth shared;
    return shared;
}

const engine::AudioClip* SoundSynth::Add(std::string name, std::vector<float> samples) {
    // Effects are peak-normalised here; the loops came out at their own level already.
    if (name.find("Music") == std::string::npos) normalise(samples, 0.85f);
    // The name is moved away here, so the check for "Music" has to come first. Clips sit behind
    // unique_ptr, so pointers handed out stay valid when the vector grows.
    clips_.push_back(std::make_unique<engine::AudioClip>(std::move(name), std::move(samples)));
    return clips_.back().get();
}

// Exact, case-sensitive match by linear search. If a name were added twice, the first clip would
// win.
const engine::AudioClip* SoundSynth::Find(const std::string& name) const {
    for (const auto& c : clips_)
        if (c->name() == name) return c.get();
    return nullptr;
}

std::vector<const engine::AudioClip*> SoundSynth::FindAll(const std::string& prefix) const {
    std::vector<const engine::AudioClip*> found;
    // Counts up until a number is missing: "playerHit" finds 0, 1 and 2, then stops at 3. An
    // unknown prefix gives an empty list.
    for (int i = 0;; ++i) {
        const engine::AudioClip* c = Find(prefix + std::to_string(i));
        if (!c) return found;
        found.push_back(c);
    }
}

// The handler receives pointers to clips this object owns, so this object must outlive their use.
// A misspelt name raises no error; its field simply becomes nullptr.
void SoundSynth::AssignTo(AudioHandler& h) const {
    h.themeMusic = Find("themeMusic");
    h.gameMusic = Find("gameMusic");
    h.battleMusic = FindAll("battleMusic");
    h.tileClicked = Find("tileClicked");
    h.playerHit = FindAll("playerHit");
    h.enemyHit = FindAll("enemyHit");
    h.footsteps = FindAll("footsteps");
    h.pageTurn = Find("pageTurn");
    h.battleWon = Find("battleWon");
    h.battleLost = Find("battleLost");
    h.enemyReveal = Find("enemyReveal");
    h.chestOpen = Find("chestOpen");
    h.weaponReward = Find("weaponReward");
    h.weaponUpgrade = Find("weaponUpgrade");
    h.spellReward = Find("spellReward");
    h.rewardMap = Find("rewardMap");
    h.heal = Find("heal");
    h.summon = Find("summon");
    h.shuffle = Find("shuffle");
    h.annihilate = Find("annihilate");
    h.flag = Find("flag");
    h.skull = Find("skull");
    h.levelUp = Find("levelUp");
    // Has to come last, when the lists it counts are filled.
    h.CountLists();
}

}  // namespace game
