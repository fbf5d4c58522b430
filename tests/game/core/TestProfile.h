#pragma once
// A live profile for rule tests: registered as PlayerPreferences::pp without loading a file,
// saving into a fresh data folder that is removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/PlayerPreferences.h"

namespace game::test {

inline std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "murkdelve-rules-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

struct TestProfile {
    std::string dir = MakeTempDir();
    PlayerPreferences prefs;
    std::vector<std::string> log;

    TestProfile() {
        engine::Application::SetPersistentDataPath(dir);
        PlayerPreferences::pp = &prefs;
        engine::Random::ClearScript();
        engine::Log::SetSink([this](const std::string& line) { log.push_back(line); });
    }
    ~TestProfile() {
        engine::Log::SetSink(nullptr);
        engine::Random::ClearScript();
        if (PlayerPreferences::pp == &prefs) PlayerPreferences::pp = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TestProfile(const TestProfile&) = delete;
    TestProfile& operator=(const TestProfile&) = delete;
};

}  // namespace game::test
