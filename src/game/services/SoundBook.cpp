/*
 * Synthesises effects and music loops as sample buffers. Named recipes pair a clip with the
 * function that mixes its tones, noises and bells; the result is levelled, and AssignTo finds the
 * clips by name to fill the audio handler. One shared build makes them either on helper threads
 * that fulfil promises or in place through deferred futures, a clip per progress call. Its book
 * exists as soon as the build has started, while clips may still be waiting for samples. The first
 * call to start the build fixes which way is used.
 */
#include "game/services/SoundBook.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/Synth.h"
#include "game/services/AudioHandler.h"

namespace game {

namespace {

using engine::Synth;
using Buffer = Synth::Buffer;
using Noise = Synth::Noise;
using Tone = Synth::Tone;
using Wave = Synth::Wave;

// ---- effects ----

Buffer make_tick() {
    // The buffer is a little longer than the longest layer, which ends at 0.05 s.
    Buffer b(Synth::SamplesFor(0.06f));
    Synth::AddTone(b, {0, 0.05f, 2600, 2200, Wave::Sine, 0.6f, {0.0005f, 0.012f, 0.005f}});
    Synth::AddTone(b, {0, 0.03f, 5200, 0, Wave::Triangle, 0.2f, {0.0005f, 0.006f, 0.005f}});
    Synth::AddNoise(b, {0, 0.01f, 0.3f, {0.0002f, 0.003f, 0.002f}, 6000, 6000, 1.5f, 0, 7});
    return b;
}

Buffer make_player_hit(int variant) {
    Buffer b(Synth::SamplesFor(0.35f));
    // Variants 0 to 2 give 110, 128 and 146 Hz. Both tones are scaled from this base, so a variant
    // changes the pitch but keeps the shape of the fall.
    const float base = 110.f + variant * 18.f;
    Synth::AddTone(b, {0, 0.32f, base, base * 0.42f, Wave::Sine, 0.9f, {0.002f, 0.09f, 0.03f}});
    Synth::AddTone(b, {0, 0.2f, base * 0.5f, base * 0.3f, Wave::Triangle, 0.4f, {0.002f, 0.06f, 0.03f}, 300});
    Synth::AddNoise(b, {0,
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
    Buffer b(Synth::SamplesFor(0.3f));
    // The two noise layers use seeds 100 apart, such as 21 and 121 for variant 0, so that they do
    // not repeat one another's pattern.
    const auto seed = static_cast<std::uint32_t>(21 + variant);
    // The blade: a bright band sweeping down; then the crunch of grains.
    Synth::AddNoise(b,
                    {0, 0.16f, 0.8f, {0.004f, 0.06f, 0.03f}, 6500.f - variant * 700.f, 1500, 3.f, 0, seed});
    Synth::AddNoise(
        b,
        {0.03f, 0.2f, 0.5f, {0.001f, 0.05f, 0.04f}, 900, 400, 0.7f, 0, seed + 100, 0.04f + variant * 0.015f});
    Synth::AddTone(b,
                   {0.02f, 0.15f, 220.f + variant * 25.f, 90, Wave::Saw, 0.25f, {0.002f, 0.05f, 0.03f}, 800});
    return b;
}

// Times are fractions of length, so the page turn (0.4 s) and the map reward (0.45 s) share one
// shape. At 0.4 s the flutter runs from 0.08 s to 0.32 s.
Buffer make_page_turn(std::uint32_t seed, float length) {
    Buffer b(Synth::SamplesFor(length));
    Synth::AddNoise(b, {0, length, 0.7f, {length * 0.35f, 0, length * 0.5f}, 900, 5000, 1.2f, 0, seed});
    // The paper's flutter: a few soft grains riding on the sweep.
    Synth::AddNoise(
        b, {length * 0.2f, length * 0.6f, 0.25f, {0.01f, 0, 0.1f}, 3000, 2000, 0.8f, 0, seed + 1, 0.01f});
    return b;
}

Buffer make_footstep(int variant) {
    // Variants 0 to 3 raise both layers a little, the noise starting at 260, 300, 340 or 380, so
    // that steps in a row do not sound identical.
    Buffer b(Synth::SamplesFor(0.16f));
    Synth::AddNoise(b, {0,
                        0.14f,
                        0.8f,
                        {0.004f, 0.03f, 0.03f},
                        260.f + variant * 40.f,
                        120,
                        0.8f,
                        500,
                        static_cast<std::uint32_t>(31 + variant)});
    Synth::AddTone(b, {0, 0.1f, 80.f + variant * 6.f, 55, Wave::Sine, 0.5f, {0.003f, 0.03f, 0.03f}});
    return b;
}

// Starts the notes one step apart and lets the last ring longer by tail. Five notes with step
// 0.11, length 0.2 and tail 0.6 need 4 * 0.11 + 0.2 + 0.6 = 1.24 s. The list must hold at least
// one note, because size() - 1 is unsigned and would wrap on an empty one.
Buffer make_arpeggio(std::initializer_list<float> notes, float step, float noteLength, Wave wave,
                     float tail) {
    const float length = step * (notes.size() - 1) + noteLength + tail;
    Buffer b(Synth::SamplesFor(length));
    float t = 0;
    int i = 0;
    for (float n : notes) {
        const bool last = i == static_cast<int>(notes.size()) - 1;
        const float len = last ? noteLength + tail : noteLength;
        Synth::AddTone(
            b, {t, len, Synth::MidiHz(n), 0, wave, 0.45f, {0.008f, last ? 0.5f : 0.18f, 0.05f}, 3000});
        // Twelve semitones up is one octave: a quiet second voice that brightens the note.
        Synth::AddTone(b, {t, len, Synth::MidiHz(n + 12), 0, Wave::Sine, 0.12f, {0.008f, 0.15f, 0.05f}});
        t += step;
        ++i;
    }
    return b;
}

Buffer make_victory() {
    return make_arpeggio({60, 64, 67, 72, 76}, 0.11f, 0.2f, Wave::Square, 0.6f);
}

Buffer make_lose() {
    Buffer b(Synth::SamplesFor(2.0f));
    const float notes[] = {67, 63, 62, 60};  // G, E flat, D, C: down in C minor
    float t = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three notes last 0.36 s but start 0.32 s apart, so each runs 0.04 s into the
        // next; the fourth is held.
        const float len = i == 3 ? 1.1f : 0.36f;
        Synth::AddTone(b, {t,
                           len,
                           Synth::MidiHz(notes[i]),
                           0,
                           Wave::Saw,
                           0.35f,
                           {0.02f, i == 3 ? 0.6f : 0, 0.1f},
                           1200,
                           4.5f,
                           0.006f});
        // The same note an octave lower gives the line its weight.
        Synth::AddTone(
            b, {t, len, Synth::MidiHz(notes[i] - 12), 0, Wave::Sine, 0.3f, {0.02f, i == 3 ? 0.7f : 0, 0.1f}});
        t += 0.32f;
    }
    return b;
}

Buffer make_enemy_reveal() {
    // Three saws a fraction of a semitone apart drift in and out of phase, which makes the low
    // note waver instead of standing still.
    Buffer b(Synth::SamplesFor(1.8f));
    for (float detune : {0.f, 0.3f, -0.25f})
        Synth::AddTone(b, {0, 1.8f, Synth::MidiHz(33 + detune), 0, Wave::Saw, 0.3f, {1.1f, 0, 0.5f}, 400});
    Synth::AddTone(b,
                   {0, 1.8f, Synth::MidiHz(39), 0, Wave::Sine, 0.2f, {1.2f, 0, 0.5f}});  // the tritone above
    Synth::AddNoise(b, {0, 1.8f, 0.3f, {1.3f, 0, 0.4f}, 150, 600, 1.f, 0, 41});
    return b;
}

Buffer make_creak(float length, std::uint32_t seed) {
    Buffer b(Synth::SamplesFor(length));
    // The seed sets both the noise and the random part of its last value, which lies between 0.02
    // and 0.03.
    Noise n(seed);
    Tone t{0, length, 150, 260, Wave::Saw, 0.35f, {0.05f, 0, 0.08f}, 1800, 9.f, 0.12f};
    Synth::AddTone(b, t);
    Synth::AddNoise(
        b, {0, length, 0.2f, {0.05f, 0, 0.08f}, 500, 900, 4.f, 0, seed, 0.02f + n.Uniform(0, 0.01f)});
    return b;
}

Buffer make_chest_open() {
    Buffer b = make_creak(0.55f, 51);
    // The creak's buffer ends at 0.55 s, so it is lengthened with silence before the bells go in.
    // The first bell, at 0.5 s, overlaps the end of the creak.
    b.resize(Synth::SamplesFor(1.6f), 0.f);
    Synth::AddBell(b, 0.5f, Synth::MidiHz(84), 0.4f, 0.35f);
    Synth::AddBell(b, 0.62f, Synth::MidiHz(88), 0.3f, 0.35f);
    return b;
}

// Scatters 18 short tones that tend upwards from lowHz towards highHz. For 0.7 s and 1800 to 5200
// Hz, the tone with i = 9 starts between 0.35 and 0.38 s and lies between 2990 and 3500 Hz. The
// extra 0.3 s of buffer leaves room for the last tones to die away.
Buffer make_sparkle(std::uint32_t seed, float length, float lowHz, float highHz) {
    Buffer b(Synth::SamplesFor(length + 0.3f));
    Noise n(seed);
    for (int i = 0; i < 18; ++i) {
        const float t = length * i / 18.f + n.Uniform(0, 0.03f);
        const float f = lowHz + (highHz - lowHz) * (static_cast<float>(i) / 18.f) * n.Uniform(0.7f, 1.f);
        Synth::AddTone(b, {t, 0.18f, f, 0, Wave::Sine, 0.3f, {0.002f, 0.05f, 0.03f}});
    }
    return b;
}

Buffer make_ring(float freq, float length) {
    Buffer b(Synth::SamplesFor(length));
    Synth::AddBell(b, 0, freq, 0.6f, length * 0.35f);
    Synth::AddNoise(b, {0, 0.02f, 0.4f, {0.0005f, 0.006f, 0.005f}, 5000, 5000, 2.f, 0, 61});  // the strike
    return b;
}

Buffer make_weapon_upgrade() {
    Buffer b(Synth::SamplesFor(1.8f));
    float t = 0;
    // An A major chord broken upwards, struck at 0, 0.16, 0.32 and 0.48 s; the rest of the buffer
    // is left for the ringing.
    for (float n : {69.f, 73.f, 76.f, 81.f}) {
        Synth::AddBell(b, t, Synth::MidiHz(n), 0.45f, 0.3f);
        t += 0.16f;
    }
    return b;
}

Buffer make_heal() {
    Buffer b(Synth::SamplesFor(1.6f));
    float t = 0;
    for (float n : {57.f, 61.f, 64.f, 69.f}) {  // A major, rising in
        // Each note glides up from 0.3 semitone below its pitch. Its length is 1.5 s less its
        // start, so the notes enter one by one, the last at 0.36 s, and all end together as a
        // chord.
        Tone tone{
            t,   1.5f - t, Synth::MidiHz(n - 0.3f), Synth::MidiHz(n), Wave::Triangle, 0.3f, {0.15f, 0, 0.4f},
            1500};
        Synth::AddTone(b, tone);
        Synth::AddTone(b, {t, 1.5f - t, Synth::MidiHz(n), 0, Wave::Sine, 0.2f, {0.2f, 0, 0.4f}});
        t += 0.12f;
    }
    return b;
}

Buffer make_summon() {
    Buffer b(Synth::SamplesFor(1.4f));
    Synth::AddNoise(b, {0, 0.8f, 0.8f, {0.5f, 0, 0.25f}, 300, 4000, 2.f, 0, 71});
    // Both bells start before the rush of noise ends at 0.8 s, so there is no gap between them.
    Synth::AddBell(b, 0.7f, Synth::MidiHz(79), 0.35f, 0.3f);
    Synth::AddBell(b, 0.78f, Synth::MidiHz(86), 0.25f, 0.3f);
    return b;
}

Buffer make_shuffle() {
    Buffer b(Synth::SamplesFor(0.8f));
    Noise n(81);
    for (int i = 0; i < 16; ++i) {
        // The jitter of at most 0.012 s is smaller than the 0.045 s step, so the grains stay in
        // order. The last ends by about 0.722 s, inside the buffer.
        const float t = i * 0.045f + n.Uniform(0, 0.012f);
        // The two random draws sit in a braced list, which C++ evaluates from left to right. Moved
        // into plain function arguments, their order would no longer be fixed.
        Synth::AddNoise(b, {t,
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
    Buffer b(Synth::SamplesFor(1.6f));
    // All three layers start together and sink: 85 to 28, 60 to 30, and the noise from 1200 to 90.
    Synth::AddTone(b, {0, 1.5f, 85, 28, Wave::Sine, 0.9f, {0.003f, 0.45f, 0.2f}});
    Synth::AddTone(b, {0, 0.8f, 60, 30, Wave::Saw, 0.3f, {0.003f, 0.25f, 0.2f}, 250});
    Synth::AddNoise(b, {0, 1.4f, 0.9f, {0.002f, 0.35f, 0.3f}, 1200, 90, 0.7f, 1500, 91});
    return b;
}

Buffer make_flag() {
    Buffer b(Synth::SamplesFor(0.55f));
    // A short G leads at 0.1 s into C and E sounding together.
    Synth::AddTone(b, {0, 0.1f, Synth::MidiHz(67), 0, Wave::Square, 0.35f, {0.003f, 0, 0.03f}, 3500});
    Synth::AddTone(b, {0.1f, 0.4f, Synth::MidiHz(72), 0, Wave::Square, 0.35f, {0.003f, 0.15f, 0.05f}, 3500});
    Synth::AddTone(b, {0.1f, 0.4f, Synth::MidiHz(76), 0, Wave::Triangle, 0.2f, {0.003f, 0.15f, 0.05f}});
    return b;
}

Buffer make_skull() {
    Buffer b(Synth::SamplesFor(1.3f));
    Noise n(101);
    for (int i = 0; i < 12; ++i) {
        // A grain lasts 0.05 s and the jitter adds at most 0.02 s, so each ends by the start of
        // the next 0.07 s slot and the clicks stay separate.
        const float t = i * 0.07f + n.Uniform(0, 0.02f);
        Synth::AddNoise(b, {t,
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
    Synth::AddTone(b, {0, 1.3f, Synth::MidiHz(76), 0, Wave::Sine, 0.18f, {0.3f, 0, 0.4f}, 0, 6.f, 0.02f});
    Synth::AddTone(b, {0, 1.3f, Synth::MidiHz(77), 0, Wave::Sine, 0.14f, {0.4f, 0, 0.4f}, 0, 5.f, 0.02f});
    return b;
}

Buffer make_level_up() {
    Buffer b = make_arpeggio({60, 64, 67, 72, 76, 79, 84}, 0.09f, 0.16f, Wave::Square, 0.2f);
    // The seventh note starts at 6 * 0.09 = 0.54 s and the closing chord 0.1 s later, at 0.64 s,
    // while that note still sounds. The 0.09 and the 6 repeat the step and the number of gaps in
    // the call above, so they must change together.
    const float end = 0.09f * 6 + 0.1f;
    // Lengthened before the chord is added: the arpeggio alone ends at 0.9 s, the chord at 1.94 s.
    b.resize(Synth::SamplesFor(end + 1.4f), 0.f);
    for (float n : {72.f, 76.f, 79.f, 84.f})
        Synth::AddTone(
            b, {end, 1.3f, Synth::MidiHz(n), 0, Wave::Saw, 0.18f, {0.01f, 0.6f, 0.2f}, 2500, 5.f, 0.004f});
    return b;
}

Buffer make_reward_map() {
    Buffer b = make_page_turn(111, 0.45f);
    // The page turn ends at 0.45 s, so the buffer is lengthened first. The first bell falls on the
    // last rustle and the second after it.
    b.resize(Synth::SamplesFor(1.3f), 0.f);
    Synth::AddBell(b, 0.38f, Synth::MidiHz(81), 0.35f, 0.3f);
    Synth::AddBell(b, 0.5f, Synth::MidiHz(88), 0.25f, 0.3f);
    return b;
}

// ---- music loops ----

// The menu: A minor at 80 beats a minute, 16 beats (12 s): drone, pad and a slow melody.
Buffer make_menu_theme() {
    const float beat = 0.75f, loop = 16 * beat;
    Buffer b(Synth::SamplesFor(loop));
    Synth::AddDrone(b, loop, Synth::MidiHz(33), 0.22f, Wave::Saw, 220, 1);  // A1
    Synth::AddDrone(b, loop, Synth::MidiHz(40), 0.1f, Wave::Sine, 0, 2);    // E2
    const std::initializer_list<float> chords[] = {{57, 60, 64}, {53, 57, 60}, {50, 53, 57}, {52, 56, 59}};
    // Four chords of four beats each fill the 16-beat loop exactly.
    for (int c = 0; c < 4; ++c) Synth::AddChord(b, c * 4 * beat, 4 * beat, chords[c], 0.06f);
    // Pairs of note and length in beats. Each row adds up to 8, so the melody fills the 16 beats;
    // a changed length needs another to balance it.
    const float melody[][2] = {{69, 1.5f}, {72, 0.5f}, {71, 1}, {69, 1}, {65, 1.5f}, {69, 0.5f}, {67, 2},
                               {62, 1.5f}, {65, 0.5f}, {64, 1}, {62, 1}, {64, 1.5f}, {68, 0.5f}, {71, 2}};
    float t = 0;
    for (const auto& m : melody) {
        // Held 10% beyond its written length, so a note runs slightly into the next; its quiet
        // octave below is not.
        Synth::AddNote(b, t * beat, m[1] * beat * 1.1f, m[0], Wave::Sine, 0.2f, 0.04f);
        Synth::AddNote(b, t * beat, m[1] * beat, m[0] + 12, Wave::Sine, 0.04f, 0.04f);
        t += m[1];
    }
    Synth::AddEcho(b, beat * 0.75f, 0.35f, 3);
    // Levelling comes after the echo, whose repeats would otherwise push the peak past 0.6.
    Synth::Normalise(b, 0.6f);
    return b;
}

// A location visit: D minor at 60 beats a minute, 16 beats: low drone, heartbeat, sparse bells.
Buffer make_game_theme() {
    const float beat = 1.f, loop = 16 * beat;
    Buffer b(Synth::SamplesFor(loop));
    Synth::AddDrone(b, loop, Synth::MidiHz(38), 0.2f, Wave::Saw, 180, 1);  // D2
    Synth::AddDrone(b, loop, Synth::MidiHz(45), 0.08f, Wave::Triangle, 400, 3);
    // A double beat every two seconds, at 0 and 0.28 s, then 2 and 2.28 s, and so on.
    for (int i = 0; i < 16; i += 2) {
        Synth::AddKick(b, i * beat, 0.35f, true);
        Synth::AddKick(b, i * beat + 0.28f, 0.2f, true);
    }
    // Here the pairs are start beat and note, unlike the menu melody, which holds note and length.
    const float bells[][2] = {{0, 74},  {3, 72},  {4, 69},  {7, 65}, {8, 67},
                              {10, 69}, {12, 70}, {14, 69}, {15, 64}};
    for (const auto& m : bells) Synth::AddBell(b, m[0] * beat, Synth::MidiHz(m[1]), 0.12f, 0.45f, true);
    // D minor under the first half of the loop and B flat major under the second.
    Synth::AddChord(b, 0, 8 * beat, {50, 53, 57}, 0.04f);
    Synth::AddChord(b, 8 * beat, 8 * beat, {46, 50, 53}, 0.04f);
    Synth::AddEcho(b, beat * 0.5f, 0.4f, 3);
    Synth::Normalise(b, 0.6f);
    return b;
}

// A battle: drums, a driving bass and a stab melody over a minor progression.
Buffer make_battle_theme(float bpm, float root, const float (&progression)[4], const float (&riff)[8],
                         std::uint32_t seed) {
    // At 120 beats a minute a beat is 0.5 s and the loop 8 s; at 112 the loop is about 8.57 s.
    const float beat = 60.f / bpm, loop = 16 * beat;
    Buffer b(Synth::SamplesFor(loop));
    for (int i = 0; i < 16; ++i) {
        Synth::AddKick(b, i * beat, 0.5f, true);
        // Counted from 0, odd beats are the second and fourth of each bar. The beat number is
        // added to the seed so that the hits differ.
        if (i % 2 == 1) Synth::AddSnare(b, i * beat, 0.35f, seed + i, true);
        Synth::AddNoise(
            b,
            {i * beat + beat * 0.5f, 0.04f, 0.12f, {0.001f, 0.01f, 0.01f}, 8000, 8000, 2.f, 0, seed + 50 + i},
            true);  // off-beat hat
    }
    for (int bar = 0; bar < 4; ++bar)
        for (int e = 0; e < 8; ++e) {
            // Eight half-beat notes to a bar, all on the bar's chord root, with the fourth and
            // eighth an octave up.
            const float note = root + progression[bar] + (e % 4 == 3 ? 12 : 0);
            Synth::AddNote(b, (bar * 4 + e * 0.5f) * beat, beat * 0.45f, note, Wave::Saw, 0.22f, 0.005f, 500);
        }
    for (int bar = 0; bar < 4; ++bar)
        for (int e = 0; e < 8; ++e) {
            // A negative entry is a rest. Others are semitones above the bar's chord root, two
            // octaves over the bass: with root 28, the second bar's -4 and a riff value of 7 the
            // note is 28 + 24 - 4 + 7 = 55.
            if (riff[e] < 0) continue;
            Synth::AddNote(b, (bar * 4 + e * 0.5f) * beat, beat * 0.4f,
                           root + 24 + progression[bar] + riff[e], Wave::Square, 0.07f, 0.005f, 2200);
        }
    Synth::AddEcho(b, beat * 0.75f, 0.25f, 2);
    Synth::Normalise(b, 0.65f);
    return b;
}

// A recipe's samples, made and levelled: effects are peak-normalised here; the loops came out at
// their own level already.
Buffer make(const SoundBook::Recipe& r) {
    Buffer b = r.make();
    // The name decides: a loop whose name lacks "Music" would be levelled again, to 0.85 instead
    // of its own 0.6 or 0.65.
    if (r.name.find("Music") == std::string::npos) Synth::Normalise(b, 0.85f);
    return b;
}

// The same as the clip keeps it: in 16 bits.
engine::AudioClip::Samples made(const SoundBook::Recipe& r) {
    return engine::AudioClip::FromFloats(make(r));
}

// Every clip and how it is made, the long loops first so that shared out among threads they
// start early and the short effects fill in around them; the menu's own theme before all.
std::vector<SoundBook::Recipe> recipes() {
    // AssignTo looks clips up by these exact names, so a renamed recipe needs the same change
    // there.
    std::vector<SoundBook::Recipe> r;
    r.push_back({"themeMusic", make_menu_theme});
    // The false marks a clip that the menu's progress does not count.
    r.push_back({"gameMusic", make_game_theme, false});
    // E minor and C minor, both with the chords i VI VII V.
    r.push_back({"battleMusic0",
                 [] {
                     return make_battle_theme(120, 28, {0, -4, -2, -5}, {0, -1, 7, -1, 3, 2, 0, -1}, 300);
                 },
                 false});
    r.push_back({"battleMusic1",
                 [] {
                     return make_battle_theme(112, 24, {0, -4, -2, -5}, {7, -1, 3, 5, -1, 3, 2, -1}, 400);
                 },
                 false});
    r.push_back({"tileClicked", make_tick});
    // Variants must be numbered from 0 without gaps, since FindAll stops at the first missing
    // number. The index is captured by value because the recipe runs long after this loop has
    // ended.
    for (int i = 0; i < 3; ++i)
        r.push_back({"playerHit" + std::to_string(i), [i] { return make_player_hit(i); }});
    for (int i = 0; i < 3; ++i)
        r.push_back({"enemyHit" + std::to_string(i), [i] { return make_enemy_hit(i); }});
    for (int i = 0; i < 4; ++i)
        r.push_back({"footsteps" + std::to_string(i), [i] { return make_footstep(i); }});
    r.push_back({"pageTurn", [] { return make_page_turn(3, 0.4f); }});
    r.push_back({"battleWon", make_victory});
    r.push_back({"battleLost", make_lose});
    r.push_back({"enemyReveal", make_enemy_reveal});
    r.push_back({"chestOpen", make_chest_open});
    r.push_back({"weaponReward", [] { return make_ring(Synth::MidiHz(69), 1.6f); }});
    r.push_back({"weaponUpgrade", make_weapon_upgrade});
    r.push_back({"spellReward", [] { return make_sparkle(5, 0.7f, 1800, 5200); }});
    r.push_back({"rewardMap", make_reward_map});
    r.push_back({"heal", make_heal});
    r.push_back({"summon", make_summon});
    r.push_back({"shuffle", make_shuffle});
    r.push_back({"annihilate", make_annihilate});
    r.push_back({"flag", make_flag});
    r.push_back({"skull", make_skull});
    r.push_back({"levelUp", make_level_up});
    return r;
}

// The shared book, made by a few helper threads that take the recipes one by one. The book and
// its clips are there at once; each clip's samples come when its recipe is done.
class SharedBuild {
  public:
    // A local static is built once even if threads race to the first call, and its destructor runs
    // at program exit.
    static SharedBuild& Get() {
        static SharedBuild build;
        return build;
    }
    // Destroying a thread that is still joinable would end the program. The wait lasts until the
    // helpers have worked through the recipes that remain.
    ~SharedBuild() {
        for (std::thread& t : threads_)
            if (t.joinable()) t.join();
    }

    // Only the first call has an effect. Progress and Book call this with the default, so whoever
    // wants the build in place must ask for it before using either of them.
    void Start(bool onHelperThreads = true) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (started_) return;
        started_ = true;
        recipes_ = recipes();
        // Both vectors have their final size before a thread starts or a pointer is taken: helpers
        // index them without the lock, and the deferred tasks keep pointers to recipes_ elements.
        promises_.resize(recipes_.size());
        std::vector<std::pair<std::string, std::shared_future<engine::AudioClip::Samples>>> coming;
        for (std::size_t i = 0; i < recipes_.size(); ++i) {
            if (onHelperThreads) {
                coming.emplace_back(recipes_[i].name, promises_[i].get_future().share());
            } else {
                // Made where it is first asked for, unless a progress call made it before.
                const SoundBook::Recipe* r = &recipes_[i];
                coming.emplace_back(r->name,
                                    std::async(std::launch::deferred, [r] { return made(*r); }).share());
            }
            if (!recipes_[i].menu) ++forGame_;
        }
        book_ = std::make_unique<SoundBook>(std::move(coming));
        if (!onHelperThreads) {
            inPlace_ = true;
            return;
        }
        // hardware_concurrency() may return 0 when the number is unknown, hence the lower bound of
        // 1. One core is left for the caller: 8 cores give min(4, 7) = 4 helpers, 2 cores give 1,
        // and a single core still gets 1.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const unsigned helpers = std::min<unsigned>(kMaxHelpers, std::max(1u, cores - 1));
        for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this] { Work(); });
    }

    // With helpers this only reports; in place, each call also does a step of the work, so it has
    // to be called repeatedly for the fraction to grow.
    float Progress(bool menuOnly) {
        Start();
        if (inPlace_) MakeNext(menuOnly);
        // Of the 31 recipes three are marked as not for the menu, leaving a menu total of 28; 14
        // of those done gives 0.5.
        const std::size_t total = menuOnly ? recipes_.size() - forGame_ : recipes_.size();
        const std::size_t done = menuOnly ? doneForMenu_.load() : done_.load();
        return total == 0 ? 1.f : static_cast<float>(done) / static_cast<float>(total);
    }

    // With helpers the menu need not wait, so the answer is 1 at once. In place, each call makes
    // another menu clip and returns the true fraction.
    float StartProgress() {
        Start();
        return inPlace_ ? Progress(true) : 1.f;
    }

    const SoundBook& Book() {
        Start();
        return *book_;
    }

  private:
    static constexpr unsigned kMaxHelpers = 4;

    // Without helper threads each progress call makes one more clip, the menu's first when asked.
    void MakeNext(bool menuOnly) {
        // The book was filled in recipe order, so clip i belongs to recipe i.
        const auto& clips = book_->clips();
        for (std::size_t i = 0; i < recipes_.size(); ++i) {
            // Menu calls skip recipes and so leave holes, which is why a set of finished indexes
            // is kept and not just a position. It has no lock: in-place progress calls belong on
            // one thread.
            if (made_.count(i) || (menuOnly && !recipes_[i].menu)) continue;
            // Asking for the samples runs the deferred recipe here; one already made by an earlier
            // request is simply counted.
            clips[i]->samples();
            made_.insert(i);
            if (recipes_[i].menu) ++doneForMenu_;
            ++done_;
            return;
        }
    }

    void Work() {
        // The atomic increment gives each index to exactly one helper, in list order, and a helper
        // ends when the indexes run out.
        for (std::size_t i = next_++; i < recipes_.size(); i = next_++) {
            // The promise is fulfilled before the counters rise, so a clip that has been counted
            // is ready to play.
            promises_[i].set_value(made(recipes_[i]));
            if (recipes_[i].menu) ++doneForMenu_;
            ++done_;
        }
    }

    // Guards the start of the build only; afterwards the helpers share work through the atomics
    // below.
    std::mutex mutex_;
    bool started_ = false;
    std::vector<SoundBook::Recipe> recipes_;
    std::vector<std::promise<engine::AudioClip::Samples>> promises_;
    // How many recipes the menu does not wait for; fixed once Start has run.
    std::size_t forGame_ = 0;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> done_{0};
    std::atomic<std::size_t> doneForMenu_{0};
    std::vector<std::thread> threads_;
    std::unique_ptr<SoundBook> book_;
    bool inPlace_ = false;
    std::set<std::size_t> made_;
};

}  // namespace

std::vector<SoundBook::Recipe> SoundBook::Recipes() {
    return recipes();
}

// Makes every clip on the calling thread before returning, independently of the shared build.
SoundBook::SoundBook() {
    for (Recipe& r : recipes()) {
        // make() reads the recipe's name to choose the level, so it must run before the name is
        // moved away.
        Buffer b = make(r);
        Add(std::move(r.name), std::move(b));
    }
}

SoundBook::SoundBook(
    std::vector<std::pair<std::string, std::shared_future<engine::AudioClip::Samples>>> coming) {
    for (auto& [name, samples] : coming)
        clips_.push_back(std::make_unique<engine::AudioClip>(std::move(name), std::move(samples)));
}

void SoundBook::StartBuilding(bool onHelperThreads) {
    SharedBuild::Get().Start(onHelperThreads);
}

float SoundBook::BuildProgress() {
    return SharedBuild::Get().Progress(false);
}

float SoundBook::MenuProgress() {
    return SharedBuild::Get().Progress(true);
}

float SoundBook::MenuStartProgress() {
    return SharedBuild::Get().StartProgress();
}

const SoundBook& SoundBook::Shared() {
    return SharedBuild::Get().Book();
}

// The returned pointer stays valid when clips_ grows, because the vector moves the owning pointers
// and not the clips. The book keeps ownership.
const engine::AudioClip* SoundBook::Add(std::string name, std::vector<float> samples) {
    clips_.push_back(std::make_unique<engine::AudioClip>(std::move(name), std::move(samples)));
    return clips_.back().get();
}

// Gives null for an unknown name, and the first match if a name occurs twice.
const engine::AudioClip* SoundBook::Find(const std::string& name) const {
    for (const auto& c : clips_)
        if (c->name() == name) return c.get();
    return nullptr;
}

std::vector<const engine::AudioClip*> SoundBook::FindAll(const std::string& prefix) const {
    std::vector<const engine::AudioClip*> found;
    // For "enemyHit" this tries enemyHit0, 1 and 2 and stops at the missing enemyHit3. With no
    // number 0 the list is empty.
    for (int i = 0;; ++i) {
        const engine::AudioClip* c = Find(prefix + std::to_string(i));
        if (!c) return found;
        found.push_back(c);
    }
}

// The handler receives plain pointers to clips that the book owns, so the book must outlive their
// use.
void SoundBook::AssignTo(AudioHandler& h) const {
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
    // Comes last, once the lists are filled: without new counts the random picks would go on using
    // the old ones.
    h.CountLists();
}

}  // namespace game
