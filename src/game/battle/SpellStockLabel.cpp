/*
 * Polls the stock but rewrites the text only when the count has changed.
 */
#include "game/battle/SpellStockLabel.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/PlayerPreferences.h"

namespace game {

void SpellStockLabel::Update() {
    const game::PlayerPreferences* pp = game::PlayerPreferences::pp;
    if (!label_ || !pp || slot_ < 0 || slot_ >= static_cast<int>(pp->actions.size())) return;
    const int count = pp->actions[static_cast<std::size_t>(slot_)];
    // shown_ starts at -1, so a stock of 0 is drawn too.
    if (count == shown_) return;
    shown_ = count;
    label_->text = std::to_string(count);
}

}  // namespace game
