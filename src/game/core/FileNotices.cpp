#include "game/core/FileNotices.h"

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"

namespace game {

namespace {

struct State {
    std::string folder;
    std::vector<std::string> loadProblems;
    std::size_t loadProblemsSeen = 0;
    // File -> the reason its latest save failed, while it stands.
    std::map<std::string, std::string> failures;
    std::string latest;
    // Counts the failures the player has to be shown; `seen` is the count when the notice closed.
    int number = 0;
    int seen = 0;
};

// What was found belongs to one data folder; another folder starts with nothing to tell.
State& state() {
    static State s;
    const std::string& folder = engine::Application::persistentDataPath();
    if (s.folder != folder) {
        s = State();
        s.folder = folder;
    }
    return s;
}

}  // namespace

void FileNotices::AddLoadProblem(const std::string& text) {
    state().loadProblems.push_back(text);
}

const std::vector<std::string>& FileNotices::LoadProblems() {
    return state().loadProblems;
}

std::size_t FileNotices::loadProblemsSeen() {
    return state().loadProblemsSeen;
}

void FileNotices::SeeLoadProblems() {
    state().loadProblemsSeen = state().loadProblems.size();
}

void FileNotices::SaveFailed(const std::string& file, const std::string& reason) {
    State& s = state();
    const std::string line = "Your progress could not be saved: " + reason;
    engine::Log::Error(line);
    const auto it = s.failures.find(file);
    // The same failure again, save after save, is the one already shown.
    if (it == s.failures.end() || it->second != reason) ++s.number;
    s.failures[file] = reason;
    s.latest = file;
}

void FileNotices::Saved(const std::string& file) {
    State& s = state();
    s.failures.erase(file);
    if (s.latest == file) s.latest = s.failures.empty() ? std::string() : s.failures.begin()->first;
}

std::string FileNotices::SaveProblem() {
    const State& s = state();
    const auto it = s.failures.find(s.latest);
    return it == s.failures.end() ? std::string() : "Your progress could not be saved: " + it->second;
}

std::string FileNotices::UnseenSaveProblem() {
    return state().number == state().seen ? std::string() : SaveProblem();
}

void FileNotices::SeeSaveProblem() {
    state().seen = state().number;
}

void FileNotices::Reset() {
    State& s = state();
    s = State();
    s.folder = engine::Application::persistentDataPath();
}

}  // namespace game
