#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"
#include "game/core/Enums.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// The one audio service: music themes crossfaded over two music sources, effects over a
// rotating pool of effect sources, and the player's two switches. Survives scene changes.
// Its object carries six audio sources (0 and 1 music, 2 to 5 effects), added before it.
class AudioHandler : public engine::Component {
  public:
    static constexpr int kSourceCount = 6;

    static AudioHandler* instance;

    std::vector<engine::AudioSource*> audioSources;
    const engine::AudioClip* themeMusic = nullptr;
    const engine::AudioClip* gameMusic = nullptr;
    std::vector<const engine::AudioClip*> battleMusic;
    const engine::AudioClip* tileClicked = nullptr;
    std::vector<const engine::AudioClip*> playerHit;
    std::vector<const engine::AudioClip*> enemyHit;
    std::vector<const engine::AudioClip*> footsteps;
    const engine::AudioClip* pageTurn = nullptr;
    const engine::AudioClip* battleWon = nullptr;
    const engine::AudioClip* battleLost = nullptr;
    const engine::AudioClip* enemyReveal = nullptr;
    const engine::AudioClip* chestOpen = nullptr;
    const engine::AudioClip* weaponReward = nullptr;
    const engine::AudioClip* weaponUpgrade = nullptr;
    const engine::AudioClip* spellReward = nullptr;
    const engine::AudioClip* rewardMap = nullptr;
    const engine::AudioClip* heal = nullptr;
    const engine::AudioClip* summon = nullptr;
    const engine::AudioClip* shuffle = nullptr;
    const engine::AudioClip* annihilate = nullptr;
    const engine::AudioClip* flag = nullptr;
    const engine::AudioClip* skull = nullptr;
    const engine::AudioClip* levelUp = nullptr;
    bool sound = true;
    bool fx = true;
    std::int32_t counter = 3;
    std::int32_t playerHitListLength = 0;
    std::int32_t enemyHitListLength = 0;
    std::int32_t footstepsListLength = 0;
    std::int32_t currentASPlaying = 0;
    std::int32_t battleMusicListLength = 0;

    void Awake() override;
    void Start() override;
    // Follows the profile's switches when a save that failed late puts them back.
    void Update() override;
    void OnDestroy() override;

    void PlaySound(E_SoundType soundType);
    void PlayMusic(E_ThemeMusic musicToPlay);
    void PlayMusic();
    void MuteMusicForTime(float time);
    void ChangeSound();
    void ChangeFX();
    // The profile keeps the switch; one it could not write stays as it was.
    void SetSound(bool val);
    void SetFX(bool val);
    void MuteMusic();
    void UnMuteMusic();

    // Takes the four list counts again (the layout assigns the lists after creation).
    void CountLists();

  private:
    void PlayFXSound(E_SoundType soundType);
    void PlayGivenSound();
    const engine::AudioClip* GetAudioClip(E_ThemeMusic musicToPlay);
    const engine::AudioClip* EffectClip(E_SoundType soundType);
    engine::Sequence ChangeMusicAnim(E_ThemeMusic musicToPlay, bool takingOver);
    engine::Sequence MuteSoundForTimeAnim(float time);
    // False when the profile could not be written.
    bool SaveProfile();

    // The crossfade in progress, if any: a new one takes over from it.
    engine::SequenceHandle crossfade_ = 0;
};

// An effect or a music theme through the audio service when there is one; a scene built
// without the service (a test's, a tool's) plays nothing.
void PlaySound(E_SoundType soundType);
void PlayMusic(E_ThemeMusic musicToPlay);

}  // namespace game
