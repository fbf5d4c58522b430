#include "clients/game_services/LocalGameServicesClient.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace clients {

LocalGameServicesClient::Options LocalGameServicesClient::OptionsFromJson(const nlohmann::json& j) {
    Options o;
    if (!j.is_object()) return o;
    auto flag = [&](const char* key, bool fallback) {
        const auto it = j.find(key);
        return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
    };
    o.failSignIn = flag("failSignIn", o.failSignIn);
    o.startSignedIn = flag("startSignedIn", o.startSignedIn);
    return o;
}

LocalGameServicesClient::LocalGameServicesClient(std::string filePath)
    : LocalGameServicesClient(std::move(filePath), Options{}) {}

LocalGameServicesClient::LocalGameServicesClient(std::string filePath, Options options)
    : filePath_(std::move(filePath)), options_(options), signedIn_(options.startSignedIn) {}

std::string LocalGameServicesClient::DefaultFile(const std::string& dataFolder) {
    return dataFolder + "/achievements.json";
}

void LocalGameServicesClient::Activate() {
    active_ = true;
    list_.clear();
    // A save of the list killed half-way leaves its temporary file; the list itself is whole.
    for (const std::string& leftover : engine::AtomicFile::RemoveLeftovers(filePath_))
        engine::Log::Info("Removed " + leftover + ", left by a save that was cut short");
    std::ifstream in(filePath_, std::ios::binary);
    if (!in) return;  // no list yet
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    const auto group = j.is_object() ? j.find("achievements") : j.end();
    if (j.is_discarded() || !j.is_object() || group == j.end() || !group->is_object()) {
        engine::Log::Warning("Achievements list " + filePath_ + " could not be read; it starts empty.");
        return;
    }
    for (const auto& [id, progress] : group->items())
        if (progress.is_number()) list_[id] = progress.get<double>();
}

bool LocalGameServicesClient::IsSignedIn() const {
    return signedIn_;
}

void LocalGameServicesClient::SignIn(std::function<void(bool success)> done) {
    signedIn_ = !options_.failSignIn;
    if (done) done(signedIn_);
}

void LocalGameServicesClient::ReportProgress(const std::string& id, double percent,
                                             std::function<void(bool success)> done) {
    reports_.emplace_back(id, percent);
    // Like the online service: nothing is recorded for a user who is not signed in.
    bool ok = signedIn_ && !id.empty();
    if (ok) {
        auto it = list_.find(id);
        if (it == list_.end() || it->second < percent) {
            list_[id] = percent;
            ok = Save();
        }
    }
    if (done) done(ok);
}

void LocalGameServicesClient::ShowAchievements() {
    ++timesShown_;
    if (onShow) onShow(list_);
}

bool LocalGameServicesClient::Save() {
    nlohmann::json group = nlohmann::json::object();
    for (const auto& [id, progress] : list_) group[id] = progress;
    const std::string text = nlohmann::json{{"achievements", group}}.dump(2) + "\n";

    // Written whole or not at all, so a crash never leaves half a list.
    const std::string error = engine::AtomicFile::Write(filePath_, text);
    if (!error.empty()) {
        engine::Log::Error("Could not save the achievements list: " + error);
        return false;
    }
    return true;
}

}  // namespace clients
