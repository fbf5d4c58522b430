/*
 * Keeps one of three pages switched on and the hints label in step with a stored flag, which is
 * read once in Start.
 */
#include "game/menu_scene/RulesPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/HintFlags.h"
#include "game/core/LocalOptions.h"

namespace game {

void RulesPanel::Awake() {
    SwitchToPage(1);
}

void RulesPanel::Start() {
    const bool promised = LocalOptions::Get().Flag(HintFlags::kAgainFlag, false);
    if (hintsLabel) hintsLabel->text = promised ? kHintsPromised : kHintsOffer;
}

void RulesPanel::ShowHintsAgain() {
    HintFlags::ShowAgain();
    // Set directly, because the flag is not read again while the panel lasts.
    if (hintsLabel) hintsLabel->text = kHintsPromised;
}

void RulesPanel::SwitchToPage(int pageNum) {
    if (rulesPageOne) rulesPageOne->SetActive(pageNum == 1);
    if (rulesPageTwo) rulesPageTwo->SetActive(pageNum == 2);
    if (rulesPageThree) rulesPageThree->SetActive(pageNum != 1 && pageNum != 2);
}

}  // namespace game
