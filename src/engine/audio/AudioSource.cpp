/*
 * Forwards playback to the active platform under an id of its own, and does without sound when
 * there is none. Awake hands out the id that the other calls pass on.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Platform.h"

namespace engine {

namespace {
int gNextSourceId = 1;
std::vector<std::string> gPlayed;
}  // namespace

void AudioSource::Awake() {
    id_ = gNextSourceId++;
}

void AudioSource::OnDestroy() {
    if (Platform* platform = Platform::active()) platform->AudioStop(id_);
}

void AudioSource::SetVolume(float v) {
    // Kept even without a platform, so the next Play passes it on.
    volume_ = std::clamp(v, 0.f, 1.f);
    if (Platform* platform = Platform::active()) platform->AudioSetVolume(id_, volume_);
}

void AudioSource::Play() {
    if (!clip) return;
    // Logged before the platform is asked, so the log fills without one too.
    gPlayed.push_back(clip->name());
    if (Platform* platform = Platform::active()) platform->AudioPlay(id_, clip, volume_, loop);
}

void AudioSource::Stop() {
    if (Platform* platform = Platform::active()) platform->AudioStop(id_);
}

bool AudioSource::isPlaying() const {
    const Platform* platform = Platform::active();
    return platform && platform->AudioIsPlaying(id_);
}

const std::vector<std::string>& AudioSource::playedLog() {
    return gPlayed;
}
void AudioSource::ClearPlayedLog() {
    gPlayed.clear();
}

}  // namespace engine
