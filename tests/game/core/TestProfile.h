#pragma once
// A live profile for rule tests on the headless engine: registered as PlayerPreferences::pp
// without loading a file; it saves into the harness's temporary data folder.
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/runtime/Application.h"
#include "game/core/PlayerPreferences.h"
#include "support/Harness.h"

namespace game::test {

struct TestProfile {
    testsupport::Harness harness;
    std::string dir = harness.dataPath();
    PlayerPreferences prefs;

    TestProfile() { PlayerPreferences::pp = &prefs; }
    ~TestProfile() {
        if (PlayerPreferences::pp == &prefs) PlayerPreferences::pp = nullptr;
    }
    TestProfile(const TestProfile&) = delete;
    TestProfile& operator=(const TestProfile&) = delete;

    const std::vector<std::string>& log() const { return harness.logLines(); }
};

}  // namespace game::test
