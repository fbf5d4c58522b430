#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

namespace clients {
class IStoryRunner;
}

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

class GalleryPanel;
class MapHandler;

// The controller of the Menu scene: decides on entry whether the player sees the main menu, the
// map or a story, switches between its full-screen views with short fades, starts the story
// blocks, enters a location when its marker is tapped, and quits.
class MenuHandler : public engine::Component {
  public:
    // The story block names by index: 0 the prologue, n + 1 the story of location n.
    static constexpr int kStoryCount = 11;
    // The calls the story content may end a block with.
    static constexpr const char* kStoryToMapCall = "SwitchFromStoryToMap";
    static constexpr const char* kStoryToGameCall = "LoadGame";

    engine::CanvasGroup* main = nullptr;
    engine::CanvasGroup* map = nullptr;  // its object also carries the MapHandler
    engine::CanvasGroup* credits = nullptr;
    engine::CanvasGroup* gallery = nullptr;
    engine::CanvasGroup* rules = nullptr;
    engine::CanvasGroup* quests = nullptr;
    engine::Text* curLevel = nullptr;
    clients::IStoryRunner* flowchart = nullptr;  // none: every story ends at once
    engine::Image* bgImage = nullptr;
    MapHandler* mapHandler = nullptr;
    engine::CanvasGroup* currentCG = nullptr;
    // The gallery view's panel, turned to its lore page whenever the gallery opens.
    GalleryPanel* galleryPanel = nullptr;

    void Start() override;
    void OnDestroy() override;

    // Bound to buttons.
    void PlayGame();
    void SwitchFromMenuToMap();
    void SwitchFromMapToMenu();
    void LocationClicked(int loc);
    void ShowQuests();
    void HideQuests();
    void ShowSettings();
    void HideSettings();
    void ShowGallery();
    void HideGallery();
    void ShowRules();
    void HideRules();
    void ExitGame();
    // The developer panel's button: every location open, counted for the unlock quests. Not saved
    // here; an unlock quest it earns saves the profile with it.
    void UnlockAllLocations();

    // Called by the story content when a block the menu started has ended.
    void SwitchFromStoryToMap();

    // The block name of story `index` (0 to 10); throws std::out_of_range otherwise.
    static std::string GetStoryName(int index);

    // A fade between views is under way.
    bool IsSwitching() const;

    static void ShowCGImed(engine::CanvasGroup* view);
    static void HideCGImed(engine::CanvasGroup* view);
    static void ShowImageImed(engine::Image* image);
    static void HideImageImed(engine::Image* image);

    engine::Sequence FadeOutCG(engine::CanvasGroup* view);
    engine::Sequence FadeInCG(engine::CanvasGroup* view);
    engine::Sequence SwitchViews(engine::CanvasGroup* windowToShow);
    engine::Sequence SwitchViews(engine::CanvasGroup* windowToHide, engine::CanvasGroup* windowToShow);

  private:
    // Runs a block of the story; one the story lacks goes straight back to the map.
    void RunStory(const std::string& block);
    void InitialiseMap();
    // Starts a fade sequence and keeps its handle, so that IsSwitching can tell.
    void StartFade(engine::Sequence fade);

    std::vector<engine::SequenceHandle> fades_;
};

}  // namespace game
