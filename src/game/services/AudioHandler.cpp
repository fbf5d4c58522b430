/*
 * Plays music on sources 0 and 1 and effects on the sources after them. A theme change runs as a
 * sequence that fades one music source out and the other in, and a newer change stops the old fade
 * and carries on from its volumes. Effects take their source from a rotating counter, so several
 * can overlap. The two switches live both here and in the profile: the setters write both and undo
 * both when the save fails, while Update follows the profile afterwards. The variant lists must be
 * counted again after they are assigned, because the random pick is limited by those counts.
 */
#include "game/services/AudioHandler.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/sequence/Sequence.h"
#include "game/core/PlayerPreferences.h"

namespace game {

AudioHandler* AudioHandler::instance = nullptr;

namespace {

// Fade loops overshoot on their last step, and the clamp absorbs it: t = 1.02 would otherwise give
// the rising source 1.02 and the falling one -0.02.
void set_volume(engine::AudioSource* s, float v) {
    if (s) s->SetVolume(std::clamp(v, 0.f, 1.f));
}

// A random element of a list of `count` variants; none when the list is empty.
const engine::AudioClip* pick(const std::vector<const engine::AudioClip*>& list, std::int32_t count) {
    // The smaller of the stored count and the real size limits the pick, so a stale count cannot
    // point past the list. A list filled without a new count still has the old one, and a count of
    // 0 picks nothing.
    const int n = std::min(static_cast<int>(list.size()), static_cast<int>(count));
    if (n <= 0) return nullptr;
    return list[engine::Random::Range(0, n)];
}

}  // namespace

void AudioHandler::Awake() {
    if (!instance) {
        gameObject()->DontDestroyOnLoad();
        instance = this;
    } else if (instance != this) {
        gameObject()->Destroy();
        return;
    }
    // Every effect index up to kSourceCount - 1 is used, so a layout with fewer sources gets
    // the missing ones rather than an out-of-range source later.
    audioSources.clear();
    for (const auto& c : gameObject()->components())
        if (auto* s = dynamic_cast<engine::AudioSource*>(c.get())) audioSources.push_back(s);
    while (static_cast<int>(audioSources.size()) < kSourceCount)
        audioSources.push_back(gameObject()->AddComponent<engine::AudioSource>());
    // The two music sources loop; effects play once.
    for (std::size_t i = 0; i < audioSources.size(); ++i) audioSources[i]->loop = i < 2;

    CountLists();
    currentASPlaying = 0;
    counter = 3;
}

void AudioHandler::CountLists() {
    playerHitListLength = static_cast<std::int32_t>(playerHit.size());
    enemyHitListLength = static_cast<std::int32_t>(enemyHit.size());
    footstepsListLength = static_cast<std::int32_t>(footsteps.size());
    battleMusicListLength = static_cast<std::int32_t>(battleMusic.size());
}

void AudioHandler::Start() {
    // A second copy waits for its deferred destruction silently.
    if (instance != this) return;
    // Without a profile both switches keep their initial value, on.
    if (PlayerPreferences::pp) {
        sound = PlayerPreferences::pp->soundMusic;
        fx = PlayerPreferences::pp->soundFX;
    }
    PlayMusic();
}

void AudioHandler::Update() {
    const PlayerPreferences* profile = PlayerPreferences::pp;
    if (instance != this || !profile) return;
    // Effects read the flag when they are played, so a copy is enough; music already playing has
    // to be started or stopped, which is why only a change of sound goes on to PlayMusic.
    fx = profile->soundFX;
    if (sound == profile->soundMusic) return;
    sound = profile->soundMusic;
    PlayMusic();
}

void AudioHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AudioHandler::PlaySound(E_SoundType soundType) {
    if (fx && audioSources.size() > 2) PlayFXSound(soundType);
}

void AudioHandler::PlayMusic(E_ThemeMusic musicToPlay) {
    if (!sound || audioSources.size() < 2) return;
    // Two fades at once would each stop, at their end, the source the other fades in, and the
    // music would fall silent: the new fade takes over where the running one stands.
    const bool takingOver = IsSequenceRunning(crossfade_);
    // The stop must follow the question above: asked afterwards, there would be no running fade to
    // take over.
    StopSequence(crossfade_);
    crossfade_ = StartSequence(ChangeMusicAnim(musicToPlay, takingOver));
}

void AudioHandler::PlayMusic() {
    if (audioSources.size() < 2) return;
    if (sound) {
        // A fade left running would fade out and stop the theme started here.
        StopSequence(crossfade_);
        crossfade_ = 0;
        // Switching on restarts the menu theme from source 0, whichever theme was chosen before.
        audioSources[0]->clip = themeMusic;
        audioSources[0]->SetVolume(1);
        audioSources[0]->Play();
    } else {
        audioSources[0]->Stop();
        audioSources[1]->Stop();
    }
}

void AudioHandler::MuteMusicForTime(float time) {
    if (sound && audioSources.size() >= 2) StartSequence(MuteSoundForTimeAnim(time));
}

void AudioHandler::ChangeSound() {
    SetSound(!sound);
}

void AudioHandler::ChangeFX() {
    SetFX(!fx);
}

// A switch the profile could not keep goes back to what the file holds: the settings never show
// a choice that the next start will not have (the player is told why).
void AudioHandler::SetSound(bool val) {
    const bool was = sound;
    sound = val;
    if (PlayerPreferences::pp) PlayerPreferences::pp->soundMusic = val;
    if (!SaveProfile()) {
        // SaveProfile reports success when there is no profile, so a failure means that pp is set
        // and can be used here without a check.
        sound = was;
        PlayerPreferences::pp->soundMusic = was;
    }
    // Called after a possible rollback, so the music obeys the switch as it was finally kept.
    PlayMusic();
}

void AudioHandler::SetFX(bool val) {
    const bool was = fx;
    fx = val;
    if (PlayerPreferences::pp) PlayerPreferences::pp->soundFX = val;
    if (!SaveProfile()) {
        fx = was;
        PlayerPreferences::pp->soundFX = was;
    }
}

void AudioHandler::MuteMusic() {
    if (!audioSources.empty()) audioSources[0]->SetVolume(0);
}

void AudioHandler::UnMuteMusic() {
    if (!audioSources.empty()) audioSources[0]->SetVolume(1);
}

// No profile counts as saved, which lets the switches still work for the session.
bool AudioHandler::SaveProfile() {
    return !PlayerPreferences::pp || PlayerPreferences::pp->SaveData();
}

const engine::AudioClip* AudioHandler::EffectClip(E_SoundType soundType) {
    switch (soundType) {
        case E_SoundType::TileClicked:
            return tileClicked;
        case E_SoundType::PlayerHit:
            return pick(playerHit, playerHitListLength);
        case E_SoundType::EnemyHit:
            return pick(enemyHit, enemyHitListLength);
        case E_SoundType::PageTurn:
            return pageTurn;
        case E_SoundType::Footstep:
            return pick(footsteps, footstepsListLength);
        case E_SoundType::Victory:
            return battleWon;
        case E_SoundType::Loose:
            return battleLost;
        case E_SoundType::EnemyReveal:
            return enemyReveal;
        case E_SoundType::ChestOpen:
            return chestOpen;
        case E_SoundType::RewardSpell:
            return spellReward;
        case E_SoundType::RewardWeaponNew:
            return weaponReward;
        case E_SoundType::RewardWeaponUpgrade:
            return weaponUpgrade;
        case E_SoundType::SpellHeal:
            return heal;
        case E_SoundType::SpellSummon:
            return summon;
        case E_SoundType::SpellShuffle:
            return shuffle;
        case E_SoundType::SpellAnnihilate:
            return annihilate;
        case E_SoundType::Flag:
            return flag;
        case E_SoundType::Skull:
            return skull;
        case E_SoundType::LevelUp:
            return levelUp;
        case E_SoundType::RewardMap:
            return rewardMap;
    }
    // A value outside the cases gives no clip, and PlayGivenSound then plays nothing.
    return nullptr;
}

// Prepares the source at counter and leaves playing and advancing to PlayGivenSound, which reads
// the same counter; nothing may move it in between.
void AudioHandler::PlayFXSound(E_SoundType soundType) {
    // Keeps effects off the music sources. With six sources the rotation from the initial 3 runs
    // 3, 4, 5, 2, 3, so a source is reused after three others.
    if (counter < 2 || counter >= static_cast<std::int32_t>(audioSources.size())) counter = 2;
    engine::AudioSource* source = audioSources[counter];
    source->SetVolume(1);
    source->clip = EffectClip(soundType);
    PlayGivenSound();
}

void AudioHandler::PlayGivenSound() {
    engine::AudioSource* source = audioSources[counter];
    // An effect with no clip is skipped, but its turn in the rotation is still used up.
    if (source->clip) source->Play();
    ++counter;
    if (counter >= static_cast<std::int32_t>(audioSources.size())) counter = 2;
}

const engine::AudioClip* AudioHandler::GetAudioClip(E_ThemeMusic musicToPlay) {
    switch (musicToPlay) {
        case E_ThemeMusic::Battle:
            return pick(battleMusic, battleMusicListLength);
        case E_ThemeMusic::Game:
            return gameMusic;
        default:
            return themeMusic;
    }
}

engine::Sequence AudioHandler::ChangeMusicAnim(E_ThemeMusic musicToPlay, bool takingOver) {
    engine::AudioSource* ending = nullptr;
    engine::AudioSource* starting = nullptr;
    // Taking over, the quieter source takes the new theme and the louder one fades out from
    // where the last fade left it, so the music neither jumps nor drops out.
    int next = currentASPlaying == 1 ? 0 : 1;
    // Volumes of 0.7 and 0.3 make source 1 take the new theme while source 0 falls from 0.7; equal
    // volumes choose source 0.
    if (takingOver) next = audioSources[0]->volume() <= audioSources[1]->volume() ? 0 : 1;
    ending = audioSources[static_cast<std::size_t>(1 - next)];
    starting = audioSources[static_cast<std::size_t>(next)];
    currentASPlaying = next;
    // With no fade to take over, the ending source is treated as being at full volume.
    const float endingFrom = takingOver ? ending->volume() : 1.0f;
    starting->SetVolume(0);
    starting->clip = GetAudioClip(musicToPlay);
    starting->Play();
    float t = 0;
    while (t < 1) {
        // Adding frame times makes the fade last about one second at any frame rate.
        t += engine::Time::deltaTime();
        set_volume(ending, endingFrom * (1 - t));
        set_volume(starting, t);
        co_await engine::NextFrame{};
    }
    ending->SetVolume(0);
    // Silence alone would leave the old theme looping unheard, so its source is stopped as well.
    ending->Stop();
    starting->SetVolume(1);
}

engine::Sequence AudioHandler::MuteSoundForTimeAnim(float time) {
    // Both music sources are used without a check here: MuteMusicForTime makes sure that they
    // exist.
    audioSources[0]->SetVolume(0);
    audioSources[1]->SetVolume(0);
    co_await engine::Seconds(time);
    float t = 0;
    while (t < 1) {
        // At five times the frame time the volume returns in about a fifth of a second.
        t += 5 * engine::Time::deltaTime();
        set_volume(audioSources[0], t);
        set_volume(audioSources[1], t);
        co_await engine::NextFrame{};
    }
    audioSources[0]->SetVolume(1);
    audioSources[1]->SetVolume(1);
}

void PlaySound(E_SoundType soundType) {
    if (AudioHandler::instance) AudioHandler::instance->PlaySound(soundType);
}

void PlayMusic(E_ThemeMusic musicToPlay) {
    if (AudioHandler::instance) AudioHandler::instance->PlayMusic(musicToPlay);
}

}  // namespace game
