#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class CreatureGalleryItem;
class TapNotice;

// The creature gallery: a page of the realm's lore, and a page per location with its picture,
// name and lore and its ten creatures with the number of each slain. One button per location
// opens its page; the buttons of locations still locked when the gallery starts cannot be
// tapped until the menu is entered again.
class GalleryPanel : public engine::Component {
  public:
    engine::GameObject* lorePanel = nullptr;
    engine::GameObject* locationPanel = nullptr;
    engine::Image* locationImage = nullptr;
    engine::Text* locationName = nullptr;
    engine::Text* locationLore = nullptr;
    // The ten creature tiles, in the order of the location's creatures.
    std::vector<CreatureGalleryItem*> monsterList;
    // Button i opens location i.
    std::vector<engine::Button*> locationButtons;
    // Where a tap on a location button that cannot be opened says why.
    TapNotice* notice = nullptr;

    void Start() override;

    // Fills the location page for location 0..9 and shows it.
    void ChangeLocation(int locationID);
    // Shows the lore page; the menu calls it every time the gallery opens.
    void SetPrologLore();
    // Why location 0..9's page cannot be opened, in one short line.
    static std::string LockedReason(int locationID);

    // The face of a location button that cannot be tapped.
    static constexpr engine::Color kLockedTint{0.3f, 0.3f, 0.3f, 1};
    static constexpr int kLocations = 10;
    static constexpr int kCreatures = 10;
};

}  // namespace game
