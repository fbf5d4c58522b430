/*
 * Answers questions about the active scene by asking the engine for its state at that moment;
 * nothing is stored between calls. Shown judges a whole panel, while Reachable also runs the
 * engine's own hit test at the point CanvasPointOf gives.
 */
#include "app/sim/Screen.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace app::sim {

std::string Screen::SceneName() {
    const engine::Scene* scene = engine::SceneManager::activeScene();
    return scene ? scene->name() : std::string();
}

engine::GameObject* Screen::Find(const std::string& path) {
    engine::Scene* scene = engine::SceneManager::activeScene();
    return scene ? scene->Find(path) : nullptr;
}

// Checks a child, then everything below it, before the next sibling; root itself is not compared.
engine::GameObject* Screen::FindBelow(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject* c = root->child(i);
        if (c->name() == name) return c;
        if (engine::GameObject* found = FindBelow(c, name)) return found;
    }
    return nullptr;
}

bool Screen::Shown(const engine::GameObject* panel) {
    if (!panel || !panel->activeInHierarchy() || panel->isDestroyed()) return false;
    const auto* group = panel->GetComponent<engine::CanvasGroup>();
    // A panel without its own CanvasGroup never counts as shown, even when it is active.
    if (!group) return false;
    // The effective values are asked for, not the group's own. A panel at alpha 0.9 is not shown
    // yet, so a fade has to end first.
    return engine::CanvasGroup::EffectiveAlpha(panel) >= 1 &&
           engine::CanvasGroup::EffectiveInteractable(panel);
}

bool Screen::Reachable(const engine::GameObject* button) {
    if (!button || !button->activeInHierarchy() || button->isDestroyed()) return false;
    const auto* b = button->GetComponent<engine::Button>();
    if (!b || !b->IsInteractable()) return false;
    if (engine::CanvasGroup::EffectiveAlpha(button) <= 0) return false;
    // Has to be the button itself: if the hit test finds another object at the centre, such as a
    // panel lying over it, the button is out of reach.
    return engine::Input::ReceiverAt(CanvasPointOf(button)) == button;
}

engine::Vec2 Screen::CanvasPointOf(const engine::GameObject* object) {
    auto* o = const_cast<engine::GameObject*>(object);
    if (engine::RectTransform* rt = o->rectTransform()) {
        const engine::Vec2 s = rt->size();
        // The offset from pivot to centre in local units: for a size of 200 x 100, pivot (0, 0)
        // gives (100, 50) and pivot (0.5, 0.5) gives (0, 0).
        return rt->TransformPoint({(0.5f - rt->pivot.x) * s.x, (0.5f - rt->pivot.y) * s.y});
    }
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vec2 world = o->transform().position().xy();
    // Without a main camera the world position is returned unconverted.
    return camera ? camera->WorldToCanvas(world) : world;
}

}  // namespace app::sim
