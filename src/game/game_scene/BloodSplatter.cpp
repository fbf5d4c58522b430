/*
 * Opens and closes a strip by tweening its width, while the picture in its first child keeps a
 * size of its own. Awake finds both parts, and the other methods skip a part that was not found.
 * The strip's pivot decides which edge stays still as the width changes.
 */
#include "game/game_scene/BloodSplatter.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

void BloodSplatter::Awake() {
    rt = gameObject()->rectTransform();
    if (auto* picture = gameObject()->child(0)) bloodImage = picture->GetComponent<engine::Image>();
    // The strip starts closed.
    if (rt) rt->sizeDelta = {0, SizeY};
}

void BloodSplatter::SetYSizeOfImage(float ySize) {
    // The pivot on the left edge makes the strip open towards the right. ShowSplatter does not set
    // it, so this call has to come first.
    if (rt) rt->pivot = {0, 0.5f};
    if (bloodImage) bloodImage->gameObject()->rectTransform()->sizeDelta = {1080, ySize};
}

void BloodSplatter::SetPositionOfImage(float x, float y) {
    if (!bloodImage) return;
    // On the canvas a picture's place is its anchored position.
    if (auto* r = bloodImage->gameObject()->rectTransform())
        r->anchoredPosition = {x, y};
    else
        bloodImage->gameObject()->transform().localPosition = {x, y, 0};
}

void BloodSplatter::SetSplatterImage(const engine::Sprite* sprite) {
    if (bloodImage) bloodImage->sprite = sprite;
}

void BloodSplatter::ShowSplatter() {
    engine::GameObject* owner = gameObject()->child(0) ? gameObject()->child(0) : gameObject();
    engine::Tween::Value(*owner, 0, SizeX, kOpenSeconds).OnUpdate([this](float w) { OnWidth(w); });
}

void BloodSplatter::HideSplatter() {
    // Moving the pivot to the right edge makes the strip close towards the right, the way it
    // opened.
    if (rt) rt->pivot = {1, 0.5f};
    engine::GameObject* owner = gameObject()->child(0) ? gameObject()->child(0) : gameObject();
    engine::Tween::Value(*owner, SizeX, 0, kOpenSeconds).OnUpdate([this](float w) { OnWidth(w); });
}

void BloodSplatter::OnWidth(float width) {
    if (rt) rt->sizeDelta = {width, SizeY};
}

}  // namespace game
