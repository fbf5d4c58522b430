/*
 * Fades the title card in from a single 0 to 1 value and works out when the card can be switched
 * off. Initialise fills in the location's content and makes the pieces transparent, Show starts
 * FadeIn, and each OnFade call sets the scale and every alpha. Switching off needs the card to be
 * both dismissed and fully faded in, in either order, so Hide and the last OnFade each try it.
 */
#include "game/game_scene/LocationPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ContentRecords.h"
#include "game/core/GameData.h"

namespace game {

namespace {

constexpr float kFadeDelay = 0.2f;
constexpr float kFadeSeconds = 2.0f;
// Counted from the start of the fade, so the button comes up at 0.2 + 1.7 = 1.9 s while the fade
// ends at 2.2 s. The card can therefore be dismissed with its fade still running.
constexpr float kButtonAfterFadeStart = 1.7f;

engine::Color with_alpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

void LocationPanel::Awake() {
    cg = gameObject()->GetComponent<engine::CanvasGroup>();
    if (locationImage) locationRT = locationImage->gameObject()->rectTransform();
    if (imgRT) cardImage = imgRT->gameObject()->GetComponent<engine::Image>();
    // A null part gets an entry too, so both lists share one index. The colours are read here,
    // before Initialise sets their alpha to 0, and cardParts must keep its length and order
    // afterwards.
    for (engine::Image* part : cardParts) partColors_.push_back(part ? part->color : engine::Color::Clear());
    // The visit shows the card when it starts; until then it waits hidden.
    SetShown(false);
}

engine::GameObject* LocationPanel::tweenOwner() {
    engine::GameObject* first = gameObject()->child(0);
    return first ? first : gameObject();
}

void LocationPanel::SetShown(bool shown) {
    shown_ = shown;
    if (cg) cg->SetShown(shown);
}

void LocationPanel::Initialise(GameData& gameData) {
    if (button) button->SetActive(false);
    if (const LocationInfo* info = gameData.location.locationInfo) {
        if (locationName) locationName->text = info->locationName;
        if (locationText) locationText->text = info->locationDescription;
    }
    if (locationImage) locationImage->sprite = gameData.locationSprite;
    if (locationRT) locationRT->localScale = {kStartScale, kStartScale, kStartScale};
    if (locationImage) locationImage->color = {1, 1, 1, 0};
    if (cardImage) cardImage->color = {1, 1, 1, 0};
    if (locationName) locationName->color = {0, 0, 0, 0};
    if (locationText) locationText->color = {0, 0, 0, 0};
    for (std::size_t i = 0; i < cardParts.size(); ++i)
        if (cardParts[i]) cardParts[i]->color = with_alpha(partColors_[i], 0);
}

void LocationPanel::Show() {
    gameObject()->SetActive(true);
    faded_ = false;
    SetShown(true);
    StartSequence(FadeIn());
}

void LocationPanel::Hide() {
    SetShown(false);
    if (button) button->SetActive(false);
    SwitchOffWhenDone();
}

void LocationPanel::SwitchOffWhenDone() {
    // A card dismissed is not shown again this visit: once its fade has ended it is switched off,
    // so the pictures of the screens still to come are kept ready before its own.
    if (faded_ && !shown_) gameObject()->SetActive(false);
}

engine::Sequence LocationPanel::FadeIn() {
    co_await engine::Seconds(kFadeDelay);
    engine::Tween::Value(*tweenOwner(), 0, 1, kFadeSeconds, engine::Ease::OutQuad).OnUpdate([this](float v) {
        OnFade(v);
    });
    StartSequence(ButtonLater());
}

engine::Sequence LocationPanel::ButtonLater() {
    co_await engine::Seconds(kButtonAfterFadeStart);
    if (button) button->SetActive(true);
}

void LocationPanel::OnFade(float v) {
    // The zoom settles from 1.2 through 1.1 at the halfway value to exactly 1.0.
    const float s = kStartScale - 0.2f * v;
    if (locationRT) locationRT->localScale = {s, s, s};
    if (locationName) locationName->color = with_alpha(kNameColor, v);
    if (locationText) locationText->color = with_alpha(kTextColor, v);
    if (cardImage) cardImage->color = {1, 1, 1, v};
    if (locationImage) locationImage->color = {1, 1, 1, v};
    // Each part fades up to its own alpha, not to 1: a plate with alpha 0.5 stands at 0.25 when v
    // is 0.5.
    for (std::size_t i = 0; i < cardParts.size(); ++i)
        if (cardParts[i]) cardParts[i]->color = with_alpha(partColors_[i], partColors_[i].a * v);
    if (v >= 1) {
        faded_ = true;
        SwitchOffWhenDone();
    }
}

}  // namespace game
