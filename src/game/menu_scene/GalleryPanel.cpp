#include "game/menu_scene/GalleryPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DBHandler.h"
#include "game/core/PlayerPreferences.h"
#include "game/menu_scene/CreatureGalleryItem.h"
#include "game/menu_scene/TapNotice.h"

namespace game {

void GalleryPanel::Start() {
    const PlayerPreferences* pp = PlayerPreferences::pp;
    for (int i = 0; i < kLocations && i < static_cast<int>(locationButtons.size()); ++i) {
        engine::Button* b = locationButtons[static_cast<std::size_t>(i)];
        if (!b) continue;
        b->interactable = pp && pp->locationData[static_cast<std::size_t>(i)].locationUnlocked;
        // A location still locked is drawn dark, so the player sees it cannot be opened yet.
        if (auto* face = b->gameObject()->GetComponent<engine::Image>())
            face->color = b->interactable ? engine::Color::White() : kLockedTint;
        b->AddRefusedListener([this, i] {
            if (notice) notice->Say(LockedReason(i));
        });
    }
    ChangeLocation(0);
    SetPrologLore();
}

void GalleryPanel::ChangeLocation(int locationID) {
    const DBHandler* db = DBHandler::Instance;
    const PlayerPreferences* pp = PlayerPreferences::pp;
    const LocationInfo* info = db ? db->GetLocation(locationID) : nullptr;
    // An unknown location leaves the view as it was; the range check also guards the index into
    // locationData.
    if (!info || !pp || locationID < 0 || locationID >= kLocations) return;
    const LocationData& progress = pp->locationData[static_cast<std::size_t>(locationID)];

    // The location's picture is named by its number, one more than its place on the map.
    if (locationImage) locationImage->sprite = db->GetSprite(E_ResourceType::location, info->locationID);
    if (locationName) locationName->text = info->locationName;
    if (locationLore) locationLore->text = info->locationLore;
    for (int i = 0; i < kCreatures; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i);
        // A skipped slot keeps whatever its tile showed before.
        if (slot >= monsterList.size() || slot >= info->possibleMonsters.size() || !monsterList[slot])
            continue;
        // The location lists monsters from 1 while the lookup counts from 0, so entry 5 asks for
        // creature 4. The kill count below goes by the slot within the location, not by this
        // number.
        const EnemyCreature* creature = db->GetEnemyCreature(info->possibleMonsters[slot] - 1);
        if (!creature) continue;
        monsterList[slot]->SetupCreature(db->GetSprite(E_ResourceType::enemy, creature->creatureImageID),
                                         creature->creatureName, progress.enemyDefeated[slot]);
    }
    if (lorePanel) lorePanel->SetActive(false);
    if (locationPanel) locationPanel->SetActive(true);
}

std::string GalleryPanel::LockedReason(int locationID) {
    const PlayerPreferences* pp = PlayerPreferences::pp;
    if (!pp || locationID < 0 || locationID >= kLocations) return "Not yet discovered";
    // The buttons are set when the menu comes up; a location opened since waits for the next time.
    if (pp->locationData[static_cast<std::size_t>(locationID)].locationUnlocked)
        return "Newly found: its page opens after your next visit";
    // The first fall of a main location's boss opens the one after it.
    const LocationInfo* before = DBHandler::Instance && locationID >= 1 && locationID <= 7
                                     ? DBHandler::Instance->GetLocation(locationID - 1)
                                     : nullptr;
    if (before) return "Not yet discovered: beat the boss of " + before->locationName;
    return "Not yet discovered";
}

void GalleryPanel::SetPrologLore() {
    if (lorePanel) lorePanel->SetActive(true);
    if (locationPanel) locationPanel->SetActive(false);
}

}  // namespace game
