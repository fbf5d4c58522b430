#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// One creature tile of the gallery: its picture, name and how many of it the player has slain.
class CreatureGalleryItem : public engine::Component {
  public:
    engine::Image* creatureImage = nullptr;
    engine::Text* creatureNameText = nullptr;
    engine::Text* creatureKilledText = nullptr;

    // A creature never slain keeps its secret: a black silhouette, no name and "0".
    void SetupCreature(const engine::Sprite* creatureImg, const std::string& creatureName, int killCount);
};

}  // namespace game
