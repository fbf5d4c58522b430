/*
 * Builds the menu's two notices, a full-screen warning with a button and a one-line message near
 * the bottom. Both start hidden with empty text, and each puts its component on the same object as
 * its canvas group, giving it the group and the text to work with.
 */
#include "scenes/menu/NoticeLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu_scene/LoadWarningNotice.h"
#include "game/menu_scene/TapNotice.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/menu/MenuKit.h"

namespace scenes {

namespace pal = palette;

game::LoadWarningNotice* BuildLoadWarningNotice(engine::GameObject* canvas) {
    engine::CanvasGroup* group = MakeView(canvas, "LoadWarning", false);
    engine::GameObject* root = group->gameObject();
    // Made a touch target so that the shade takes taps that would otherwise reach the menu
    // beneath.
    MakeBackdrop(root, "Shade", pal::kShade)->raycastTarget = true;
    engine::GameObject* fill = MakeFrame(root, "Frame", kCentre, {0, 0}, {960, 1000});
    MakeText(fill, "Title", "Your save could not be read", kTop, {0, -100}, {900, 110}, 70, pal::kEmber,
             engine::FontStyle::Display);
    auto* notice = root->AddComponent<game::LoadWarningNotice>();
    notice->group = group;
    notice->message = MakeText(fill, "Message", "", kCentre, {0, 20}, {860, 580}, 46, pal::kBone,
                               engine::FontStyle::Body, engine::TextAlign::Center);
    engine::Button* ok =
        MakeMenuButton(fill, "OkButton", "Understood", kBottom, {0, 110}, {460, 110}, pal::kBlood, 60);
    // The button only calls Dismiss; closing is left to the component.
    ok->AddListener([notice] { notice->Dismiss(); });
    return notice;
}

game::TapNotice* BuildTapNotice(engine::GameObject* canvas) {
    constexpr engine::Vec2 kResting{0, 190}, kSize{940, 100};
    engine::CanvasGroup* group = AddGroup(MakeUI(canvas, "TapNotice", kBottom, kResting, kSize), false);
    engine::GameObject* root = group->gameObject();
    engine::GameObject* fill = MakeFrame(root, "Frame", kCentre, {0, 0}, kSize, pal::kPit, 4);
    auto* notice = root->AddComponent<game::TapNotice>();
    notice->group = group;
    // The component gets the same point the object was built at, so a change to kResting moves
    // both.
    notice->restingPosition = kResting;
    // Inset by 20 at each side and 8 above and below: 900 by 84 inside 940 by 100.
    notice->message =
        MakeText(fill, "Message", "", kCentre, {0, 0}, {kSize.x - 40, kSize.y - 16}, 40, pal::kBone);
    return notice;
}

}  // namespace scenes
