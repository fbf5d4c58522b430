/*
 * Prepares the battle screen and moves it in and out of view. Initialise puts the creature at its
 * hidden place, fills in the labels and passes the battle's data to the enemy and the board. Show
 * then plays Opening, which brings in the creature and the panels before it sets up the board and
 * frees the spells. Showing and hiding the panels run the same slide in opposite directions, both
 * through OnTopBotPanelPosUpdated.
 */
#include "game/game_scene/MainGamePanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/Enemy.h"
#include "game/board/GameBoardManager.h"
#include "game/core/GameData.h"
#include "game/core/PlayerPreferences.h"
#include "game/services/AudioHandler.h"

namespace game {

namespace {

// The slide in Opening starts from this same place and size but writes them as its own numbers,
// 600 and 1.6. Change them together, or the creature jumps when the slide begins.
constexpr engine::Vec2 kCreatureHidden{0, -600};
constexpr float kCreatureHiddenScale = 1.6f;
constexpr float kSlideSeconds = 1.1f;

void set_panel_active(engine::RectTransform* panel, bool active) {
    if (!panel) return;
    // A panel without a CanvasGroup is left as it is.
    if (auto* cg = panel->gameObject()->GetComponent<engine::CanvasGroup>()) {
        cg->interactable = active;
        cg->blocksRaycasts = active;
    }
}

}  // namespace

void MainGamePanel::Awake() {
    if (creatureImageRT) {
        creatureImage = creatureImageRT->gameObject()->GetComponent<engine::Image>();
        if (creatureImage) creatureImage->color = engine::Color::Clear();
    }
    // The labels' colours and the name's resting place have to be read before the labels are
    // cleared below; read afterwards, the attack text would come back transparent in Initialise.
    if (creatureName) creatureNameColor = creatureName->color;
    if (creatureName && creatureName->gameObject()->rectTransform())
        creatureNameRestPos = creatureName->gameObject()->rectTransform()->anchoredPosition;
    if (creatureAttackText) creatureAttackTextColor = creatureAttackText->color;
    if (creatureName) creatureName->color = engine::Color::Clear();
    if (creatureAttackImage) creatureAttackImage->color = engine::Color::Clear();
    if (creatureAttackText) creatureAttackText->color = engine::Color::Clear();
    if (notice) notice->alpha = 0;
}

engine::GameObject* MainGamePanel::tweenOwner() {
    engine::GameObject* first = gameObject()->child(0);
    return first ? first : gameObject();
}

void MainGamePanel::Initialise(GameData& gameData) {
    const PlayerPreferences* pp = PlayerPreferences::pp;
    if (xp && pp) xp->text = std::to_string(pp->xp);
    if (level && pp) level->text = std::to_string(pp->level);
    SetActionButtons();
    // The spells stay locked through the opening, until Opening has set up the board.
    SetSpellsPressable(false);

    if (creatureImageRT) {
        creatureImageRT->anchoredPosition = kCreatureHidden;
        creatureImageRT->localScale = {kCreatureHiddenScale, kCreatureHiddenScale, 1};
    }
    if (creatureImage) creatureImage->color = engine::Color::White();
    if (creatureName) creatureName->color = engine::Color::Clear();
    if (creatureAttackImage) creatureAttackImage->color = engine::Color::White();
    if (creatureAttackText) creatureAttackText->color = creatureAttackTextColor;

    const EnemyCreature& c = *gameData.enemy;
    enemy->SetCreature(gameData.enemySprite, c.creatureName, c.health, c.dmg);
    // The creature's stronger blow.
    if (creatureAttackText) creatureAttackText->text = c.dmg.empty() ? "0" : std::to_string(c.dmg.back());

    if (GameBoardManager::instance) GameBoardManager::instance->Initialise(gameData.boardModifications, this);
}

void MainGamePanel::Show() {
    StartSequence(Opening());
}

void MainGamePanel::Hide() {
    HideBattlePanels();
}

void MainGamePanel::SetScore(int number) {
    if (xp) xp->text = std::to_string(number);
}

void MainGamePanel::SetActionButtons() {
    const PlayerPreferences* pp = PlayerPreferences::pp;
    // The order must match the profile's actions, since the index links the two: when actions[1]
    // is 0 the flask is hidden. Without a profile all four are hidden.
    engine::GameObject* buttons[4] = {potion, flask, scroll, annihilate};
    for (int i = 0; i < 4; ++i)
        if (buttons[i]) buttons[i]->SetActive(pp && pp->actions[static_cast<std::size_t>(i)] > 0);
}

void MainGamePanel::ShowNotice(const std::string& text) {
    if (!notice) return;
    if (noticeText) noticeText->text = text;
    // The message's own object runs its fade, so the panels' slide goes on undisturbed.
    engine::GameObject& owner = *notice->gameObject();
    // Stops the fade of an earlier message, which would otherwise go on writing the same alpha as
    // the new one.
    engine::Tween::StopAll(owner);
    notice->alpha = 1;
    engine::Tween::Value(owner, 0, kNoticeSeconds, kNoticeSeconds).OnUpdate([this](float t) {
        // The quotient stays at 1 or above until t comes within kNoticeFadeSeconds of the end, so
        // the message holds at full strength and then fades to 0. With lengths of 3 and 1, for
        // example, t = 2.5 would give 0.5.
        notice->alpha = std::min(1.0f, (kNoticeSeconds - t) / kNoticeFadeSeconds);
    });
}

// Counted from Show, the sound plays at 0.3 s, the creature slides from 1.0 to 2.1 s, the panels
// from 2.0 to 3.1 s, and the board is set up at 3.0 s. The waits are fixed times and do not follow
// the tweens, so a longer kSlideSeconds only makes the steps overlap more.
engine::Sequence MainGamePanel::Opening() {
    co_await engine::Seconds(0.3f);
    PlaySound(E_SoundType::EnemyReveal);
    co_await engine::Seconds(0.7f);
    engine::Tween::Value(*tweenOwner(), 0, 1, kSlideSeconds, engine::Ease::OutQuint)
        .OnUpdate([this](float v) {
            if (!creatureImageRT) return;
            // Halfway, at v = 0.5, the creature is at -300 with a scale of 1.3; it ends at 0 with
            // a scale of 1.
            creatureImageRT->anchoredPosition = {0, v * 600.0f - 600.0f};
            const float s = 1.6f - 0.6f * v;
            creatureImageRT->localScale = {s, s, s};
        });
    co_await engine::Seconds(1.0f);
    ShowBattlePanels();
    co_await engine::Seconds(1.0f);
    if (GameBoardManager::instance) GameBoardManager::instance->SetupBoard();
    SetSpellsPressable(true);
}

void MainGamePanel::SetSpellsPressable(bool pressable) {
    for (engine::GameObject* spell : {potion, flask, scroll, annihilate})
        if (spell)
            if (auto* button = spell->GetComponent<engine::Button>()) button->interactable = pressable;
}

void MainGamePanel::ShowBattlePanels() {
    set_panel_active(topPanel, true);
    set_panel_active(botPanel, true);
    engine::Tween::Value(*tweenOwner(), kPanelSlide, 0, kSlideSeconds, engine::Ease::OutQuint)
        .OnUpdate([this](float v) { OnTopBotPanelPosUpdated(v); });
}

void MainGamePanel::HideBattlePanels() {
    // Input is cut at once, so the panels take no presses during the 1.1 s they need to slide
    // away.
    set_panel_active(topPanel, false);
    set_panel_active(botPanel, false);
    engine::Tween::Value(*tweenOwner(), 0, kPanelSlide, kSlideSeconds, engine::Ease::OutQuint)
        .OnUpdate([this](float v) { OnTopBotPanelPosUpdated(v); });
}

// v is the distance from rest. At 0 the panels are in place and the name is opaque; at kPanelSlide
// they are fully out and the name is transparent; halfway its alpha is 0.5. The name moves with
// the top panel, offset from the resting place saved in Awake, so repeated slides do not add up.
void MainGamePanel::OnTopBotPanelPosUpdated(float v) {
    if (topPanel) topPanel->anchoredPosition = {0, v};
    if (botPanel) botPanel->anchoredPosition = {0, -v};
    creatureNameColor.a = 1 - v / kPanelSlide;
    if (!creatureName) return;
    creatureName->color = creatureNameColor;
    if (auto* rt = creatureName->gameObject()->rectTransform())
        rt->anchoredPosition = creatureNameRestPos + engine::Vec2{0, v};
}

}  // namespace game
