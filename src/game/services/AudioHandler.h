#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/core/Enums.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// The one audio service: music themes crossfaded over two music sources, effects over a
// rotating pool of effect sources, and the player's two switches. Survives scene changes.
class AudioHandler : public engine::Component {
public:
    static AudioHandler* instance;

    void PlaySound(E_SoundType soundType);
    void PlayMusic(E_ThemeMusic musicToPlay);
    void PlayMusic();
    void MuteMusicForTime(float time);
    void ChangeSound();
    void ChangeFX();
    void SetSound(bool val);
    void SetFX(bool val);
    void MuteMusic();
    void UnMuteMusic();

    // The fields (clips, lists, sources, switches, counters) are declared by the audio service
    // itself; see AudioHandler.cpp.
};

}  // namespace game
