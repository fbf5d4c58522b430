/*
 * Passes play, stop and volume requests to the active Platform under the source's id, and holds
 * back a loop whose samples are still being made. Play starts the clip or marks it as waiting;
 * Update starts a waiting loop once its samples are there, and Stop or another Play ends the wait.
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
    volume_ = std::clamp(v, 0.f, 1.f);
    if (Platform* platform = Platform::active()) platform->AudioSetVolume(id_, volume_);
}

void AudioSource::Play() {
    waiting_ = false;
    if (!clip) return;
    // Logged before the samples or the platform are looked at, so clips that were never heard are
    // listed too.
    gPlayed.push_back(clip->name());
    Platform* platform = Platform::active();
    if (clip->beingMade()) {
        // What played before stops as it would for the new clip.
        if (platform) platform->AudioStop(id_);
        waiting_ = loop;
        waitingFor_ = clip;
        return;
    }
    if (platform) platform->AudioPlay(id_, clip, volume_, loop);
}

void AudioSource::Update() {
    if (!waiting_) return;
    // Another clip put in its place without a Play is not started on its behalf.
    if (clip != waitingFor_) {
        waiting_ = false;
        return;
    }
    // The clip cannot be null here: it equals waitingFor_, which Play set only after its null
    // check.
    if (clip->beingMade()) return;
    waiting_ = false;
    // Volume and loop are read now, so changes made during the wait count.
    if (Platform* platform = Platform::active()) platform->AudioPlay(id_, clip, volume_, loop);
}

void AudioSource::Stop() {
    waiting_ = false;
    if (Platform* platform = Platform::active()) platform->AudioStop(id_);
}

bool AudioSource::isPlaying() const {
    if (waiting_) return true;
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
