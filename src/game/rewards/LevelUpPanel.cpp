/*
 * Plays the level-up celebration as one timed sequence. Show takes the touches, mutes the music,
 * starts the flag's rise and launches ChangeNumberAnim, which then drives the spears, the number,
 * the withdrawal and the handover to the visit. Initialise has to run before Show, or the flag
 * would rise with whatever number the text last held. The tweens only feed values to the two
 * position callbacks.
 */
#include "game/rewards/LevelUpPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/Saturating.h"
#include "game/rewards/IVisitSteps.h"
#include "game/services/AudioHandler.h"

namespace game {

namespace {
// The delays run one after another: spears start at 1.0 s, the number turns at 5.2 s, the
// withdrawal starts at 5.8 s and the panel clears at 7.6 s.
constexpr int kFlagChild = 4;
constexpr float kSpearsDelay = 1.0f;
constexpr float kNumberDelay = 4.2f;
constexpr float kWithdrawDelay = 0.6f;
constexpr float kEndDelay = 1.8f;

engine::RectTransform* child_rect(engine::GameObject* o, int i) {
    engine::GameObject* c = o->child(i);
    return c ? c->rectTransform() : nullptr;
}
}  // namespace

void LevelUpPanel::Awake() {
    flagRT = child_rect(gameObject(), kFlagChild);
    cg = gameObject()->GetComponent<engine::CanvasGroup>();
    for (int i = 0; i < 4; ++i) spears[static_cast<std::size_t>(i)] = child_rect(gameObject(), i);
}

void LevelUpPanel::SetLevel(int level) {
    if (textNum) textNum->text = std::to_string(level);
}

void LevelUpPanel::Initialise(GameData& /*gameData*/) {
    // The profile already holds the new level here, so one less is the old one: 6 in the profile
    // shows 5.
    SetLevel(SaturatingAdd(PlayerPreferences::pp->level, -1));
}

void LevelUpPanel::Show() {
    // It has no control of its own, but while it shows it holds every touch: nothing behind it
    // (the board's swipe strip among them) is in play.
    if (cg) {
        cg->alpha = 1;
        cg->blocksRaycasts = true;
    }
    if (AudioHandler* audio = AudioHandler::instance) {
        audio->MuteMusicForTime(kMusicMuteSeconds);
        audio->PlaySound(E_SoundType::LevelUp);
    }
    engine::Tween::Value(*gameObject(), kFlagLow, kFlagHigh, kFlagRiseSeconds, engine::Ease::Linear)
        .OnUpdate([this](float v) { OnflagPosUpdated(v); });
    StartSequence(ChangeNumberAnim());
}

// Moves only the flag; the panel keeps its alpha and its hold on touches until ChangeNumberAnim
// ends.
void LevelUpPanel::Hide() {
    engine::Tween::Value(*gameObject(), kFlagHigh, kFlagLow, kFlagFallSeconds, engine::Ease::Linear)
        .OnUpdate([this](float v) { OnflagPosUpdated(v); });
}

void LevelUpPanel::ShowSpears() {
    engine::Tween::Value(*gameObject(), 0, 1, kSpearsInSeconds, engine::Ease::Linear)
        .OnUpdate([this](float v) { OnSpearPosUpdated(v); });
}

void LevelUpPanel::HideSpears() {
    engine::Tween::Value(*gameObject(), 1, 0, kSpearsOutSeconds, engine::Ease::Linear)
        .OnUpdate([this](float v) { OnSpearPosUpdated(v); });
}

void LevelUpPanel::OnflagPosUpdated(float val) {
    if (flagRT) flagRT->anchoredPosition = {0, val};
}

// Here val runs from 0 at the start position to 1 at the end position. At 0.5 the first spear,
// going from (680, -740) to (562, -386), stands at (621, -563).
void LevelUpPanel::OnSpearPosUpdated(float val) {
    for (std::size_t i = 0; i < spears.size(); ++i)
        if (spears[i])
            spears[i]->anchoredPosition = spearStartPos[i] + (spearEndPos[i] - spearStartPos[i]) * val;
}

engine::Sequence LevelUpPanel::ChangeNumberAnim() {
    co_await engine::Seconds(kSpearsDelay);
    ShowSpears();
    co_await engine::Seconds(kNumberDelay);
    // The flag's 5 s rise has ended by now, so the number changes on a flag at rest.
    SetLevel(PlayerPreferences::pp->level);
    co_await engine::Seconds(kWithdrawDelay);
    Hide();
    HideSpears();
    // Must outlast the 1.6 s fall of the flag and the 1.3 s retreat of the spears, or they would
    // vanish midway.
    co_await engine::Seconds(kEndDelay);
    if (cg) {
        cg->alpha = 0;
        cg->blocksRaycasts = false;
    }
    if (visit) visit->GoToNextLocation();
}

}  // namespace game
