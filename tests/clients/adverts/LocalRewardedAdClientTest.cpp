/*
 * Drives an advert client that answers from its configuration and shows its video as a panel in
 * the engine's own scene. The tests call Initialise, Load and Show in that order, move time on
 * with the harness, and read the outcome from the client's state and from a Recorder that turns
 * its callbacks into words. A full viewing gives loaded, rewarded, closed; an early close leaves
 * out the reward.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clients/adverts/LocalRewardedAdClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

namespace {

using clients::LocalRewardedAdClient;
using Config = LocalRewardedAdClient::Config;

// The client's events, in order, as words: "loaded", "failed", "rewarded", "closed".
struct Recorder {
    // The handlers hold a pointer to this Recorder, so it must not be copied or moved while the
    // client can still call them. Error text, reward name and amount are dropped, because the
    // tests compare order alone.
    explicit Recorder(LocalRewardedAdClient& c) {
        c.AddLoadedHandler([this] { events.push_back("loaded"); });
        c.AddFailedToLoadHandler([this](const std::string&) { events.push_back("failed"); });
        c.AddRewardedHandler([this](const std::string&, double) { events.push_back("rewarded"); });
        c.AddClosedHandler([this] { events.push_back("closed"); });
    }
    std::vector<std::string> events;
};

// The tests pass a fill rate of 0 or 1 and nothing between, so whether an advert is found never
// depends on chance.
Config make_config(float fill, int failures, float loadSeconds, float videoSeconds) {
    Config c;
    c.fillRate = fill;
    c.failures = failures;
    c.loadSeconds = loadSeconds;
    c.videoSeconds = videoSeconds;
    return c;
}

TEST(LocalRewardedAdClientTest, LoadsFindAnAdvertOrFailAsConfigured) {
    struct Case {
        const char* what;
        Config config;
        const char* appId;
        const char* unit;
        int loads;
        // Expected words in order. The last one also tells whether an advert must be ready at the
        // end.
        std::vector<std::string> events;
    };
    // With a load time of 0 the answer comes within Load itself, so the loop below needs no
    // frames. In the third row the first two loads use up the two failures and the third finds an
    // advert.
    const Case cases[] = {
        {"full fill", make_config(1, 0, 0, 0), "app", "unit", 1, {"loaded"}},
        {"no fill", make_config(0, 0, 0, 0), "app", "unit", 2, {"failed", "failed"}},
        {"two failures first", make_config(1, 2, 0, 0), "app", "unit", 3, {"failed", "failed", "loaded"}},
        {"not initialised", make_config(1, 0, 0, 0), "", "unit", 1, {"failed"}},
        {"no ad unit", make_config(1, 0, 0, 0), "app", "", 1, {"failed"}},
    };
    for (const Case& c : cases) {
        testsupport::Harness h;
        LocalRewardedAdClient client(c.config);
        Recorder r(client);
        client.Initialise(c.appId);
        for (int i = 0; i < c.loads; ++i) client.Load(c.unit);
        EXPECT_EQ(r.events, c.events) << c.what;
        EXPECT_EQ(client.IsLoaded(), c.events.back() == "loaded") << c.what;
        // A load that is turned away, for want of an app id or an ad unit, still counts as a
        // request.
        EXPECT_EQ(client.loadRequests(), c.loads) << c.what;
    }
}

TEST(LocalRewardedAdClientTest, ASlowLoadAnswersAfterItsTime) {
    testsupport::Harness h;
    LocalRewardedAdClient client(make_config(1, 0, 1.5f, 0));
    Recorder r(client);
    client.Initialise("app");
    client.Load("unit");
    // 1 s is short of the 1.5 s load time; the 0.6 s that follow make 1.6 s and pass it.
    h.Advance(1);
    EXPECT_FALSE(client.IsLoaded());
    EXPECT_EQ(client.state(), LocalRewardedAdClient::State::Loading);
    h.Advance(0.6f);
    EXPECT_TRUE(client.IsLoaded());
    EXPECT_EQ(r.events, std::vector<std::string>{"loaded"});
}

TEST(LocalRewardedAdClientTest, AVideoWatchedToTheEndRewardsThenCloses) {
    testsupport::Harness h;
    LocalRewardedAdClient client(make_config(1, 0, 0, 3));
    Recorder r(client);
    client.Initialise("app");
    client.Load("unit");
    client.Show();
    ASSERT_NE(client.videoPanel(), nullptr);
    // Drawn over everything else, with its countdown.
    const engine::GameObject* root = client.videoPanel()->parent();
    EXPECT_GE(root->GetComponent<engine::Canvas>()->sortingOrder, 1000);
    EXPECT_EQ(client.videoPanel()->Find("Countdown")->GetComponent<engine::Text>()->text, "Reward in 3 s");
    // The countdown rounds up: 3 - 1.2 = 1.8 s left reads as 2.
    h.Advance(1.2f);
    EXPECT_EQ(client.videoPanel()->Find("Countdown")->GetComponent<engine::Text>()->text, "Reward in 2 s");
    EXPECT_EQ(r.events, std::vector<std::string>{"loaded"});
    // Brings the time watched to 3.2 s, past the 3 s of the video. The reward must come before the
    // close.
    h.Advance(2);
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "rewarded", "closed"}));
    EXPECT_EQ(client.videoPanel(), nullptr);
    EXPECT_EQ(client.state(), LocalRewardedAdClient::State::Idle);
    EXPECT_EQ(root->childCount(), 0);  // the panel is gone from the screen
}

// The video is a card in the game's colours that says what it stands in for: its close control
// sits on the card and takes taps, and a bar fills with the time watched beside the countdown.
TEST(LocalRewardedAdClientTest, TheVideoIsACardThatSaysItStandsInForAnAdvert) {
    testsupport::Harness h;
    LocalRewardedAdClient client(make_config(1, 0, 0, 4));
    client.Initialise("app");
    client.Load("unit");
    client.Show();
    engine::GameObject* panel = client.videoPanel();
    ASSERT_NE(panel, nullptr);
    // The text is looked for in the draw commands, which do not hold the panel until a frame has
    // been drawn.
    h.Frame();
    bool saysStandIn = false;
    for (const auto& c : h.lastFrame().commands)
        if (c.kind == engine::DrawCommand::Kind::Text &&
            c.text.find("stand-in for an advert") != std::string::npos)
            saysStandIn = true;
    EXPECT_TRUE(saysStandIn);

    // Both rectangles are in canvas units, so they can be compared directly although the two
    // objects may sit at different depths under the panel.
    const engine::Rect card = panel->Find("Card")->rectTransform()->canvasRect();
    const engine::Rect close = client.closeButton()->rectTransform()->canvasRect();
    EXPECT_TRUE(card.Contains(close.center())) << "the close control is on the card";
    const auto* face = client.closeButton()->GetComponent<engine::Image>();
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face->sprite, nullptr);
    // Without this flag the image would not catch pointer hits, and the tap at the end would not
    // reach the button.
    EXPECT_TRUE(face->raycastTarget);

    const float full = panel->Find("BarBack")->rectTransform()->sizeDelta.x;
    // Looks the bar up afresh at each call and gives its width as a share of the full width, so
    // 0.5 means half the video has been watched.
    const auto watched = [&] { return panel->Find("Bar")->rectTransform()->sizeDelta.x / full; };
    // A frame has already run, so the bar may have begun to fill.
    EXPECT_LT(watched(), 0.02f);
    h.Advance(2);
    // 2 s of 4 s is half; the margin leaves room for the frame already played.
    EXPECT_NEAR(watched(), 0.5f, 0.02f);
    EXPECT_EQ(panel->Find("Countdown")->GetComponent<engine::Text>()->text, "Reward in 2 s");
    h.Tap(client.closeButton());
    EXPECT_EQ(client.videoPanel(), nullptr);
}

TEST(LocalRewardedAdClientTest, ClosingEarlyGivesNoReward) {
    testsupport::Harness h;
    LocalRewardedAdClient client(make_config(1, 0, 0, 5));
    Recorder r(client);
    client.Initialise("app");
    client.Load("unit");
    client.Show();
    h.Advance(2);
    h.Tap(client.closeButton());
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "closed"}));
    // 2 s and 5 s make 7 s, past the video's 5 s, so a closed video that went on counting would
    // pay out here.
    h.Advance(5);
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "closed"}));
    // Closing early still uses the advert up, so another Show needs another Load first.
    EXPECT_FALSE(client.IsLoaded());
}

TEST(LocalRewardedAdClientTest, ShowWithoutALoadedAdvertDoesNothing) {
    testsupport::Harness h;
    LocalRewardedAdClient client(make_config(0, 0, 0, 0));
    Recorder r(client);
    client.Initialise("app");
    client.Load("unit");
    client.Show();
    // Gives a wrongly started video a frame to appear or to send an event before the checks.
    h.Frame();
    EXPECT_EQ(client.videoPanel(), nullptr);
    EXPECT_EQ(r.events, std::vector<std::string>{"failed"});
}

TEST(LocalRewardedAdClientTest, AnInstantVideoPaysOutOnItsFirstFrame) {
    testsupport::Harness h;
    LocalRewardedAdClient client(make_config(1, 0, 0, 0));
    Recorder r(client);
    client.Initialise("app");
    client.Load("unit");
    client.Show();
    // One frame is enough for a video of no length to reach its end, and the order of reward and
    // close stays the same.
    h.Frame();
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "rewarded", "closed"}));
}

TEST(LocalRewardedAdClientTest, ConfigFromJsonKeepsDefaultsForWhatItCannotUse) {
    const Config d;
    // Numbers out of range are pulled to the nearest limit, 7 to 1 and -3 to 0, while a value of
    // the wrong type leaves the default. One bad value does not spoil its neighbours: 2.5 is still
    // taken. A document that is no object at all gives the defaults.
    const auto c = LocalRewardedAdClient::ConfigFromJson(nlohmann::json::parse(
        R"({"fillRate": 7, "failures": -3, "loadSeconds": "soon", "videoSeconds": 2.5})"));
    EXPECT_EQ(c.fillRate, 1.f);  // clamped
    EXPECT_EQ(c.failures, 0);
    EXPECT_EQ(c.loadSeconds, d.loadSeconds);
    EXPECT_EQ(c.videoSeconds, 2.5f);
    EXPECT_EQ(LocalRewardedAdClient::ConfigFromJson(nlohmann::json::array()).videoSeconds, d.videoSeconds);
}

}  // namespace
