/*
 * Copies the equipped weapon and shield, with their pictures, out of the game data, then fills one
 * shared view with either of them on request. Initialise must run before ShowItem, which reads
 * those copies and not the game data. Visibility goes through the canvas group, so the object
 * itself stays active while hidden.
 */
#include "game/battle/ItemPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ContentRecords.h"
#include "game/core/GameData.h"
#include "game/core/PlayerPreferences.h"

namespace game {

// The group must be fetched before Hide, which does nothing without one.
void ItemPanel::Awake() {
    cg = gameObject()->GetComponent<engine::CanvasGroup>();
    Hide();
}

void ItemPanel::Initialise(GameData& gameData) {
    weapon = gameData.weapon;
    weaponSprite = gameData.weaponSprite;
    shield = gameData.shield;
    shieldSprite = gameData.shieldSprite;
    shieldClass = gameData.shieldClass;
    weaponClass = gameData.weaponClass;
    if (smallWeaponIcon) smallWeaponIcon->sprite = weaponSprite;
    if (smallShieldIcon) smallShieldIcon->sprite = shieldSprite;
    // These labels are written here and not by ShowItem, so a later level change needs another
    // Initialise to reach them.
    const PlayerPreferences* pp = PlayerPreferences::pp;
    if (weaponLevel && pp) weaponLevel->text = std::to_string(pp->weaponLevel);
    if (shieldLevel && pp) shieldLevel->text = std::to_string(pp->shieldLevel);
}

void ItemPanel::Show() {
    if (!cg) return;
    cg->alpha = 1;
    cg->interactable = true;
    cg->blocksRaycasts = true;
}

void ItemPanel::Hide() {
    if (!cg) return;
    cg->alpha = 0;
    cg->interactable = false;
    cg->blocksRaycasts = false;
}

// Any value other than Shield selects the weapon. The level is read afresh at each call and counts
// as 0 without preferences.
void ItemPanel::ShowItem(E_Equipment itemToShow) {
    const PlayerPreferences* pp = PlayerPreferences::pp;
    const Item* item = itemToShow == E_Equipment::Shield ? shield : weapon;
    if (item) {
        if (itemToShow == E_Equipment::Shield)
            SetData(*item, shieldSprite, shieldClass, pp ? pp->shieldLevel : 0);
        else
            SetData(*item, weaponSprite, weaponClass, pp ? pp->weaponLevel : 0);
    }
    Show();
}

void ItemPanel::SetData(const Item& item, const engine::Sprite* img, const engine::Sprite* itemClassImg,
                        int itemLvl) {
    if (itemLevelBarTR) {
        // An item whose range is a single level counts as fully levelled; a level outside the
        // item's range (the level rose before the item was swapped) keeps the bar in its frame.
        const int span = item.maxLevel - item.minLevel;
        // For levels 1 to 5 the span is 4, or 120 units a level, so level 3 gives 240. Level 7
        // would give 720 and level 0 would give -120, which the clamp turns into 480 and 0.
        const float width =
            span > 0 ? kLevelBarWidth / static_cast<float>(span) * static_cast<float>(itemLvl - item.minLevel)
                     : kLevelBarWidth;
        itemLevelBarTR->sizeDelta = {std::clamp(width, 0.0f, kLevelBarWidth), 30};
    }
    if (itemName) itemName->text = item.itemName;
    if (itemDescription) itemDescription->text = item.itemDescription;
    if (itemImage) itemImage->sprite = img;
    if (itemClass) itemClass->sprite = itemClassImg;
}

}  // namespace game
