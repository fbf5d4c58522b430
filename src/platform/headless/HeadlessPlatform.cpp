/*
 * Stands in for a real backend by recording what it is asked to do. Time moves only in PollEvents,
 * one fixed step per call, and audio queries compare that clock with each clip's start and length.
 * So a caller has to keep polling for a non-looping clip to end.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/render/ArtCatalog.h"

namespace platform {

using engine::ArtCatalog;
using engine::ArtEntry;
using engine::AudioClip;
using engine::DrawList;
using engine::RawPointerEvent;

HeadlessPlatform::HeadlessPlatform() = default;

HeadlessPlatform::~HeadlessPlatform() {
    if (!dataPath_.empty()) {
        // With an error code, a failed removal is ignored rather than thrown out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataPath_, ec);
    }
}

bool HeadlessPlatform::PollEvents(std::vector<RawPointerEvent>& out) {
    clock_ += kFrameDelta;
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
    return true;  // nobody closes a window that is not there
}

void HeadlessPlatform::Present(const DrawList& frame) {
    lastFrame_ = frame;
    ++frames_;
}

bool HeadlessPlatform::SpriteExists(const std::string& path, int& width, int& height) {
    const ArtEntry* e = ArtCatalog::Find(path);
    // On a miss, width and height keep the caller's values.
    if (!e) return false;
    width = e->width;
    height = e->height;
    return true;
}

void HeadlessPlatform::AudioPlay(int sourceId, const AudioClip* clip, float volume, bool loop) {
    // A null clip leaves whatever the source was playing in place.
    if (!clip) return;
    audio_[sourceId] = Playing{clip->name(), volume, loop, clock_, static_cast<double>(clip->length())};
}

void HeadlessPlatform::AudioStop(int sourceId) {
    audio_.erase(sourceId);
}

void HeadlessPlatform::AudioSetVolume(int sourceId, float volume) {
    if (auto it = audio_.find(sourceId); it != audio_.end()) it->second.volume = volume;
}

const HeadlessPlatform::Playing* HeadlessPlatform::playing(int sourceId) const {
    auto it = audio_.find(sourceId);
    if (it == audio_.end()) return nullptr;
    const Playing& p = it->second;
    // A clip that does not loop is over once its length has been played.
    if (!p.loop && clock_ - p.startedAt >= p.length) return nullptr;
    return &p;
}

bool HeadlessPlatform::AudioIsPlaying(int sourceId) const {
    return playing(sourceId) != nullptr;
}

std::string HeadlessPlatform::DefaultDataPath() {
    if (dataPath_.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "murkdelve-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern then names the new folder. dataPath_ is
        // set only after success, so the destructor removes only a folder made here.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
        dataPath_ = pattern;
    }
    return dataPath_;
}

void HeadlessPlatform::PrepareSprite(const std::string& path, engine::Vec2 canvasSize, bool preserveAspect,
                                     engine::Color tint) {
    prepared_.push_back({path, canvasSize, preserveAspect, tint});
}

bool HeadlessPlatform::OpenURL(const std::string& url) {
    urls_.push_back(url);
    return true;
}

}  // namespace platform
