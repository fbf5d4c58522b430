#include "game/core/LocalOptions.h"

#include <memory>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/PlainFile.h"
#include "engine/runtime/Application.h"

namespace game {

namespace {
// A few named flags; a file far larger is none of ours.
constexpr std::size_t kMaxFileSize = 1 << 20;

std::unique_ptr<LocalOptions>& current() {
    static std::unique_ptr<LocalOptions> options;
    return options;
}
}  // namespace

LocalOptions& LocalOptions::Get() {
    const std::string folder = engine::Application::persistentDataPath();
    auto& options = current();
    if (!options || options->folder_ != folder) {
        options = std::make_unique<LocalOptions>();
        options->Load(folder);
    }
    return *options;
}

void LocalOptions::Reset() {
    current().reset();
}

void LocalOptions::Load(const std::string& dataFolder) {
    folder_ = dataFolder;
    values_ = nlohmann::json::object();
    unreadable_.clear();
    path_ = dataFolder.empty() ? std::string() : dataFolder + "/" + kFileName;
    if (path_.empty()) return;
    const engine::PlainFile file = engine::PlainFile::Read(path_, kMaxFileSize);
    if (file.status == engine::PlainFile::Status::Missing) return;  // no choices made yet
    if (!file.ok()) {
        unreadable_ = file.error;
        engine::Log::Warning("Options not read (" + file.error + "); the options start at their defaults.");
        return;
    }
    nlohmann::json parsed = nlohmann::json::parse(file.bytes, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Warning("Options file " + path_ +
                             " could not be read; the options start at their defaults.");
        return;
    }
    values_ = std::move(parsed);
}

bool LocalOptions::Flag(const std::string& name, bool fallback) const {
    const auto it = values_.find(name);
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

bool LocalOptions::SetFlag(const std::string& name, bool value) {
    values_[name] = value;
    if (path_.empty()) return true;
    if (!unreadable_.empty()) {
        engine::Log::Warning("Options not saved over what could not be read: " + unreadable_);
        return false;
    }
    const std::string error = engine::AtomicFile::Write(path_, values_.dump(2) + "\n");
    if (!error.empty()) {
        engine::Log::Warning("Options not saved: " + error);
        return false;
    }
    return true;
}

}  // namespace game
