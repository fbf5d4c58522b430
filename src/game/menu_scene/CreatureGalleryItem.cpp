#include "game/menu_scene/CreatureGalleryItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void CreatureGalleryItem::SetupCreature(const engine::Sprite* creatureImg, const std::string& creatureName,
                                        int killCount) {
    const bool known = killCount > 0;
    if (creatureImage) {
        creatureImage->sprite = creatureImg;
        creatureImage->color = known ? engine::Color::White() : engine::Color::Black();
    }
    if (creatureNameText) creatureNameText->text = known ? creatureName : std::string();
    if (creatureKilledText) creatureKilledText->text = known ? std::to_string(killCount) : "0";
}

}  // namespace game
