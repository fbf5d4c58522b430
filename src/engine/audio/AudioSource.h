#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays one clip at a time through the backend's mixer. A clip whose samples another thread is
// still making never holds up a frame: a loop (music) starts on the first frame its samples are
// there, an effect asked for before then is not heard (heard late, it would follow nothing).
class AudioSource : public Component {
  public:
    const AudioClip* clip = nullptr;
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float v);  // 0..1, applies to a playing clip at once
    void Play();
    void Stop();
    // Playing, or a loop waiting for its samples to start.
    bool isPlaying() const;
    // A loop asked to play whose samples are still being made.
    bool waitingForSamples() const { return waiting_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    int sourceId() const { return id_; }

    // Tests: the clips this run has asked to play, in order, by name.
    static const std::vector<std::string>& playedLog();
    static void ClearPlayedLog();

  private:
    float volume_ = 1;
    int id_ = -1;
    bool waiting_ = false;
    const AudioClip* waitingFor_ = nullptr;
};

}  // namespace engine
