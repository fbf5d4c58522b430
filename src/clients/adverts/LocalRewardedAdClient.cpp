/*
 * Plays the part of an advert network as a state machine that goes from Idle through Loading,
 * Loaded and Showing back to Idle. While the engine runs, an overlay object feeds frame time to
 * Tick, which counts down the load and later the video; without a running engine both finish
 * inside the call that starts them. The state is set before an event is raised, so a handler finds
 * the client ready for its next call. Client and overlay point at each other, and whichever goes
 * first clears the other's pointer.
 */
#include "clients/adverts/LocalRewardedAdClient.h"

#include <algorithm>
#include <cmath>

#include "clients/adverts/LocalAdOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace clients {

namespace {

// A missing key, a value that is not a number and one that is not finite all give the fallback.
float number_or(const nlohmann::json& j, const char* key, float fallback) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    const float v = it->get<float>();
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

LocalRewardedAdClient::Config LocalRewardedAdClient::ConfigFromJson(const nlohmann::json& j) {
    Config c;
    if (!j.is_object()) return c;
    // Out-of-range values are pulled to the nearest limit: a fill rate of 1.5 becomes 1, a
    // negative duration 0. Fractions of whole-number settings are dropped, so 2.7 failures become
    // 2.
    c.fillRate = std::clamp(number_or(j, "fillRate", c.fillRate), 0.f, 1.f);
    c.failures = std::max(0, static_cast<int>(number_or(j, "failures", static_cast<float>(c.failures))));
    c.loadSeconds = std::max(0.f, number_or(j, "loadSeconds", c.loadSeconds));
    c.videoSeconds = std::max(0.f, number_or(j, "videoSeconds", c.videoSeconds));
    c.seed = static_cast<std::uint32_t>(std::max(0.f, number_or(j, "seed", static_cast<float>(c.seed))));
    return c;
}

LocalRewardedAdClient::LocalRewardedAdClient() : LocalRewardedAdClient(Config{}) {}

// The generator would stay at 0 for ever if started there, so a seed of 0 becomes 1.
LocalRewardedAdClient::LocalRewardedAdClient(Config config)
    : config_(config), rng_(config.seed ? config.seed : 1) {}

LocalRewardedAdClient::~LocalRewardedAdClient() {
    if (overlay_) {
        // Unlinked before the object is destroyed, so that the overlay's OnDestroy does not call
        // back into a client that is going away.
        overlay_->client = nullptr;
        overlay_->gameObject()->Destroy();
    }
}

void LocalRewardedAdClient::Initialise(const std::string& appId) {
    appId_ = appId;
}

// Every request is counted and its ad unit remembered, even one that is then ignored. A request
// during a load starts the wait again.
void LocalRewardedAdClient::Load(const std::string& adUnitId) {
    ++loadRequests_;
    adUnitId_ = adUnitId;
    // The advert on screen or the one ready stays what it is.
    if (state_ == State::Showing || state_ == State::Loaded) return;
    state_ = State::Loading;
    loadLeft_ = config_.loadSeconds;
    // Without a running engine no frame would ever count the wait down, so the handlers hear the
    // answer before Load returns.
    if (loadLeft_ <= 0 || !engine::Application::isRunning()) {
        ResolveLoad();
        return;
    }
    EnsureOverlay();
}

// A 32-bit xorshift step, scaled to 0.0000 to 0.9999. Seed 1 first gives 270369, so the draw is
// 0.0369.
float LocalRewardedAdClient::NextDraw() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ % 10000) / 10000.f;
}

void LocalRewardedAdClient::ResolveLoad() {
    // Idle first: each failure below then leaves the client open to a new Load.
    state_ = State::Idle;
    if (appId_.empty())
        return RaiseFailedToLoad("The advert client was not initialised with an application id.");
    if (adUnitId_.empty()) return RaiseFailedToLoad("No ad unit id was given.");
    // A scripted failure returns before the draw, so it does not shift the seed's sequence of
    // fills.
    if (config_.failures > 0) {
        --config_.failures;
        return RaiseFailedToLoad("The advert network could not be reached.");
    }
    // A draw stays below 1, so a fill rate of 1 always finds an advert and 0 never does.
    if (NextDraw() >= config_.fillRate) return RaiseFailedToLoad("No advert to fill the request.");
    state_ = State::Loaded;
    RaiseLoaded();
}

// Ignored unless an advert is ready. Showing uses it up, so the next one needs a new Load.
void LocalRewardedAdClient::Show() {
    if (state_ != State::Loaded) return;
    state_ = State::Showing;
    videoLeft_ = config_.videoSeconds;
    if (!engine::Application::isRunning()) {
        // Without frames the video counts as watched to the end.
        Finish(true);
        return;
    }
    EnsureOverlay();
    BuildPanel();
}

void LocalRewardedAdClient::Close() {
    if (state_ == State::Showing) Finish(false);
}

// A frame advances only the state it finds; time left over from a load is not taken off a video.
void LocalRewardedAdClient::Tick(float dt) {
    if (state_ == State::Loading) {
        loadLeft_ -= dt;
        if (loadLeft_ <= 0) ResolveLoad();
    } else if (state_ == State::Showing) {
        videoLeft_ = std::max(0.f, videoLeft_ - dt);
        UpdateCountdown();
        if (videoLeft_ <= 0) Finish(true);
    }
}

// Clears the panel and its pointers before raising events, so a handler that asks for the panel
// gets null. The reward is announced before the closing.
void LocalRewardedAdClient::Finish(bool watched) {
    state_ = State::Idle;
    if (panel_) panel_->Destroy();
    panel_ = nullptr;
    closeButton_ = nullptr;
    countdown_ = nullptr;
    if (watched) RaiseRewarded("reward", 1);
    RaiseClosed();
}

void LocalRewardedAdClient::OverlayGone() {
    // Torn down with the engine: nobody is left to hear about this advert.
    overlay_ = nullptr;
    panel_ = nullptr;
    closeButton_ = nullptr;
    countdown_ = nullptr;
    // A load or video in progress ends without an event. An advert already loaded stays ready, and
    // Show would then build a new overlay.
    if (state_ == State::Showing || state_ == State::Loading) state_ = State::Idle;
}

// The overlay is made once and reused. It must survive scene changes, or a load or video under way
// would lose its source of frame time.
void LocalRewardedAdClient::EnsureOverlay() {
    if (overlay_) return;
    engine::GameObject* root = engine::GameObject::CreateUI("Rewarded advert", nullptr);
    root->AddComponent<engine::Canvas>()->sortingOrder = config_.sortingOrder;
    root->DontDestroyOnLoad();
    overlay_ = root->AddComponent<LocalAdOverlay>();
    overlay_->client = this;
}

// Needs the overlay to exist, since the panel is its child and is destroyed with it.
void LocalRewardedAdClient::BuildPanel() {
    using engine::GameObject;
    panel_ = GameObject::CreateUI("Video", overlay_->gameObject());
    panel_->rectTransform()->Stretch();
    // Dark and a raycast target: nothing below takes touches while the video runs.
    panel_->AddComponent<engine::Image>()->color = {0.03f, 0.02f, 0.05f, 0.97f};

    GameObject* title = GameObject::CreateUI("Title", panel_);
    title->rectTransform()->Set({0.5f, 0.5f}, {0, 420}, {960, 160});
    auto* titleText = title->AddComponent<engine::Text>();
    titleText->text = "Rewarded video";
    titleText->fontSize = 80;
    titleText->font = engine::FontStyle::Display;

    GameObject* count = GameObject::CreateUI("Countdown", panel_);
    count->rectTransform()->Set({0.5f, 0.5f}, {0, 0}, {960, 240});
    countdown_ = count->AddComponent<engine::Text>();
    countdown_->fontSize = 110;
    // Fills in the text now, so that the panel does not start with an empty countdown.
    UpdateCountdown();

    closeButton_ = GameObject::CreateUI("Close", panel_);
    closeButton_->rectTransform()->Set({1, 1}, {-170, -140}, {260, 120});
    closeButton_->AddComponent<engine::Image>()->color = {0.25f, 0.22f, 0.28f, 1};
    closeButton_->AddComponent<engine::Button>()->AddListener([this] { Close(); });
    GameObject* label = GameObject::CreateUI("Label", closeButton_);
    label->rectTransform()->Stretch();
    auto* labelText = label->AddComponent<engine::Text>();
    labelText->text = "Close";
    labelText->fontSize = 56;
}

void LocalRewardedAdClient::UpdateCountdown() {
    if (!countdown_) return;
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time has run out.
    countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(videoLeft_))) + " s";
}

}  // namespace clients
