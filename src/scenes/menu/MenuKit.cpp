/*
 * Wraps the general scene builders into two pieces shared by the menu's views: a stretched panel
 * with a group to show or hide it, and a rimmed button.
 */
#include "scenes/menu/MenuKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {

engine::CanvasGroup* MakeView(engine::GameObject* canvas, const std::string& name, bool shown) {
    engine::GameObject* view = engine::GameObject::CreateUI(name, canvas);
    view->rectTransform()->Stretch();
    return AddGroup(view, shown);
}

engine::Button* MakeMenuButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                               engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                               engine::Color face, int fontSize) {
    // The rim is 16 larger each way, so 8 units show on each side, and it is made first so that
    // the button lies over it. It is a sibling of the button, not a child: moving or hiding the
    // returned button alone leaves the rim where it was.
    MakeImage(parent, name + "Rim", anchor, position, {size.x + 16, size.y + 16}, palette::kBronze);
    return MakeButton(parent, name, label, anchor, position, size, face, palette::kBone, fontSize);
}

}  // namespace scenes
