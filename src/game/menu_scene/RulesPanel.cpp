#include "game/menu_scene/RulesPanel.h"

#include "engine/core/GameObject.h"

namespace game {

void RulesPanel::Awake() {
    SwitchToPage(1);
}

void RulesPanel::SwitchToPage(int pageNum) {
    if (rulesPageOne) rulesPageOne->SetActive(pageNum == 1);
    if (rulesPageTwo) rulesPageTwo->SetActive(pageNum == 2);
    if (rulesPageThree) rulesPageThree->SetActive(pageNum != 1 && pageNum != 2);
}

}  // namespace game
