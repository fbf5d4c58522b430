/*
 * Builds a hidden, full-screen save-failure panel on its own canvas and returns the component that
 * runs it. That component is handed the group and message text it works on, and the button calls
 * back into it to dismiss.
 */
#include "scenes/SaveNoticeLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/SaveFailureNotice.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace pal = palette;

namespace {
// Above every panel of either scene, below the achievements list.
constexpr int kSortingOrder = 900;
// On the 1080-wide canvas this leaves 60 at either side.
constexpr engine::Vec2 kFrame{960, 760};
constexpr engine::Vec2 kButton{460, 110};
}  // namespace

game::SaveFailureNotice* BuildSaveFailureNotice(engine::Scene& scene) {
    engine::GameObject* canvas = MakeCanvas(scene, "SaveNoticeCanvas", kSortingOrder);
    engine::GameObject* view = engine::GameObject::CreateUI("SaveNotice", canvas);
    view->rectTransform()->Stretch();
    // Starts hidden, letting touches through to the scene until the notice is shown.
    engine::CanvasGroup* group = AddGroup(view, false);
    // The shade takes touches that miss the button, so they don't reach the game below.
    MakeBackdrop(view, "Shade", pal::kShade)->raycastTarget = true;
    engine::GameObject* fill = MakeFrame(view, "Frame", kCentre, {0, 0}, kFrame);
    MakeText(fill, "Title", "Not saved", kTop, {0, -90}, {900, 100}, 70, pal::kEmber,
             engine::FontStyle::Display);
    auto* notice = view->AddComponent<game::SaveFailureNotice>();
    notice->group = group;
    notice->message = MakeText(fill, "Message", "", kCentre, {0, 10}, {860, 400}, 42, pal::kBone,
                               engine::FontStyle::Body, engine::TextAlign::Center);
    // At the button's own anchor and offset but 476 x 126, so 8 shows on each side.
    MakeImage(fill, "OkButtonRim", kBottom, {0, 100}, {kButton.x + 16, kButton.y + 16}, pal::kBronze);
    engine::Button* ok =
        MakeButton(fill, "OkButton", "Understood", kBottom, {0, 100}, kButton, pal::kBlood, pal::kBone, 60);
    // Holds a bare pointer: the notice must outlive the button's presses.
    ok->AddListener([notice] { notice->Dismiss(); });
    return notice;
}

}  // namespace scenes
