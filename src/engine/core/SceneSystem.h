#pragma once
#include <cstddef>

namespace engine {

class GameObject;
class Scene;

// Something a scene owns for the objects in it: their timed sequences, their tweens, their bodies,
// the pointer's hold on them. The scene tells each of its systems when an object goes, is switched
// off or leaves for another scene, so whatever belongs to the object ends or moves with it through
// one path, and the systems go with the scene.
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;

    // `object` is going away; its components' OnDestroy has run. Each object of a destroyed
    // subtree is reported on its own.
    virtual void ObjectDestroyed(GameObject& object) { (void)object; }
    // `object` was switched off; what lies below it is off too.
    virtual void ObjectDeactivated(GameObject& object) { (void)object; }
    // The root `object` is moving with everything below it from this scene to `to` (it survives a
    // scene change): hand what belongs to it over to `to`'s system.
    virtual void ObjectMoved(GameObject& root, Scene& to) {
        (void)root;
        (void)to;
    }
    // This scene is about to be unloaded for `next`: hand over what it keeps for objects of other
    // scenes (the active scene's physics world also carries the bodies of surviving objects).
    virtual void SceneReplaced(Scene& next) { (void)next; }
};

namespace detail {
std::size_t NextSceneSystemId();
// One number per system type, handed out on first use.
template <class T>
std::size_t SceneSystemId() {
    static const std::size_t id = NextSceneSystemId();
    return id;
}
}  // namespace detail

}  // namespace engine
