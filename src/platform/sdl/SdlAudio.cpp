/*
 * Mixes sounds in a callback on SDL's audio thread, or only keeps end times when no device could
 * be opened. Fill hands voices_ to MixVoices, which advances and ends them; Play, Stop, SetVolume
 * and IsPlaying reach the same map under DeviceLock. A voice points at its clip's samples, so
 * these must stay in memory while it plays. A voice that has ended stays in the map, not playing,
 * until Play replaces it.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace platform {

using engine::AudioClip;
using engine::Log;

namespace {

// Keeps the audio thread out of the voices while the frame thread changes them.
struct DeviceLock {
    SDL_AudioDeviceID device;
    explicit DeviceLock(SDL_AudioDeviceID d) : device(d) {
        if (device) SDL_LockAudioDevice(device);
    }
    ~DeviceLock() {
        if (device) SDL_UnlockAudioDevice(device);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;
};

}  // namespace

SdlAudio::SdlAudio() {
    // The voices are mixed in the clips' own form (mono 16-bit samples at their rate); SDL converts
    // the mix for a device that wants another, so a clip is always played from its own samples.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No audio device (") + SDL_GetError() + "); running silent");
        return;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudio::Fill;
    want.userdata = this;
    SDL_AudioSpec have;
    // The last argument allows no changes to the asked format, so Fill can count on mono 16-bit
    // samples whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Info(std::string("No audio device (") + SDL_GetError() + "); running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device opens paused, so the sum gets its size before the callback can first run.
    sum_.resize(have.samples);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    // Without a device the constructor has left no audio subsystem running, so there is nothing to
    // quit.
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::MixVoices(std::unordered_map<int, Voice>& voices, std::vector<std::int32_t>& sum,
                         std::int16_t* out, std::size_t count) {
    // Each voice adds into a wide sum, held within 16 bits once all are in.
    if (sum.size() < count) sum.resize(count);
    std::fill(sum.begin(), sum.begin() + static_cast<std::ptrdiff_t>(count), 0);
    for (auto& [id, v] : voices) {
        if (!v.playing || v.count == 0) continue;
        // Volume becomes fixed point with 256 as full: 0.5 gives 128, and a sample of 1000 then
        // adds (1000 * 128) >> 8 = 500.
        const auto gain = static_cast<std::int32_t>(std::lround(std::clamp(v.volume, 0.f, 1.f) * 256.f));
        std::size_t i = 0;
        while (i < count && v.playing) {
            // Each pass runs to the end of the clip or of the buffer, whichever is nearer. A
            // looping clip of 300 samples standing at 250, asked for 400, gives 50, 300 and 50,
            // and ends with `at` at 50.
            const std::size_t n = std::min(count - i, v.count - v.at);
            for (std::size_t k = 0; k < n; ++k) sum[i + k] += (v.samples[v.at + k] * gain) >> 8;
            i += n;
            v.at += n;
            if (v.at >= v.count) {
                v.at = 0;
                v.playing = v.loop;
            }
        }
    }
    // Two voices at 30000 and 10000 give 32767 here instead of wrapping to a negative sample.
    // Every output sample is written, so silence comes out as zeros.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
}

// SDL holds the device lock during the callback, so none is taken here. `len` is in bytes: 2048 of
// them are 1024 samples.
void SDLCALL SdlAudio::Fill(void* self, Uint8* stream, int len) {
    auto* audio = static_cast<SdlAudio*>(self);
    MixVoices(audio->voices_, audio->sum_, reinterpret_cast<std::int16_t*>(stream),
              static_cast<std::size_t>(len) / sizeof(std::int16_t));
}

void SdlAudio::Play(int sourceId, const AudioClip* clip, float volume, bool loop) {
    if (!clip) return;
    if (!device_) {
        // Rounded up, so 1.2345 seconds counts as 1235 ms and the clip does not end early.
        const auto ms = static_cast<std::uint64_t>(std::ceil(clip->length() * 1000.f));
        silent_[sourceId] = Silent{SDL_GetTicks64() + ms, loop};
        return;
    }
    const AudioClip::Samples& samples = clip->samples();
    // MixVoices skips a voice without samples and would never end it, so IsPlaying would stay
    // true.
    if (samples.empty()) return;
    const DeviceLock lock(device_);
    // The source's former voice is replaced whole, so playing again starts from the first sample.
    voices_[sourceId] = Voice{samples.data(), samples.size(), 0, volume, loop, true};
}

void SdlAudio::Stop(int sourceId) {
    silent_.erase(sourceId);
    if (!device_) return;
    const DeviceLock lock(device_);
    if (auto it = voices_.find(sourceId); it != voices_.end()) it->second.playing = false;
}

void SdlAudio::SetVolume(int sourceId, float volume) {
    if (!device_) return;
    const DeviceLock lock(device_);
    if (auto it = voices_.find(sourceId); it != voices_.end()) it->second.volume = volume;
}

void SdlAudio::SetPaused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

bool SdlAudio::IsPlaying(int sourceId) const {
    if (!device_) {
        auto it = silent_.find(sourceId);
        // A looping clip has no end by the clock and lasts until Stop erases it or Play replaces
        // it.
        return it != silent_.end() && (it->second.loop || SDL_GetTicks64() < it->second.endsAtMs);
    }
    const DeviceLock lock(device_);
    auto it = voices_.find(sourceId);
    return it != voices_.end() && it->second.playing;
}

}  // namespace platform
