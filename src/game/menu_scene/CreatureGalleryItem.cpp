#include "game/menu_scene/CreatureGalleryItem.h"

#include "engine/render/ArtCatalog.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void CreatureGalleryItem::SetupCreature(const engine::Sprite* creatureImg, const std::string& creatureName,
                                        int killCount) {
    const bool known = killCount > 0;
    if (creatureImage) {
        // Tinted black on its plate a picture is a black disc; its bare form is the creature's
        // outline.
        const engine::Sprite* bare =
            known || !creatureImg
                ? nullptr
                : engine::Resources::LoadSprite(engine::ArtCatalog::BarePath(creatureImg->path()));
        creatureImage->sprite = bare ? bare : creatureImg;
        creatureImage->color = known ? engine::Color::White() : engine::Color::Black();
    }
    if (creatureNameText) creatureNameText->text = known ? creatureName : std::string();
    if (creatureKilledText) creatureKilledText->text = known ? std::to_string(killCount) : "0";
}

}  // namespace game
