/*
 * Plays a pretend rewarded advert by stepping one state from Idle through Loading and Loaded to
 * Showing and back. Load starts a timer and ResolveLoad decides the answer; Show starts a second
 * timer and builds the panel, and Finish raises the closing events. Tick, fed by the overlay's
 * frame updates, runs both timers. With the engine not running there are no frames to wait for, so
 * loads and videos finish inside the call that starts them.
 */
#include "clients/adverts/LocalRewardedAdClient.h"

#include <algorithm>
#include <cmath>

#include "clients/adverts/LocalAdOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace clients {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The game's own colours: near-black stone, bone-white lettering, bronze rims and gold.
constexpr Color kShade{0.03f, 0.02f, 0.05f, 0.97f};
constexpr Color kBronze{0.52f, 0.38f, 0.20f, 1};
constexpr Color kDimBronze{0.30f, 0.22f, 0.13f, 1};
constexpr Color kPanel{0.085f, 0.065f, 0.075f, 1};
constexpr Color kWell{0.02f, 0.015f, 0.02f, 1};
constexpr Color kBone{0.90f, 0.83f, 0.66f, 1};
constexpr Color kAsh{0.60f, 0.55f, 0.50f, 1};
constexpr Color kGold{0.85f, 0.70f, 0.36f, 1};

// The card, centred on the screen.
constexpr Vec2 kCard{900, 1180};
constexpr float kRim = 8;
constexpr Vec2 kBar{700, 26};

GameObject* ui(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject* o = GameObject::CreateUI(name, parent);
    o->rectTransform()->Set({0.5f, 0.5f}, position, size);
    return o;
}

engine::Image* picture(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, Color color,
                       const char* sprite = nullptr) {
    auto* image = ui(parent, name, position, size)->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    if (sprite) image->sprite = engine::Resources::LoadSprite(sprite);
    return image;
}

engine::Text* words(GameObject* parent, const std::string& name, const std::string& text, Vec2 position,
                    Vec2 size, int fontSize, Color color, engine::FontStyle font = engine::FontStyle::Body) {
    auto* t = ui(parent, name, position, size)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->font = font;
    return t;
}

// A NaN would pass through std::clamp unchanged, so a value that is not finite falls back just as
// a missing or non-numeric one does.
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
    c.fillRate = std::clamp(number_or(j, "fillRate", c.fillRate), 0.f, 1.f);
    c.failures = std::max(0, static_cast<int>(number_or(j, "failures", static_cast<float>(c.failures))));
    c.loadSeconds = std::max(0.f, number_or(j, "loadSeconds", c.loadSeconds));
    c.videoSeconds = std::max(0.f, number_or(j, "videoSeconds", c.videoSeconds));
    c.seed = static_cast<std::uint32_t>(std::max(0.f, number_or(j, "seed", static_cast<float>(c.seed))));
    return c;
}

LocalRewardedAdClient::LocalRewardedAdClient() : LocalRewardedAdClient(Config{}) {}

// A zero seed becomes 1 because the shifts and xors in NextDraw would turn zero into zero for
// ever.
LocalRewardedAdClient::LocalRewardedAdClient(Config config)
    : config_(config), rng_(config.seed ? config.seed : 1) {}

// The overlay's pointer is cleared before the destroy, so its callbacks no longer find a client
// that is going away.
LocalRewardedAdClient::~LocalRewardedAdClient() {
    if (overlay_) {
        overlay_->client = nullptr;
        overlay_->gameObject()->Destroy();
    }
}

void LocalRewardedAdClient::Initialise(const std::string& appId) {
    appId_ = appId;
}

// Counts the request and takes the new unit id even when the state then makes it return early. A
// call while Loading starts the wait again: 0.6 s into a 1 s load, a second request waits the full
// second.
void LocalRewardedAdClient::Load(const std::string& adUnitId) {
    ++loadRequests_;
    adUnitId_ = adUnitId;
    // The advert on screen or the one ready stays what it is.
    if (state_ == State::Showing || state_ == State::Loaded) return;
    state_ = State::Loading;
    loadLeft_ = config_.loadSeconds;
    if (loadLeft_ <= 0 || !engine::Application::isRunning()) {
        ResolveLoad();
        return;
    }
    EnsureOverlay();
}

// A 32-bit xorshift, so one seed gives one repeatable series of draws from 0 to 0.9999. Seed 1
// steps to 270369, whose last four digits give 0.0369.
float LocalRewardedAdClient::NextDraw() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ % 10000) / 10000.f;
}

// Leaves Loading before raising anything, so a listener may ask for another load from its handler.
// The id checks come first and use up neither a scripted failure nor a draw.
void LocalRewardedAdClient::ResolveLoad() {
    state_ = State::Idle;
    if (appId_.empty())
        return RaiseFailedToLoad("The advert client was not initialised with an application id.");
    if (adUnitId_.empty()) return RaiseFailedToLoad("No ad unit id was given.");
    if (config_.failures > 0) {
        --config_.failures;
        return RaiseFailedToLoad("The advert network could not be reached.");
    }
    // The draw never reaches 1, so a fill rate of 1 does not fail here, while a rate of 0 does
    // each time.
    if (NextDraw() >= config_.fillRate) return RaiseFailedToLoad("No advert to fill the request.");
    // Set before the event so that a listener can call Show straight away.
    state_ = State::Loaded;
    RaiseLoaded();
}

void LocalRewardedAdClient::Show() {
    if (state_ != State::Loaded) return;
    state_ = State::Showing;
    videoLeft_ = config_.videoSeconds;
    if (!engine::Application::isRunning()) {
        Finish(true);
        return;
    }
    EnsureOverlay();
    BuildPanel();
}

void LocalRewardedAdClient::Close() {
    if (state_ == State::Showing) Finish(false);
}

// Idle and Loaded ignore time. If a listener calls Show from inside ResolveLoad, the video's clock
// starts with the next tick, since only one branch runs per call.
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

// Shared end of a watched and a closed video. State and pointers are reset before the events, so a
// handler that loads the next advert starts from Idle; the reward comes before the close. Only the
// panel is destroyed, and the overlay root stays for the next load or video.
void LocalRewardedAdClient::Finish(bool watched) {
    state_ = State::Idle;
    if (panel_) panel_->Destroy();
    panel_ = nullptr;
    closeButton_ = nullptr;
    countdown_ = nullptr;
    progress_ = nullptr;
    if (watched) RaiseRewarded("reward", 1);
    RaiseClosed();
}

void LocalRewardedAdClient::OverlayGone() {
    // Torn down with the engine: nobody is left to hear about this advert.
    overlay_ = nullptr;
    panel_ = nullptr;
    closeButton_ = nullptr;
    countdown_ = nullptr;
    progress_ = nullptr;
    // A load or video under way is dropped without an event. A Loaded advert survives, as Show
    // makes a new overlay when there is none.
    if (state_ == State::Showing || state_ == State::Loading) state_ = State::Idle;
}

void LocalRewardedAdClient::EnsureOverlay() {
    if (overlay_) return;
    engine::GameObject* root = engine::GameObject::CreateUI("Rewarded advert", nullptr);
    root->AddComponent<engine::Canvas>()->sortingOrder = config_.sortingOrder;
    // Keeps the timers running across scene changes.
    root->DontDestroyOnLoad();
    overlay_ = root->AddComponent<LocalAdOverlay>();
    overlay_->client = this;
}

// Needs the overlay from EnsureOverlay as its parent. Heights are measured down from the card's
// top edge at 590, which puts the screen's centre at 30.
void LocalRewardedAdClient::BuildPanel() {
    panel_ = GameObject::CreateUI("Video", overlay_->gameObject());
    panel_->rectTransform()->Stretch();
    // Dark and a raycast target: nothing below takes touches while the video runs.
    panel_->AddComponent<engine::Image>()->color = kShade;

    // A card in a bronze rim, as the game's own panels are; it says plainly what it stands in for.
    const float top = kCard.y / 2;
    picture(panel_, "Card", {0, 0}, {kCard.x + 2 * kRim, kCard.y + 2 * kRim}, kBronze);
    picture(panel_, "CardFill", {0, 0}, kCard, kPanel);
    words(panel_, "Kind", "ADVERT STAND-IN", {0, top - 70}, {700, 50}, 34, kAsh);
    words(panel_, "Title", "Rewarded video", {0, top - 150}, {800, 110}, 80, kBone,
          engine::FontStyle::Display);
    words(panel_, "StandIn",
          "A stand-in for an advert: no advert network plays here, so this card counts down in its place.",
          {0, top - 260}, {760, 110}, 38, kAsh);

    // Where the video would play: a dark screen in a dim rim.
    const float screen = top - 560;
    picture(panel_, "ScreenRim", {0, screen}, {760 + 12, 420 + 12}, kDimBronze);
    picture(panel_, "Screen", {0, screen}, {760, 420}, kWell);
    picture(panel_, "Projector", {0, screen}, {240, 240}, Color::White(), "Advert/Projector");

    GameObject* count = ui(panel_, "Countdown", {0, top - 860}, {760, 110});
    countdown_ = count->AddComponent<engine::Text>();
    countdown_->fontSize = 72;
    countdown_->color = kGold;
    countdown_->font = engine::FontStyle::Display;
    picture(panel_, "BarBack", {0, top - 950}, kBar, kDimBronze);
    // The bar fills from the left as the video runs.
    engine::Image* bar = picture(panel_, "Bar", {-kBar.x / 2, top - 950}, {0, kBar.y}, kGold);
    // With the pivot on the left edge, a wider bar grows only to the right.
    bar->gameObject()->rectTransform()->pivot = {0, 0.5f};
    progress_ = bar->gameObject()->rectTransform();
    words(panel_, "Terms", "Watch to the end for the reward. Close it early and nothing is given.",
          {0, top - 1060}, {760, 100}, 34, kAsh);
    UpdateCountdown();

    // The close control on the card's upper right corner, a round button in the game's colours.
    closeButton_ = ui(panel_, "Close", {kCard.x / 2 - 30, top - 30}, {120, 120});
    auto* face = closeButton_->AddComponent<engine::Image>();
    face->sprite = engine::Resources::LoadSprite("Advert/Close");
    closeButton_->AddComponent<engine::Button>()->AddListener([this] { Close(); });
}

// Rounds up, so 4.2 s left reads as 5 and 0 appears only when the time is out.
void LocalRewardedAdClient::UpdateCountdown() {
    if (!countdown_) return;
    countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(videoLeft_))) + " s";
    if (progress_) {
        // A video of no length counts as fully watched, which avoids dividing by zero. With 2 of 5
        // s left the share is 0.6 and the bar is 420 of 700 wide.
        const float watched = config_.videoSeconds > 0 ? 1 - videoLeft_ / config_.videoSeconds : 1;
        progress_->sizeDelta = {kBar.x * std::clamp(watched, 0.f, 1.f), kBar.y};
    }
}

}  // namespace clients
