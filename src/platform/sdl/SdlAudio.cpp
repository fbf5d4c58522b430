#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace platform {

using engine::AudioClip;
using engine::Log;

SdlAudio::SdlAudio() {
    // The mixer works in the clips' own form (mono 16-bit samples at their rate) and the device converts
    // what it must: a clip is played from its own samples, never a copy of them.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        Log::Info(std::string("No audio device (") + SDL_GetError() + "); running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_QuerySpec(&deviceRate_, &deviceFormat_, &deviceChannels_);
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::Channel(int sourceId) {
    if (auto it = channels_.find(sourceId); it != channels_.end()) return it->second;
    const int channel = static_cast<int>(channels_.size());
    if (channel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(channel + 8);
    channels_[sourceId] = channel;
    return channel;
}

Mix_Chunk* SdlAudio::ChunkFor(const AudioClip* clip) {
    const auto& samples = clip->samples();
    if (auto it = chunks_.find(clip); it != chunks_.end()) {
        if (it->second->samples == samples.data() && it->second->count == samples.size())
            return it->second->chunk;
        Mix_FreeChunk(it->second->chunk);  // halts the channels still playing it
        chunks_.erase(it);
    }
    if (samples.empty()) return nullptr;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, AudioClip::kSampleRate, deviceFormat_,
                          static_cast<Uint8>(deviceChannels_), deviceRate_) < 0)
        return nullptr;
    const std::size_t bytes = samples.size() * sizeof(std::int16_t);
    auto c = std::make_unique<Chunk>();
    if (!cvt.needed) {
        // The mixer only reads a chunk's samples; the clip outlives the chunk made of it.
        c->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data())),
                                     static_cast<Uint32>(bytes));
    } else {
        c->data.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(c->data.data(), samples.data(), bytes);
        cvt.len = static_cast<int>(bytes);
        cvt.buf = c->data.data();
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        c->chunk = Mix_QuickLoad_RAW(c->data.data(), static_cast<Uint32>(cvt.len_cvt));
    }
    if (!c->chunk) return nullptr;
    c->samples = samples.data();
    c->count = samples.size();
    Mix_Chunk* chunk = c->chunk;
    chunks_[clip] = std::move(c);
    return chunk;
}

void SdlAudio::Play(int sourceId, const AudioClip* clip, float volume, bool loop) {
    if (!clip) return;
    if (!open_) {
        const auto ms = static_cast<std::uint64_t>(std::ceil(clip->length() * 1000.f));
        silent_[sourceId] = Silent{SDL_GetTicks64() + ms, loop};
        return;
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    const int channel = Channel(sourceId);
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudio::Stop(int sourceId) {
    silent_.erase(sourceId);
    if (!open_) return;
    if (auto it = channels_.find(sourceId); it != channels_.end()) Mix_HaltChannel(it->second);
}

void SdlAudio::SetVolume(int sourceId, float volume) {
    if (!open_) return;
    Mix_Volume(Channel(sourceId), static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f));
}

void SdlAudio::SetPaused(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

bool SdlAudio::IsPlaying(int sourceId) const {
    if (!open_) {
        auto it = silent_.find(sourceId);
        return it != silent_.end() && (it->second.loop || SDL_GetTicks64() < it->second.endsAtMs);
    }
    auto it = channels_.find(sourceId);
    return it != channels_.end() && Mix_Playing(it->second) != 0;
}

}  // namespace platform
