/*
 * Moves the menu between its views, either at once or by fade sequences that StartFade launches
 * and remembers. Start picks the first view from one-shot flags in the profile. The main menu and
 * the map replace each other through currentCG, which the one-argument SwitchViews fades out,
 * while side views trade places with main and leave currentCG alone. A story runs over a hidden or
 * fading view and leads back through SwitchFromStoryToMap, or on to the Game scene.
 */
#include "game/menu_scene/MenuHandler.h"

#include <array>
#include <stdexcept>

#include "clients/story/IStoryRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/runtime/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementHandler.h"
#include "game/core/DBHandler.h"
#include "game/core/Location.h"
#include "game/core/PlayerPreferences.h"
#include "game/menu_scene/GalleryPanel.h"
#include "game/menu_scene/MapHandler.h"
#include "game/services/AudioHandler.h"

namespace game {

namespace {

// The order matters, because LocationClicked asks for loc + 1: location 2 gets entry 3,
// "oldshoes". Each string has to match a block name the story runner knows.
constexpr std::array<const char*, MenuHandler::kStoryCount> kStoryNames{
    "Prologue",    "Ravenless", "unkept",     "oldshoes", "windmill", "ininn",
    "trollbridge", "towers",    "lighthouse", "forest",   "castle"};

// A fade's progress grows by four frame times a frame: a quarter of a second a fade.
float fade_step() {
    // At 60 frames a second a step is 4/60, about 0.067, so a fade takes about 15 frames.
    return 4.f * engine::Time::deltaTime();
}

// PlayerPreferences::pp must be set before the menu starts, as it is used here without a test.
PlayerPreferences& profile() {
    return *PlayerPreferences::pp;
}

}  // namespace

std::string MenuHandler::GetStoryName(int index) {
    // Tested before the cast below, which would turn a negative index into a huge one.
    if (index < 0 || index >= kStoryCount)
        throw std::out_of_range("Location index " + std::to_string(index) + " is out of range");
    return kStoryNames[static_cast<std::size_t>(index)];
}

void MenuHandler::Start() {
    if (flowchart) {
        flowchart->SetCallHandler(kStoryToMapCall, [this] { SwitchFromStoryToMap(); });
        flowchart->SetCallHandler(kStoryToGameCall, [] { engine::SceneManager::LoadScene("Game"); });
    }
    // Has to come before the branches below, which reset and show the markers through mapHandler.
    if (map) mapHandler = map->gameObject()->GetComponent<MapHandler>();
    PlayerPreferences& pp = profile();
    if (curLevel) curLevel->text = std::to_string(pp.level);
    HideCGImed(credits);
    HideCGImed(gallery);
    HideCGImed(rules);
    HideCGImed(quests);

    // The flag is cleared as it is used, so the next entry to the scene goes on to the checks
    // below unless something sets it again.
    if (pp.showMainMenu) {
        pp.showMainMenu = false;
        ShowCGImed(main);
        HideCGImed(map);
        currentCG = main;
        return;
    }
    if (pp.shouldShowExpansionAnim) {
        pp.shouldShowExpansionAnim = false;
        // The markers are reset now, though the map appears only after the story, when FadeInCG
        // shows it and sets them popping in.
        InitialiseMap();
        HideImageImed(bgImage);
        HideCGImed(main);
        // The story runs over the map, whose fade-in its end starts.
        currentCG = map;
        RunStory("expansion");
        return;
    }
    // The ordinary entry: the markers are reset before the map is shown, so that they start from
    // scale 0.
    InitialiseMap();
    ShowCGImed(map);
    HideCGImed(main);
    currentCG = map;
    if (mapHandler) mapHandler->Show();
}

void MenuHandler::OnDestroy() {
    // The handler set in Start captures this, so a runner that outlives the menu would otherwise
    // call into a destroyed object.
    if (flowchart) flowchart->ClearCallHandlers();
}

void MenuHandler::InitialiseMap() {
    if (mapHandler) mapHandler->Initialise();
}

void MenuHandler::RunStory(const std::string& block) {
    // A missing flowchart and a block that will not run both fall through to the map.
    if (flowchart && flowchart->ExecuteBlock(block)) return;
    // A story that cannot be told must not leave the player in front of a faded-out menu.
    engine::Log::Warning("The story has no block " + block + "; back to the map");
    SwitchFromStoryToMap();
}

// ---- buttons ----

void MenuHandler::PlayGame() {
    PlaySound(E_SoundType::PageTurn);
    ShowCGImed(map);
    HideCGImed(main);
    currentCG = map;
}

void MenuHandler::SwitchFromMenuToMap() {
    PlaySound(E_SoundType::Flag);
    InitialiseMap();
    PlayerPreferences& pp = profile();
    if (pp.prologShown) {
        StartFade(SwitchViews(map));
        return;
    }
    // Saved with the next save.
    pp.prologShown = true;
    HideImageImed(bgImage);
    // The fade and the story start together, neither waiting for the other. currentCG still points
    // at main during the story, until FadeInCG sets it to the map.
    StartFade(FadeOutCG(main));
    RunStory(GetStoryName(0));
}

void MenuHandler::SwitchFromMapToMenu() {
    // Stops the pop-ins first, so the markers do not go on growing while the map fades out.
    if (mapHandler) mapHandler->Hide();
    StartFade(SwitchViews(main));
}

void MenuHandler::LocationClicked(int loc) {
    PlaySound(E_SoundType::PageTurn);
    PlayerPreferences& pp = profile();
    Location location;
    location.locationInfo = DBHandler::Instance ? DBHandler::Instance->GetLocation(loc) : nullptr;
    // Points into the profile, so the writes through it below change the profile itself. For that,
    // loc must be a valid index of locationData.
    location.locationData = &pp.locationData[static_cast<std::size_t>(loc)];
    // A location finished in its last run starts its next run from the first creature.
    if (location.locationData->maxEnemyDefeatedIndex == 10) location.locationData->maxEnemyDefeatedIndex = 0;
    Location::SetLocation(location, loc);
    pp.curLocation = location;
    if (location.locationData->storyPlayed) {
        engine::SceneManager::LoadScene("Game");
        return;
    }
    // After the save above: leaving during the story tells it again next time.
    location.locationData->storyPlayed = true;
    HideImageImed(bgImage);
    StartFade(FadeOutCG(map));
    // Location 9 gives index 10, the last story; a higher one would make GetStoryName throw.
    RunStory(GetStoryName(loc + 1));
}

void MenuHandler::ShowQuests() {
    StartFade(SwitchViews(main, quests));
}

void MenuHandler::HideQuests() {
    StartFade(SwitchViews(quests, main));
}

void MenuHandler::ShowSettings() {
    StartFade(SwitchViews(main, credits));
}

void MenuHandler::HideSettings() {
    StartFade(SwitchViews(credits, main));
}

void MenuHandler::ShowGallery() {
    // Turned before the fade starts, so the page does not change in view.
    if (galleryPanel) galleryPanel->SetPrologLore();
    StartFade(SwitchViews(main, gallery));
}

void MenuHandler::HideGallery() {
    StartFade(SwitchViews(gallery, main));
}

void MenuHandler::ShowRules() {
    PlaySound(E_SoundType::Flag);
    StartFade(SwitchViews(main, rules));
}

void MenuHandler::HideRules() {
    StartFade(SwitchViews(rules, main));
}

void MenuHandler::ExitGame() {
    // Saved before quitting, so that flags set only in memory, such as prologShown, are written
    // too.
    profile().SaveData();
    engine::Application::Quit();
}

void MenuHandler::UnlockAllLocations() {
    // All flags are set before the achievement check, so that it finds every location open. The
    // markers and roads follow at the next InitialiseMap.
    for (LocationData& data : profile().locationData) data.locationUnlocked = true;
    if (AchievementHandler::ah) AchievementHandler::ah->LocationUnlockAchievements();
}

// Reached when the story content calls it, when RunStory finds no block to run and when Back cuts
// a story short. It fades nothing out itself; whoever started the story has seen to the old view.
void MenuHandler::SwitchFromStoryToMap() {
    ShowImageImed(bgImage);
    StartFade(FadeInCG(map));
}

void MenuHandler::StartFade(engine::Sequence fade) {
    // Finished handles are dropped whenever a fade is added, which keeps the list from growing
    // over a long stay in the menu.
    std::erase_if(fades_, [this](engine::SequenceHandle h) { return !IsSequenceRunning(h); });
    fades_.push_back(StartSequence(std::move(fade)));
}

bool MenuHandler::IsSwitching() const {
    // Every handle is checked, not just the latest, because fades can overlap.
    for (const engine::SequenceHandle h : fades_)
        if (IsSequenceRunning(h)) return true;
    return false;
}

// ---- showing and hiding ----

void MenuHandler::ShowCGImed(engine::CanvasGroup* view) {
    if (view) view->SetShown(true);
}

void MenuHandler::HideCGImed(engine::CanvasGroup* view) {
    if (view) view->SetShown(false);
}

void MenuHandler::ShowImageImed(engine::Image* image) {
    if (image) image->color = engine::Color{1, 1, 1, 1};
}

void MenuHandler::HideImageImed(engine::Image* image) {
    if (image) image->color = engine::Color{0, 0, 0, 0};
}

// ---- fades ----

engine::Sequence MenuHandler::FadeOutCG(engine::CanvasGroup* view) {
    float t = 0;
    for (;;) {
        t += fade_step();
        // Leaves before alpha is written, so it never drops below 0; HideCGImed then sets the
        // final state.
        if (t >= 1) break;
        // Still interactable while it fades.
        if (view) view->alpha = 1 - t;
        co_await engine::NextFrame{};
    }
    HideCGImed(view);
}

engine::Sequence MenuHandler::FadeInCG(engine::CanvasGroup* view) {
    float t = 0;
    for (;;) {
        t += fade_step();
        if (t >= 1) break;
        if (view) view->alpha = t;
        co_await engine::NextFrame{};
    }
    // The loop changes only alpha; this sets the rest of the shown state, so the view takes input
    // only once it is fully in.
    ShowCGImed(view);
    currentCG = view;
    // Markers start popping in when the fade is over, not behind a half-visible map.
    if (view == map && mapHandler) mapHandler->Show();
}

// Fades out currentCG, then fades in the new view, about half a second in all. currentCG is
// changed between the two halves, so during the first it still names the view that is leaving.
engine::Sequence MenuHandler::SwitchViews(engine::CanvasGroup* windowToShow) {
    float t = 0;
    for (;;) {
        t += fade_step();
        if (t >= 1) break;
        if (currentCG) currentCG->alpha = 1 - t;
        co_await engine::NextFrame{};
    }
    // Must come before the assignment below, or the new view would be hidden instead of the old
    // one.
    HideCGImed(currentCG);
    currentCG = windowToShow;
    t = 0;
    if (currentCG) currentCG->alpha = t;
    for (;;) {
        // Waiting first gives this half a fresh frame time; otherwise the step that ended the
        // fade-out would be counted again.
        co_await engine::NextFrame{};
        t += fade_step();
        if (t >= 1) break;
        if (currentCG) currentCG->alpha = t;
    }
    ShowCGImed(currentCG);
    if (currentCG == map && mapHandler) mapHandler->Show();
}

// The same two halves on views named by the caller. currentCG is not touched: it stays on main
// while a side view is open, so a later switch to the map fades out the right view.
engine::Sequence MenuHandler::SwitchViews(engine::CanvasGroup* windowToHide,
                                          engine::CanvasGroup* windowToShow) {
    float t = 0;
    for (;;) {
        t += fade_step();
        if (t >= 1) break;
        if (windowToHide) windowToHide->alpha = 1 - t;
        co_await engine::NextFrame{};
    }
    HideCGImed(windowToHide);
    t = 0;
    if (windowToShow) windowToShow->alpha = t;
    for (;;) {
        co_await engine::NextFrame{};
        t += fade_step();
        if (t >= 1) break;
        if (windowToShow) windowToShow->alpha = t;
    }
    ShowCGImed(windowToShow);
}

}  // namespace game
