#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays one clip at a time through the backend's mixer.
class AudioSource : public Component {
  public:
    const AudioClip* clip = nullptr;
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float v);  // 0..1, applies to a playing clip at once
    void Play();
    void Stop();
    bool isPlaying() const;

    void Awake() override;
    void OnDestroy() override;
    int sourceId() const { return id_; }

    // Tests: the clips this run has started, in order, by name.
    static const std::vector<std::string>& playedLog();
    static void ClearPlayedLog();

  private:
    float volume_ = 1;
    int id_ = -1;
};

}  // namespace engine
