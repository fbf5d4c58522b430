#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "clients/game_services/LocalGameServicesClient.h"
#include "support/TempDir.h"

namespace clients {
namespace {

namespace fs = std::filesystem;

class LocalClient : public ::testing::Test {
  protected:
    testsupport::TempDir tmp{"game-services"};
    std::string dir = tmp.string();
    std::string file = LocalGameServicesClient::DefaultFile(dir);
};

TEST_F(LocalClient, SignInSucceedsUnlessConfiguredToFail) {
    for (bool fail : {false, true}) {
        LocalGameServicesClient client(file, {fail, false});
        client.Activate();
        EXPECT_FALSE(client.IsSignedIn());
        int answers = 0;
        bool answer = fail;
        client.SignIn([&](bool ok) {
            ++answers;
            answer = ok;
        });
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(answer, !fail);
        EXPECT_EQ(client.IsSignedIn(), !fail);
    }
}

TEST_F(LocalClient, KeepsTheHighestProgressAcrossRuns) {
    {
        LocalGameServicesClient client(file, {false, true});
        client.Activate();
        bool ok = false;
        client.ReportProgress("lvl", 30.0, [&](bool s) { ok = s; });
        EXPECT_TRUE(ok);
        client.ReportProgress("lvl", 20.0);
        client.ReportProgress("legend", 100.0);
        EXPECT_EQ(client.Achievements().at("lvl"), 30.0);
    }
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    LocalGameServicesClient again(file);
    again.Activate();
    EXPECT_EQ(again.Achievements(), (std::map<std::string, double>{{"legend", 100.0}, {"lvl", 30.0}}));
}

TEST_F(LocalClient, ReportsWhileSignedOutAreLost) {
    LocalGameServicesClient client(file);
    client.Activate();
    bool ok = true;
    client.ReportProgress("legend", 100.0, [&](bool s) { ok = s; });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(client.Achievements().empty());
    EXPECT_EQ(client.Reports().size(), 1u);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(LocalClient, ABrokenListStartsEmptyAndIsReplacedByTheNextReport) {
    std::ofstream(file) << "[1, 2";
    LocalGameServicesClient client(file, {false, true});
    client.Activate();
    EXPECT_TRUE(client.Achievements().empty());
    client.ReportProgress("legend", 100.0);
    LocalGameServicesClient again(file);
    again.Activate();
    EXPECT_EQ(again.Achievements().at("legend"), 100.0);
}

TEST_F(LocalClient, AFailedWriteIsReportedAsFailure) {
    LocalGameServicesClient client(dir + "/missing/folder/achievements.json", {false, true});
    client.Activate();
    bool ok = true;
    client.ReportProgress("legend", 100.0, [&](bool s) { ok = s; });
    EXPECT_FALSE(ok);
}

TEST_F(LocalClient, ShowingTheListHandsItToTheView) {
    LocalGameServicesClient client(file, {false, true});
    client.Activate();
    client.ReportProgress("legend", 100.0);
    std::map<std::string, double> seen;
    client.onShow = [&](const std::map<std::string, double>& list) { seen = list; };
    client.ShowAchievements();
    EXPECT_EQ(client.timesShown(), 1);
    EXPECT_EQ(seen.at("legend"), 100.0);
}

TEST_F(LocalClient, ActivatingRemovesWhatACutShortSaveOfTheListLeft) {
    {
        LocalGameServicesClient client(file, {false, true});
        client.Activate();
        client.ReportProgress("a", 100);
    }
    for (const char* name :
         {"achievements.json.writing-Qw3rTy", "achievements.json.bak", "bc.dat.writing-Qw3rTy"})
        std::ofstream(fs::path(dir) / name) << "x";
    LocalGameServicesClient client(file);
    client.Activate();
    EXPECT_FALSE(fs::exists(fs::path(dir) / "achievements.json.writing-Qw3rTy"));
    EXPECT_TRUE(fs::exists(fs::path(dir) / "achievements.json.bak"));
    EXPECT_TRUE(fs::exists(fs::path(dir) / "bc.dat.writing-Qw3rTy")) << "the profile's own, not the list's";
    EXPECT_EQ(client.Achievements().at("a"), 100.0);
}

TEST(LocalClientOptions, FromJsonKeepsDefaultsForWhatItCannotUse) {
    using Options = LocalGameServicesClient::Options;
    struct Case {
        const char* json;
        bool failSignIn;
        bool startSignedIn;
    };
    const Options d;
    for (const Case& c : {Case{R"({"failSignIn": true, "startSignedIn": true})", true, true},
                          Case{R"({"failSignIn": true})", true, d.startSignedIn},
                          Case{R"({"failSignIn": "yes", "startSignedIn": 1})", d.failSignIn, d.startSignedIn},
                          Case{R"([true, true])", d.failSignIn, d.startSignedIn}}) {
        const Options o = LocalGameServicesClient::OptionsFromJson(nlohmann::json::parse(c.json));
        EXPECT_EQ(o.failSignIn, c.failSignIn) << c.json;
        EXPECT_EQ(o.startSignedIn, c.startSignedIn) << c.json;
    }
}

}  // namespace
}  // namespace clients
