#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "clients/game_services/IGameServicesClient.h"

namespace testsupport {

// A game-services client held in memory for tests: sign-in answers as told, and every call is
// counted or recorded.
class FakeGameServicesClient : public clients::IGameServicesClient {
  public:
    bool signInSucceeds = true;
    bool signedIn = false;
    int activations = 0;
    int signIns = 0;
    int listsShown = 0;
    std::vector<std::pair<std::string, double>> reports;
    // What a list kept on the device would say of its file.
    std::string readProblem;
    std::string saveProblem;

    void Activate() override { ++activations; }
    bool IsSignedIn() const override { return signedIn; }
    void SignIn(std::function<void(bool success)> done) override {
        ++signIns;
        signedIn = signInSucceeds;
        if (done) done(signedIn);
    }
    void ReportProgress(const std::string& id, double percent,
                        std::function<void(bool success)> done) override {
        reports.emplace_back(id, percent);
        if (done) done(signedIn);
    }
    void ShowAchievements() override { ++listsShown; }
    std::string ReadProblem() const override { return readProblem; }
    std::string SaveProblem() const override { return saveProblem; }
};

}  // namespace testsupport
