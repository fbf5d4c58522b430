/*
 * Fills one quest entry's picture and text and sets their strength, alpha 1 for a finished quest
 * and 0.5 otherwise; a widget that is not set is skipped.
 */
#include "game/achievements/QuestItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void QuestItem::SetQuest(const engine::Sprite* img, const std::string& text, bool unlocked) {
    if (questImage) {
        questImage->sprite = img;
        questImage->color = unlocked ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0.5f};
    }
    if (questDescription) {
        questDescription->text = text;
        questDescription->color = unlocked ? engine::Color{0, 0, 0, 1} : engine::Color{0, 0, 0, 0.5f};
    }
}

}  // namespace game
