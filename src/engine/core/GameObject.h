#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class RectTransform;

// A scene object: a name, an active flag, a parent and ordered children, a transform (a plain
// Transform for world objects, a RectTransform for UI objects) and components. Objects are
// owned by their parent, roots by their scene; everything else holds plain pointers, which stay
// valid until the object is destroyed (destruction is deferred to the end of the frame).
class GameObject {
  public:
    // A world object (Transform) in the active scene, as a root or under `parent`.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // A UI object (RectTransform); its parent is a canvas object or another UI object.
    static GameObject* CreateUI(const std::string& name, GameObject* parent);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Switching an object off stops Update and pointer events for it and its children, and
    // stops the timed sequences of their components (switching it on again does not restart them).
    void SetActive(bool active);
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;

    GameObject* parent() const { return parent_; }
    // Moves the object under a new parent (nullptr: a root of its scene), last among the children.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;  // nullptr when out of range
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    // Finds a descendant by a path of names ("Panel/Title"); nullptr when absent.
    GameObject* Find(const std::string& path) const;

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    // The UI rectangle, or nullptr for a world object.
    RectTransform* rectTransform();

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (includeInactive || ch->activeSelf())
                if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Marks the object (and its children) for destruction at the end of the frame.
    void Destroy();
    static void Destroy(GameObject* object) {
        if (object) object->Destroy();
    }
    bool isDestroyed() const { return destroyed_; }
    // Whether OnDestroy has run for it (the object is gone at the end of the frame).
    bool isDestroyNotified() const { return destroyNotified_; }

    // Keeps this object's root when the scene changes (the root moves to the engine's persistent
    // scene).
    void DontDestroyOnLoad();

    Scene* scene() const { return scene_; }

  private:
    friend class Scene;
    GameObject(std::string name, Scene* scene, bool ui);
    void AttachComponent(std::unique_ptr<Component> component);

    // Moves this subtree into `scene`, telling the old scene's systems first.
    void MoveToScene(Scene* scene);
    void SetSceneBelow(Scene* scene);

    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    bool destroyNotified_ = false;  // OnDestroy has run
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// A template builds a fresh object each time it is called: "create a copy of the template".
template <class T = GameObject>
using Template = std::function<T*(GameObject* parent)>;

}  // namespace engine
