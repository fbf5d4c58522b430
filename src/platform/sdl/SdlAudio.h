#pragma once
#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class AudioClip;
}

namespace platform {

// The mixer side of the engine's audio sources: each source id owns one voice, which plays one
// clip's own samples (mono 16-bit at the clips' rate; SDL turns the mix into what the device
// wants). The voices are mixed on SDL's audio thread by our own loop. Without an audio device
// it runs silent and keeps time by the clips' lengths, so the game behaves the same with or
// without sound.
class SdlAudio {
  public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const { return device_ != 0; }

    void Play(int sourceId, const engine::AudioClip* clip, float volume, bool loop);
    void Stop(int sourceId);
    void SetVolume(int sourceId, float volume);
    bool IsPlaying(int sourceId) const;
    // Holds every voice where it is (the window is minimised) and lets them go on again.
    void SetPaused(bool paused);

    // Mixes `count` samples of every playing voice, each at its volume, into `out` and moves the
    // voices on; the sum (made in `sum`, grown as needed) is held within 16 bits. A voice that
    // loops goes on from its first sample; one that does not ends after its last.
    struct Voice {
        const std::int16_t* samples = nullptr;
        std::size_t count = 0;
        std::size_t at = 0;
        float volume = 1;
        bool loop = false;
        bool playing = false;
    };
    static void MixVoices(std::unordered_map<int, Voice>& voices, std::vector<std::int32_t>& sum,
                          std::int16_t* out, std::size_t count);

  private:
    struct Silent {
        std::uint64_t endsAtMs = 0;
        bool loop = false;
    };
    static void SDLCALL Fill(void* self, Uint8* stream, int len);

    SDL_AudioDeviceID device_ = 0;
    // Touched by the audio thread: only while the device is locked.
    std::unordered_map<int, Voice> voices_;
    std::vector<std::int32_t> sum_;
    std::unordered_map<int, Silent> silent_;
};

}  // namespace platform
