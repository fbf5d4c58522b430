#include "game/core/LocalOptions.h"

#include <filesystem>
#include <memory>

#include "engine/core/AtomicFile.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "game/core/FileNotices.h"

namespace game {

namespace {
// A few named flags; anything far larger is not a file of ours.
constexpr std::size_t kMaxFileSize = 1 << 20;

std::unique_ptr<LocalOptions>& current() {
    static std::unique_ptr<LocalOptions> options;
    return options;
}

std::uint64_t options_read = 0;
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
    serial_ = ++options_read;
    folder_ = dataFolder;
    values_ = nlohmann::json::object();
    writesBlocked_ = false;
    path_ = dataFolder.empty() ? std::string() : dataFolder + "/" + kFileName;
    if (path_.empty()) return;
    // The file is read as the last write asked of it left it.
    engine::FileWriter::WaitUntilWritten();
    std::string text, error;
    const engine::FileText::Status status = engine::FileText::Read(path_, kMaxFileSize, text, error);
    if (status == engine::FileText::Status::Missing) return;  // no choices made yet
    if (status == engine::FileText::Status::Unreadable) {
        // The choices may be perfectly good behind a permission: never write over them.
        writesBlocked_ = true;
        engine::Log::Error("The options file " + path_ + " could not be read (" + error +
                           "); it was left as it is and the options start at their defaults for this run.");
        FileNotices::AddLoadProblem("Your options could not be read (" + error +
                                    "). The file was left as it is and nothing will be written to it in "
                                    "this run; the options start at their defaults.");
        return;
    }
    // Too large to be ours counts as damaged, as does anything but one JSON object.
    nlohmann::json parsed = status == engine::FileText::Status::Ok
                                ? nlohmann::json::parse(text, nullptr, false)
                                : nlohmann::json();
    if (!parsed.is_discarded() && parsed.is_object()) {
        values_ = std::move(parsed);
        onDisk_ = values_;
        return;
    }
    std::string keepError;
    const std::string kept = engine::AtomicFile::KeepAside(path_, keepError);
    if (kept.empty()) {
        writesBlocked_ = true;
        engine::Log::Error("The options file " + path_ + " is damaged and could not be kept aside (" +
                           keepError + "); it was left as it is.");
        FileNotices::AddLoadProblem(
            "Your options could not be read. They start at their defaults and will not be saved, so that "
            "the old file stays untouched.");
        return;
    }
    engine::Log::Error("The options file " + path_ + " is damaged; it was kept as " + kept +
                       " and the options start at their defaults.");
    FileNotices::AddLoadProblem(
        "Your options could not be read. They start at their defaults; the old file "
        "was kept as " +
        std::filesystem::path(kept).filename().string() + ".");
}

bool LocalOptions::Flag(const std::string& name, bool fallback) const {
    const auto it = values_.find(name);
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

bool LocalOptions::Store(const std::string& name, bool value, bool keepUnwritten) {
    nlohmann::json changed = values_;
    changed[name] = value;
    if (!keepUnwritten) shown_.insert(name);
    if (path_.empty()) {
        values_ = std::move(changed);
        return true;
    }
    if (writesBlocked_) {
        if (keepUnwritten) values_ = std::move(changed);
        FileNotices::SaveFailed(path_, path_ + " could not be read and is left as it is");
        return false;
    }
    // Shown at once; a write that fails puts the settings back when the disk answers (at once
    // where there is no writer thread). The next change writes the whole file again.
    values_ = changed;
    const std::uint64_t ask = ++asks_;
    const std::uint64_t serial = serial_;
    const std::string path = path_;
    engine::FileWriter::Write(
        path_, changed.dump(2) + "\n",
        [serial, ask, path, changed](const engine::FileWriter::Answer& answer) {
            const std::unique_ptr<LocalOptions>& options = current();
            if (options && options->serial_ == serial) {
                options->Answered(ask, changed, answer);
            } else if (answer.latest && answer.outcome == engine::FileWriter::Outcome::Failed) {
                FileNotices::SaveFailed(path, answer.error);
            }
        });
    return failedAsk_ != ask;
}

void LocalOptions::Answered(std::uint64_t ask, const nlohmann::json& asked,
                            const engine::FileWriter::Answer& answer) {
    using Outcome = engine::FileWriter::Outcome;
    if (answer.outcome == Outcome::Replaced) return;
    if (answer.outcome == Outcome::Written) {
        onDisk_ = asked;
        // A newer write is still on its way and answers for itself.
        if (answer.latest) FileNotices::Saved(path_);
        return;
    }
    if (!answer.latest) return;
    failedAsk_ = ask;
    FileNotices::SaveFailed(path_, answer.error);
    for (const std::string& name : shown_) {
        const auto kept = onDisk_.find(name);
        if (kept != onDisk_.end())
            values_[name] = *kept;
        else
            values_.erase(name);
    }
}

}  // namespace game
