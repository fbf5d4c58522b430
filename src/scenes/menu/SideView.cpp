/*
 * Makes the common shell of a side view: a root of the canvas's reference size, a hidden group, a
 * backdrop, a title bar and a back button. No listener is attached to the back button here; it is
 * returned with the root and the group for the caller to use.
 */
#include "scenes/menu/SideView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {

SideView MakeSideView(engine::GameObject* canvas, const std::string& name, const std::string& title) {
    SideView view;
    view.root = MakeUI(canvas, name, kCentre, {0, 0}, engine::Canvas::kReferenceSize);
    view.group = AddGroup(view.root, false);
    // Opaque and a touch target: nothing of the menu below shows or takes a press.
    MakeBackdrop(view.root, "Backdrop", palette::kNight)->raycastTarget = true;
    MakeImage(view.root, "TitleBar", kTop, {0, -85}, {1080, 170}, palette::kPit);
    // The bar ends at -170 and the rule runs from there to -174.
    MakeImage(view.root, "TitleRule", kTop, {0, -172}, {1080, 4}, palette::kBronze);
    MakeText(view.root, "Title", title, kTop, {0, -85}, {760, 140}, 96, palette::kBone,
             engine::FontStyle::Display);
    view.back = MakeIconButton(view.root, "Back", "UI/Back", {0, 1}, {95, -85}, {120, 120});
    return view;
}

}  // namespace scenes
