/*
 * Shifts a label from its starting x by half the width of its leading spaces, working only when
 * the text differs from the last one seen.
 */
#include "game/game_scene/LeadingSpaceOffset.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void LeadingSpaceOffset::Start() {
    if (label_) baseX_ = label_->gameObject()->rectTransform()->anchoredPosition.x;
    started_ = true;
    Update();
}

void LeadingSpaceOffset::Update() {
    if (!label_ || !started_ || label_->text == seen_) return;
    seen_ = label_->text;
    const auto spaces = seen_.find_first_not_of(' ');
    // Text made up only of spaces counts as having none.
    const float n = static_cast<float>(spaces == std::string::npos ? 0 : spaces);
    // Measured from baseX_, so shifts never add up: four spaces at size 50 give 4 * 0.27 * 50 *
    // 0.5 = 27.
    label_->gameObject()->rectTransform()->anchoredPosition.x =
        baseX_ - n * kSpaceEm * static_cast<float>(label_->fontSize) * 0.5f;
}

}  // namespace game
