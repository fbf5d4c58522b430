#pragma once
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

class AudioHandler;

// The game's sounds and music: which clip is which, and the recipe each is synthesised from.
// Building everything takes a moment, so it happens once, on a few helper threads while the game
// starts, and the clips are shared.
class SoundBook {
  public:
    // A clip's name and what makes its samples.
    struct Recipe {
        std::string name;
        std::function<std::vector<float>()> make;
        bool menu = true;  // heard in the menu (else only in the Game scene: the visit's loops)
    };

    // Every clip's recipe, the longest first.
    static std::vector<Recipe> Recipes();

    // Builds every clip on the calling thread. Prefer Shared(), which builds them once per run.
    SoundBook();
    // Clips by name whose samples (made and levelled) are still being made elsewhere.
    explicit SoundBook(
        std::vector<std::pair<std::string, std::shared_future<engine::AudioClip::Samples>>> coming);

    // Starts building the shared book on helper threads and returns at once (again: nothing).
    // Without helper threads, each progress call makes one clip on the calling thread, and a clip
    // played before its turn is made when it is first played.
    static void StartBuilding(bool onHelperThreads = true);
    // How much of the shared book is made, 0 to 1, without waiting (starts it if need be).
    static float BuildProgress();
    // The same for the clips the menu plays: the menu can start while the visit's loops are made.
    static float MenuProgress();
    // How far what the menu must wait for is made, 0 to 1, without waiting. On helper threads that
    // is nothing: the menu starts while its sounds are made, a clip still being made is not waited
    // for when played (the music starts once it is there). Made on the calling thread, it is the
    // menu's clips, one more each call, as MenuProgress() makes them.
    static float MenuStartProgress();
    // The shared book, at once; a clip whose samples are still being made waits when played.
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
