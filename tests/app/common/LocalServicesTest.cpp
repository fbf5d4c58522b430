#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/common/LocalServices.h"

namespace {

namespace fs = std::filesystem;

class LocalServicesTest : public ::testing::Test {
  protected:
    std::string dir;
    void SetUp() override {
        // mkdtemp writes the unique name over the six X's in place, so it needs a writable string,
        // and dir is set only once the folder exists.
        std::string pattern = (fs::temp_directory_path() / "murkdelve-services-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Whether each of `loads` loads in a row finds an advert.
    static std::vector<bool> Loads(clients::LocalRewardedAdClient& adverts, int loads) {
        // The handlers hold a reference to this local, so both must be detached before returning.
        // With two failures configured, three loads give false, false, true.
        std::vector<bool> found;
        const int loaded = adverts.AddLoadedHandler([&] { found.push_back(true); });
        const int failed =
            adverts.AddFailedToLoadHandler([&](const std::string&) { found.push_back(false); });
        adverts.Initialise("app");
        for (int i = 0; i < loads; ++i) {
            adverts.Load("unit");
            // Without the engine a video ends at once, so the next load asks again.
            if (adverts.IsLoaded()) adverts.Show();
        }
        adverts.Detach(loaded);
        adverts.Detach(failed);
        return found;
    }
    static bool SignsIn(clients::LocalGameServicesClient& client) {
        // The callback has to run before SignIn returns; one that came later would be counted as a
        // refusal.
        bool ok = false;
        client.SignIn([&](bool success) { ok = success; });
        return ok;
    }
};

TEST_F(LocalServicesTest, TheClientsBehaveAsTheirLocalSettingsSay) {
    const auto settings = nlohmann::json::parse(R"({
        "adverts": {"appId": "x", "local": {"failures": 2, "loadSeconds": 0}},
        "gameServices": {"local": {"failSignIn": true}}})");
    app::LocalServices local(settings, dir);
    EXPECT_EQ(Loads(local.adverts(), 3), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(SignsIn(local.gameServices()));
}

TEST_F(LocalServicesTest, MissingOrBrokenSettingsKeepTheDefaults) {
    // An empty object, wrong types at two depths, and an array where the top level should be an
    // object.
    for (const char* text : {"{}", R"({"adverts": 3, "gameServices": {"local": "no"}})", "[]"}) {
        app::LocalServices local(nlohmann::json::parse(text), dir);
        EXPECT_EQ(Loads(local.adverts(), 1), (std::vector<bool>{true})) << text;
        EXPECT_TRUE(SignsIn(local.gameServices())) << text;
    }
}

TEST_F(LocalServicesTest, TheAchievementsListIsKeptInTheDataFolder) {
    app::LocalServices local(nlohmann::json::parse(R"({"gameServices": {"local": {"startSignedIn": true}}})"),
                             dir);
    EXPECT_TRUE(local.gameServices().IsSignedIn());
    local.gameServices().Activate();
    local.gameServices().ReportProgress("legend", 100);
    EXPECT_TRUE(fs::exists(clients::LocalGameServicesClient::DefaultFile(dir)));
}

TEST_F(LocalServicesTest, TheScenesGetEveryClientAndTheDeveloperOption) {
    for (bool developer : {false, true}) {
        app::LocalServices local(nlohmann::json::object(), dir, {}, developer);
        const scenes::Services services = local.services();
        // Addresses are compared, not contents: the scenes must get the very clients that local
        // hands out.
        EXPECT_EQ(services.adverts, &local.adverts());
        EXPECT_EQ(services.gameServices, &local.gameServices());
        EXPECT_EQ(services.stories, &local.stories());
        EXPECT_EQ(services.developer, developer);
    }
}

TEST_F(LocalServicesTest, TheShippedCatalogueListsEveryAchievementOnce) {
    std::ifstream in(MURKDELVE_SOURCE_DIR "/content/settings.json");
    const auto settings = nlohmann::json::parse(in);
    app::LocalServices local(settings, dir);
    const auto& catalogue = local.gameServices().catalogue;
    std::set<std::string> listed;
    for (const auto& entry : catalogue) {
        EXPECT_TRUE(listed.insert(entry.id).second) << entry.id << " twice";
        EXPECT_FALSE(entry.name.empty()) << entry.id;
        EXPECT_FALSE(entry.description.empty()) << entry.id;
    }
    // A set hides two constants sharing one id, so the size check catches that. The 61 must change
    // whenever an achievement is added or removed, and the catalogue with it.
    std::set<std::string> identifiers;
    for (const auto& [constant, id] : settings.at("achievements").items())
        identifiers.insert(id.get<std::string>());
    EXPECT_EQ(identifiers.size(), 61u);
    EXPECT_EQ(listed, identifiers);
}

}  // namespace
