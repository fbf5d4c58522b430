/*
 * Resets, pops in and freezes one map marker. Whether the location is visible decides if the
 * marker appears, and whether it is unlocked in Location's sense decides if its button can be
 * pressed. Show starts a sequence that waits out the delay and then hands over to a scale tween,
 * while ShowImed goes straight to full size. A refused press is answered with a line through the
 * notice.
 */
#include "game/menu_scene/MapLocationUnlocked.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/DBHandler.h"
#include "game/core/Location.h"
#include "game/core/PlayerPreferences.h"
#include "game/menu_scene/TapNotice.h"

namespace game {

void MapLocationUnlocked::Awake() {
    locationTR = gameObject()->rectTransform();
    button = gameObject()->GetComponent<engine::Button>();
    if (button)
        button->AddRefusedListener([this] {
            // The notice is looked up at the press, so it may be set after Awake.
            if (notice) notice->Say(ClosedReason(), locationTR);
        });
}

void MapLocationUnlocked::Initialise() {
    const LocationData& data = PlayerPreferences::pp->locationData[static_cast<std::size_t>(locationID)];
    if (!data.locationUnlocked) {
        gameObject()->SetActive(false);
        return;
    }
    // Scaled to 0 before being switched on, so the marker is not seen at full size ahead of its
    // pop-in.
    OnScaleUpdated(0);
    gameObject()->SetActive(true);
}

void MapLocationUnlocked::Show(float delay) {
    if (!Location::IsLocationVisible(locationID)) return;
    SetTappable(Location::IsLocationUnlocked(locationID));
    anim = StartSequence(ShowLocationAnim(delay));
}

void MapLocationUnlocked::ShowImed() {
    if (!Location::IsLocationVisible(locationID)) return;
    SetTappable(Location::IsLocationUnlocked(locationID));
    OnScaleUpdated(1);
}

void MapLocationUnlocked::StopAnim() {
    // Both stops are needed: the sequence covers only the delay and ends once it has started the
    // tween, which then runs on by itself.
    engine::Tween::StopAll(*gameObject());
    if (anim != 0) StopSequence(anim);
}

void MapLocationUnlocked::OnScaleUpdated(float val) {
    transform().localScale = {val, val, val};
}

engine::Sequence MapLocationUnlocked::ShowLocationAnim(float delay) {
    co_await engine::Seconds(delay);
    // The elastic ease swings past 1 before it settles, so the marker is briefly larger than its
    // final size.
    engine::Tween::Value(*gameObject(), 0, 1, 0.9f, engine::Ease::OutElastic).OnUpdate([this](float v) {
        OnScaleUpdated(v);
    });
}

std::string MapLocationUnlocked::ClosedReason() const {
    // Until the last main location's boss falls, only the newest main location can be entered;
    // the ones behind it open again then.
    constexpr int kLastMain = 7;
    const auto& data = PlayerPreferences::pp->locationData;
    // With locations 0 to 3 unlocked, newest becomes 3: markers 0 to 2 get the line naming
    // location 7's boss, the others the general one. It stays -1 when none is unlocked, which also
    // leads to the general line.
    int newest = -1;
    for (int i = 0; i <= kLastMain; ++i)
        if (data[static_cast<std::size_t>(i)].locationUnlocked) newest = i;
    const LocationInfo* last = DBHandler::Instance ? DBHandler::Instance->GetLocation(kLastMain) : nullptr;
    if (locationID < newest && last) return "Beat the boss of " + last->locationName + " to return here";
    return "This location cannot be entered yet";
}

void MapLocationUnlocked::SetTappable(bool tappable) {
    if (button) button->interactable = tappable;
    if (emblem) emblem->color = tappable ? openTint : closedTint;
    if (lockBadge) lockBadge->SetActive(!tappable);
}

}  // namespace game
