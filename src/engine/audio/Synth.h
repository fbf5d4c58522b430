#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

// Sound made by our own code from tones, noise and envelopes: mono float samples at
// AudioClip::kSampleRate. Every operation mixes into a buffer, so a sound is built part by part.
class Synth {
  public:
    using Buffer = std::vector<float>;

    enum class Wave { Sine, Triangle, Saw, Square };

    // Deterministic noise: the same seed makes the same sound every run.
    class Noise {
      public:
        explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
        // A value in [-1, 1].
        float Next() {
            state_ ^= state_ << 13;
            state_ ^= state_ >> 17;
            state_ ^= state_ << 5;
            return static_cast<float>(state_) / 2147483647.5f - 1.f;
        }
        float Uniform(float a, float b) { return a + (b - a) * (Next() * 0.5f + 0.5f); }

      private:
        std::uint32_t state_;
    };

    // Loudness over time: a linear attack, then an exponential decay (0 = hold), and a short
    // linear release at the end so nothing clicks.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0;
        float release = 0.01f;
    };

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

    // Samples in `seconds`, at least one.
    static int SamplesFor(float seconds);
    // The frequency of a MIDI note number (69 is A 440 Hz); fractions detune.
    static float MidiHz(float note);
    // A frequency nudged to a whole number of cycles per loop, so a drone joins up at the seam.
    static float LoopHz(float hz, float loopSeconds);

    // Adds a tone; with `wrap` its tail continues at the start of the buffer (seamless loops).
    static void AddTone(Buffer& b, const Tone& t, bool wrap = false);
    // Adds band-passed noise; `wrap` as for a tone.
    static void AddNoise(Buffer& b, const NoiseBurst& nb, bool wrap = false);
    // A struck metal or glass: inharmonic partials, the higher ones dying sooner.
    static void AddBell(Buffer& b, float start, float freq, float gain, float decay, bool wrap = false);
    // A held tone over the whole loop that swells `swellCycles` times and joins up at the seam.
    static void AddDrone(Buffer& b, float loopSeconds, float hz, float gain, Wave wave, float cutoff,
                         float swellCycles);
    static void AddKick(Buffer& b, float start, float gain, bool wrap);
    static void AddSnare(Buffer& b, float start, float gain, std::uint32_t seed, bool wrap);
    // A note of a loop: soft attack, tail wrapping into the loop's start.
    static void AddNote(Buffer& b, float start, float length, float midi, Wave wave, float gain, float attack,
                        float cutoff = 0);
    // A soft pad of the given MIDI notes (at least one), with a slow beat against its root.
    static void AddChord(Buffer& b, float start, float length, std::initializer_list<float> notes,
                         float gain);

    // Echoes that wrap around, for loops whose end flows into their start.
    static void AddEcho(Buffer& b, float delaySeconds, float feedback, int taps);
    // Scales the buffer so its loudest sample is `peak`; silence stays silent.
    static void Normalise(Buffer& b, float peak);
};

}  // namespace engine
