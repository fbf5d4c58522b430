/*
 * Lists cameras from Awake until OnDestroy or destruction, picks the first usable one as main, and
 * converts positions between world and canvas around the camera's object.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Never freed: cameras of scenes torn down at exit may still unregister.
std::vector<Camera*>& gCameras = *new std::vector<Camera*>;
}  // namespace

Camera* Camera::main() {
    // In order of waking, so a persistent camera that woke earlier wins over the active scene's.
    for (Camera* c : gCameras) {
        Scene* s = c->gameObject()->scene();
        if (c->isActiveAndEnabled() && !c->gameObject()->isDestroyed() &&
            (s == SceneManager::activeScene() || s == SceneManager::persistentScene()))
            return c;
    }
    return nullptr;
}

Vec2 Camera::WorldToCanvas(Vec2 world) const {
    const Vec2 eye = gameObject()->transform().position().xy();
    const float u = unitsToCanvas();
    // At orthographicSize 9.6 a world unit is 100 canvas units, so a point 1 right of the eye
    // lands at x = 100 + 540 = 640.
    return {(world.x - eye.x) * u + Canvas::kReferenceSize.x * 0.5f,
            (world.y - eye.y) * u + Canvas::kReferenceSize.y * 0.5f};
}

Vec2 Camera::CanvasToWorld(Vec2 canvas) const {
    const Vec2 eye = gameObject()->transform().position().xy();
    const float u = unitsToCanvas();
    return {(canvas.x - Canvas::kReferenceSize.x * 0.5f) / u + eye.x,
            (canvas.y - Canvas::kReferenceSize.y * 0.5f) / u + eye.y};
}

void Camera::Awake() {
    gCameras.push_back(this);
}

void Camera::OnDestroy() {
    std::erase(gCameras, this);
}

Camera::~Camera() {
    // Covers a camera freed without OnDestroy; erasing one already gone does nothing.
    std::erase(gCameras, this);
}

}  // namespace engine
