/*
 * Keeps a map from achievement id to highest percent, reads it from a JSON file and shows it as a
 * scrolling list. Activate loads the map and decides whether the file may be written;
 * ReportProgress raises entries and hands the whole map to Save, which obeys that decision. A
 * write may be answered later, and its result decides whether the next report saves again.
 * ShowAchievements has BuildList and AddRow draw the catalogue against the map. Activate belongs
 * before the first report, since Save replaces the file with whatever the map holds.
 */
#include "clients/game_services/LocalGameServicesClient.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "clients/game_services/LocalAchievementsOverlay.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/FileText.h"
#include "engine/core/FileWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"

namespace clients {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kBackdrop{0.04f, 0.035f, 0.05f, 1};
constexpr Color kWell{0.07f, 0.06f, 0.08f, 1};
constexpr Color kRow{0.13f, 0.11f, 0.13f, 1};
constexpr Color kTitle{0.90f, 0.83f, 0.66f, 1};
constexpr Color kEarned{0.85f, 0.70f, 0.36f, 1};
constexpr Color kOpen{0.60f, 0.55f, 0.50f, 1};
constexpr Color kBarBack{0.25f, 0.22f, 0.22f, 1};

// A few dozen identifiers; anything far larger is not a list of ours.
constexpr std::size_t kMaxFileSize = 1 << 20;

GameObject* ui(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
               Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = GameObject::CreateUI(name, parent);
    o->rectTransform()->Set(anchor, position, size, pivot);
    return o;
}

// Images let touches through unless asked otherwise, so that a drag begun on a row reaches the
// viewport behind it.
engine::Image* fill(GameObject* o, Color color, bool touchable = false) {
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = touchable;
    return image;
}

engine::Text* label(GameObject* o, const std::string& text, int size, Color color, engine::FontStyle font,
                    engine::TextAlign align) {
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->font = font;
    t->alignment = align;
    return t;
}

}  // namespace

LocalGameServicesClient::Options LocalGameServicesClient::OptionsFromJson(const nlohmann::json& j) {
    Options o;
    if (!j.is_object()) return o;
    // Only a JSON true or false counts; 1 or "true" keeps the default.
    auto flag = [&](const char* key, bool fallback) {
        const auto it = j.find(key);
        return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
    };
    o.failSignIn = flag("failSignIn", o.failSignIn);
    o.startSignedIn = flag("startSignedIn", o.startSignedIn);
    return o;
}

// Keeps the order of the list, which becomes the order of the rows. A missing or non-text name or
// description is left empty; only an empty id drops an object, because progress is looked up by
// id.
std::vector<LocalGameServicesClient::CatalogueEntry> LocalGameServicesClient::CatalogueFromJson(
    const nlohmann::json& j) {
    std::vector<CatalogueEntry> out;
    if (!j.is_object()) return out;
    const auto list = j.find("catalogue");
    if (list == j.end() || !list->is_array()) return out;
    for (const auto& e : *list) {
        if (!e.is_object()) continue;
        auto text = [&](const char* key) {
            const auto it = e.find(key);
            return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        CatalogueEntry entry{text("id"), text("name"), text("description")};
        if (!entry.id.empty()) out.push_back(std::move(entry));
    }
    return out;
}

LocalGameServicesClient::LocalGameServicesClient(std::string filePath)
    : LocalGameServicesClient(std::move(filePath), Options{}) {}

LocalGameServicesClient::LocalGameServicesClient(std::string filePath, Options options)
    : filePath_(std::move(filePath)), options_(options), signedIn_(options.startSignedIn) {}

// Clears the overlay's pointer before destroying it. The alive_ flag then goes with the members,
// so a save still being written finds it expired and leaves the client alone.
LocalGameServicesClient::~LocalGameServicesClient() {
    if (overlay_) {
        overlay_->client = nullptr;
        overlay_->gameObject()->Destroy();
    }
}

std::string LocalGameServicesClient::DefaultFile(const std::string& dataFolder) {
    return dataFolder + "/achievements.json";
}

// Starts again from the file alone, dropping what the map held. A missing file gives an empty list
// that may be saved, an unreadable one blocks writing, and a damaged one is first set aside.
// Clearing writesBlocked_ lets a second call try a file again that could not be read before.
void LocalGameServicesClient::Activate() {
    active_ = true;
    list_.clear();
    readProblem_.clear();
    writesBlocked_ = false;
    unsaved_ = false;
    // The list is read as the last save asked of it left it.
    engine::FileWriter::WaitUntilWritten();
    // A save of the list killed half-way leaves its temporary file; the list itself is whole.
    for (const std::string& leftover : engine::AtomicFile::RemoveLeftovers(filePath_))
        engine::Log::Info("Removed " + leftover + ", left by a save that was cut short");
    std::string text, error;
    const engine::FileText::Status status = engine::FileText::Read(filePath_, kMaxFileSize, text, error);
    if (status == engine::FileText::Status::Missing) return;  // no list yet
    if (status == engine::FileText::Status::Unreadable) {
        // The list may be perfectly good behind a permission: never write over it.
        writesBlocked_ = true;
        engine::Log::Error("The achievements list " + filePath_ + " could not be read (" + error +
                           "); it was left as it is and nothing will be written to it in this run.");
        readProblem_ = "Your achievements could not be read (" + error +
                       "). The file was left as it is and nothing new will be kept in it in this run.";
        return;
    }
    // Too large to be ours counts as damaged, as does anything but the list's one object.
    const nlohmann::json j = status == engine::FileText::Status::Ok
                                 ? nlohmann::json::parse(text, nullptr, false)
                                 : nlohmann::json();
    // Text that does not parse gives a discarded value and an oversized file gives null. Neither
    // is an object, so both go on to the damaged case below.
    const auto group = j.is_object() ? j.find("achievements") : j.end();
    if (!j.is_discarded() && j.is_object() && group != j.end() && group->is_object()) {
        // An entry that is not a number is skipped by itself; the next save leaves it out of the
        // file, as Save writes only the map.
        for (const auto& [id, progress] : group->items())
            if (progress.is_number()) list_[id] = progress.get<double>();
        return;
    }
    std::string keepError;
    // An empty name means the old file could not be kept, and then saving is blocked so that the
    // fresh list does not overwrite it.
    const std::string kept = engine::AtomicFile::KeepAside(filePath_, keepError);
    if (kept.empty()) {
        writesBlocked_ = true;
        engine::Log::Error("The achievements list " + filePath_ +
                           " is damaged and could not be kept aside (" + keepError +
                           "); it was left as it is.");
        readProblem_ =
            "Your achievements could not be read. A fresh list was started, but it will not be saved "
            "so that the old file stays untouched.";
        return;
    }
    // Here writesBlocked_ stays false: the damaged file has its own name now, and the next save
    // may write a new one at filePath_.
    engine::Log::Error("The achievements list " + filePath_ + " is damaged; it was kept as " + kept +
                       " and a fresh list was started.");
    readProblem_ = "Your achievements could not be read. A fresh list was started; the old one was kept as " +
                   std::filesystem::path(kept).filename().string() + ".";
}

bool LocalGameServicesClient::IsSignedIn() const {
    return signedIn_;
}

// Answers before it returns. With failSignIn set, it also signs out a user who started signed in.
void LocalGameServicesClient::SignIn(std::function<void(bool success)> done) {
    signedIn_ = !options_.failSignIn;
    if (done) done(signedIn_);
}

// For a signed-in user and a non-empty id, answers true when no save was needed or when the save
// has not failed by the time Save returns; a failure that arrives later shows in SaveProblem. A
// raised value stays in the map even if saving fails.
void LocalGameServicesClient::ReportProgress(const std::string& id, double percent,
                                             std::function<void(bool success)> done) {
    reports_.emplace_back(id, percent);
    // Like the online service: nothing is recorded for a user who is not signed in.
    bool ok = signedIn_ && !id.empty();
    if (ok) {
        auto it = list_.find(id);
        // Progress does not go down: 50 followed by 30 stays 50. A first report counts as higher
        // even at 0.
        const bool higher = it == list_.end() || it->second < percent;
        if (higher) list_[id] = percent;
        // A list whose last save failed is saved again with the next report.
        if (higher || unsaved_) ok = Save();
    }
    if (done) done(ok);
}

void LocalGameServicesClient::ShowAchievements() {
    ++timesShown_;
    if (onShow) onShow(list_);
    if (engine::Application::isRunning()) BuildList();
}

// With its client pointer cleared, the old overlay cannot call OverlayGone later and wipe the
// pointers of a list that BuildList has opened since. Works with no list open too.
void LocalGameServicesClient::CloseAchievements() {
    if (overlay_) {
        overlay_->client = nullptr;
        overlay_->gameObject()->Destroy();
    }
    OverlayGone();
}

void LocalGameServicesClient::OverlayGone() {
    overlay_ = nullptr;
    panel_ = rows_ = closeButton_ = nullptr;
}

double LocalGameServicesClient::ProgressOf(const std::string& id) const {
    const auto it = list_.find(id);
    return it == list_.end() ? 0.0 : it->second;
}

// Builds afresh each time, so progress and counts are those of the moment of opening; later
// reports do not change a list already shown.
void LocalGameServicesClient::BuildList() {
    CloseAchievements();
    // In the scene on show, so it goes with that scene; its own canvas lies above the game's.
    GameObject* root = GameObject::CreateUI("Achievements list", nullptr);
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    overlay_ = root->AddComponent<LocalAchievementsOverlay>();
    overlay_->client = this;

    panel_ = GameObject::CreateUI("List", root);
    panel_->rectTransform()->Stretch();
    fill(panel_, kBackdrop, true);  // nothing below takes touches while the list shows

    // Counts over the catalogue and not the map, so an id the catalogue lacks cannot push the
    // figure above the total.
    const int earned =
        static_cast<int>(std::count_if(catalogue.begin(), catalogue.end(),
                                       [&](const CatalogueEntry& e) { return ProgressOf(e.id) >= 100; }));
    label(ui(panel_, "Title", {0.5f, 1}, {0, -110}, {1000, 120}), "Achievements", 84, kTitle,
          engine::FontStyle::Display, engine::TextAlign::Center);
    std::string summary = std::to_string(earned) + " of " + std::to_string(catalogue.size()) + " unlocked";
    if (!signedIn_) summary += " - not signed in, nothing new is kept";
    label(ui(panel_, "Summary", {0.5f, 1}, {0, -200}, {1000, 60}), summary, 40, kOpen,
          engine::FontStyle::Body, engine::TextAlign::Center);

    GameObject* viewport = GameObject::CreateUI("Viewport", panel_);
    viewport->rectTransform()->Stretch(40, 220, 40, 260);
    fill(viewport, kWell, true);  // drags between the rows still scroll
    viewport->AddComponent<engine::RectMask>();
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    rows_ = GameObject::CreateUI("Rows", viewport);
    engine::RectTransform* content = rows_->rectTransform();
    // Pinned to the viewport's top edge at its full width, with the pivot at the top so that the
    // rows extend downwards.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* layout = rows_->AddComponent<engine::VerticalLayout>();
    layout->spacing = 12;
    layout->paddingTop = layout->paddingBottom = 12;
    scroll->content = content;
    for (std::size_t i = 0; i < catalogue.size(); ++i) AddRow(catalogue[i], static_cast<int>(i));
    layout->Arrange();

    closeButton_ = ui(panel_, "Close", {0.5f, 0}, {0, 110}, {520, 130});
    fill(closeButton_, {0.25f, 0.22f, 0.28f, 1}, true);
    closeButton_->AddComponent<engine::Button>()->AddListener([this] { CloseAchievements(); });
    label(ui(closeButton_, "Label", {0.5f, 0.5f}, {0, 0}, {520, 130}), "Close", 56, kTitle,
          engine::FontStyle::Display, engine::TextAlign::Center);
}

void LocalGameServicesClient::AddRow(const CatalogueEntry& entry, int index) {
    // A part-done report (the level is reported as a share of level 10) is not earned yet; how
    // far the player is, the game says itself where it counts.
    const bool done = ProgressOf(entry.id) >= 100;
    std::optional<AchievementCount> count;
    // An earned achievement is not asked about, so its row has no count or bar.
    if (!done && counter_) count = counter_(entry.id);
    // A target of 0 or less would break the clamp and the division below.
    if (count && count->needed <= 0) count.reset();

    GameObject* row = ui(rows_, "Row" + std::to_string(index), {0.5f, 1}, {0, 0}, {980, 150}, {0.5f, 1});
    fill(row, kRow);
    label(ui(row, "Name", {0, 1}, {30, -18}, {660, 58}, {0, 1}), entry.name, 44, done ? kEarned : kOpen,
          engine::FontStyle::Display, engine::TextAlign::MiddleLeft);
    label(ui(row, "Description", {0, 1}, {30, -84}, {660, 48}, {0, 1}), entry.description, 32, kTitle,
          engine::FontStyle::Body, engine::TextAlign::MiddleLeft);
    label(ui(row, "Status", {1, 1}, {-30, -20}, {260, 56}, {1, 1}), done ? "Earned" : "Not earned",
          done ? 44 : 36, done ? kEarned : kOpen, engine::FontStyle::Display, engine::TextAlign::MiddleRight);
    if (!count) return;
    // 12 of 10 is shown as 10 / 10 and -1 as 0 / 10. The status text still follows the reported
    // percent, so a full count can stand beside "Not earned".
    const int shown = std::clamp(count->done, 0, count->needed);
    label(ui(row, "Count", {1, 1}, {-30, -78}, {260, 40}, {1, 1}),
          std::to_string(shown) + " / " + std::to_string(count->needed), 32, kTitle, engine::FontStyle::Body,
          engine::TextAlign::MiddleRight);
    GameObject* bar = ui(row, "Bar", {1, 0}, {-30, 24}, {200, 12}, {1, 0});
    fill(bar, kBarBack);
    // Grows from the left end: 4 of 10 gives 200 * 4 / 10 = 80 wide.
    fill(ui(bar, "Fill", {0, 0.5f}, {0, 0},
            {200.f * static_cast<float>(shown) / static_cast<float>(count->needed), 12}, {0, 0.5f}),
         kOpen);
}

// Writes the whole map each time. Returns false when writing is blocked or when this save has
// already failed by the time Write returns.
bool LocalGameServicesClient::Save() {
    nlohmann::json group = nlohmann::json::object();
    for (const auto& [id, progress] : list_) group[id] = progress;
    const std::string text = nlohmann::json{{"achievements", group}}.dump(2) + "\n";

    if (writesBlocked_) {
        unsaved_ = true;
        // A list left alone at start was told of then; each report the game sends on its own (at
        // sign-in, say) is no news to the player.
        saveProblem_.clear();
        engine::Log::Error("Could not save the achievements list: " + filePath_ +
                           " could not be read and is left as it is");
        return false;
    }
    // Written whole or not at all, so a crash never leaves half a list. The disk answers later
    // (at once where there is no writer thread); until then the list counts as saved.
    const std::uint64_t ask = ++asks_;
    // The callback may run before Write returns or well after. It holds a weak pointer to alive_
    // and tests it before touching a member, since the client may be gone by then.
    engine::FileWriter::Write(
        filePath_, text,
        [this, alive = std::weak_ptr<bool>(alive_), ask](const engine::FileWriter::Answer& a) {
            using Outcome = engine::FileWriter::Outcome;
            // A newer save is on its way and answers for the list.
            if (a.outcome == Outcome::Replaced || !a.latest) return;
            // Logged before the alive test, so a failed write is on record even when the client
            // has gone.
            if (a.outcome == Outcome::Failed)
                engine::Log::Error("Could not save the achievements list: " + a.error);
            if (alive.expired()) return;
            unsaved_ = a.outcome == Outcome::Failed;
            saveProblem_ = a.error;
            if (unsaved_) failedAsk_ = ask;
        });
    // Equal only when the callback has already run and failed for this save. Asks count from 1, so
    // the initial 0 in failedAsk_ matches none.
    return failedAsk_ != ask;
}

}  // namespace clients
