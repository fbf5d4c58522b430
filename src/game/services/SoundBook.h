#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

class AudioHandler;

// The game's sounds and music: which clip is which, and the recipe each is synthesised from.
// Building everything takes a moment, so it happens once and the clips are shared.
class SoundBook {
  public:
    // Builds every clip. Prefer Shared(), which builds them only once per run.
    SoundBook();
    static const SoundBook& Shared();

    // A clip by name ("tileClicked", "playerHit1", "battleMusic0", "themeMusic" ...), or nullptr.
    const engine::AudioClip* Find(const std::string& name) const;
    const std::vector<std::unique_ptr<engine::AudioClip>>& clips() const { return clips_; }

    // Puts every clip and clip list into the audio service's fields and counts the lists.
    void AssignTo(AudioHandler& handler) const;

  private:
    const engine::AudioClip* Add(std::string name, std::vector<float> samples);
    std::vector<const engine::AudioClip*> FindAll(const std::string& prefix) const;

    std::vector<std::unique_ptr<engine::AudioClip>> clips_;
};

}  // namespace game
