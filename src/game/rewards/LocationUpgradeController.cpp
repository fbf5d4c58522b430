/*
 * Titles and plays the map's reveal: Initialise picks the title, Show starts the beams and then
 * the map, and Reset stops both and shrinks them to nothing.
 */
#include "game/rewards/LocationUpgradeController.h"

#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/LocationData.h"

namespace game {

namespace {
constexpr float kGrowSeconds = 1.1f;
constexpr float kStepPause = 0.2f;
constexpr float kMapScale = 3.0f;
}  // namespace

void LocationUpgradeController::Initialise(GameData& gameData) {
    const LocationData* data = gameData.location.locationData;
    // The defeat count must already include the win just made, so 1 means the first; without
    // location data the title is "Location Cleared".
    const bool firstBossDefeat = data && data->enemyDefeated[kBossPosition] == 1;
    if (itemName) itemName->text = firstBossDefeat ? "New Location" : "Location Cleared";
}

void LocationUpgradeController::Show() {
    anim = StartSequence(ShowLocationAnim());
}

void LocationUpgradeController::Reset() {
    // Stopped before the scales are zeroed, since a running tween would write its own value over
    // them.
    StopReveal(anim);
    OnRewardImgUpdated(rewardRT, 0);
    OnShowRaysUpdated(lightBeamsRT, 0);
}

engine::Sequence LocationUpgradeController::ShowLocationAnim() {
    Animate(0, 1, kGrowSeconds, engine::Ease::OutElastic).OnUpdate([this](float v) {
        OnShowRaysUpdated(lightBeamsRT, v);
    });
    // The map starts 0.2 s into the beams' 1.1 s growth, so the two overlap.
    co_await engine::Seconds(kStepPause);
    Animate(0, kMapScale, kGrowSeconds, engine::Ease::OutElastic).OnUpdate([this](float v) {
        OnRewardImgUpdated(rewardRT, v);
    });
}

}  // namespace game
