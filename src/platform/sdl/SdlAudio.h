#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {
class AudioClip;
}

namespace platform {

// The mixer side of the engine's audio sources: each source id owns one mixer channel, each
// clip becomes a mixer chunk once. Without an audio device it runs silent and keeps time by
// the clips' lengths, so the game behaves the same with or without sound.
class SdlAudio {
  public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const { return open_; }

    void Play(int sourceId, const engine::AudioClip* clip, float volume, bool loop);
    void Stop(int sourceId);
    void SetVolume(int sourceId, float volume);
    bool IsPlaying(int sourceId) const;
    // Holds every channel where it is (the window is minimised) and lets them go on again.
    void SetPaused(bool paused);

  private:
    struct Chunk {
        // The samples converted for a device that wants another form (the chunk only points at
        // them); empty when the chunk plays the clip's own samples.
        std::vector<std::uint8_t> data;
        Mix_Chunk* chunk = nullptr;
        // What the clip was when converted: a new clip at a freed clip's address is not the same.
        const std::int16_t* samples = nullptr;
        std::size_t count = 0;
    };
    struct Silent {
        std::uint64_t endsAtMs = 0;
        bool loop = false;
    };
    int Channel(int sourceId);
    Mix_Chunk* ChunkFor(const engine::AudioClip* clip);

    bool open_ = false;
    int deviceRate_ = 44100;
    std::uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 2;
    std::unordered_map<int, int> channels_;
    std::unordered_map<const engine::AudioClip*, std::unique_ptr<Chunk>> chunks_;
    std::unordered_map<int, Silent> silent_;
};

}  // namespace platform
