#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class GameObject;

// A loaded scene: its root objects and the systems that keep what belongs to them (sequences,
// tweens, the physics world). Built by the scene's build function. Unloading destroys the objects
// first, then the systems.
class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // Tells scenes apart: no two scenes made in a run have the same.
    std::uint64_t serial() const { return serial_; }

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Finds an object by path from the roots ("Canvas/Panel"); nullptr when absent.
    GameObject* Find(const std::string& path) const;

    // The scene's system of type T, made on first use.
    template <class T>
    T& System() {
        static_assert(std::is_base_of_v<SceneSystem, T>);
        const std::size_t id = detail::SceneSystemId<T>();
        if (id >= slots_.size()) slots_.resize(id + 1, nullptr);
        if (!slots_[id]) {
            std::unique_ptr<T> made;
            if constexpr (std::is_constructible_v<T, Scene&>)
                made = std::make_unique<T>(*this);
            else
                made = std::make_unique<T>();
            slots_[id] = made.get();
            systems_.push_back(std::move(made));
        }
        return static_cast<T&>(*slots_[id]);
    }
    // The scene's system of type T, or nullptr when none was made.
    template <class T>
    T* FindSystem() const {
        const std::size_t id = detail::SceneSystemId<T>();
        return id < slots_.size() ? static_cast<T*>(slots_[id]) : nullptr;
    }

    // Engine internals: creation, the frame steps, deferred destruction.
    GameObject* NewObject(const std::string& name, GameObject* parent, bool ui);
    void Adopt(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* root);
    void SetRootIndex(GameObject* root, int index);
    // Start and Update over several scenes at once: the components are listed before any runs,
    // so an object moving between the scenes mid-frame is called once.
    static void StartNewComponents(const std::vector<Scene*>& scenes);
    static void UpdateComponents(const std::vector<Scene*>& scenes);
    // Runs OnDestroy for objects marked destroyed, ends what the systems keep for them, then
    // deletes them; returns whether any were.
    bool FlushDestroyed();
    void DestroyAll();
    // The systems hear of an object switched off, or of a root leaving for another scene.
    void NotifyDeactivated(GameObject& object);
    void NotifyMoved(GameObject& root, Scene& to);
    void NotifyReplaced(Scene& next);

  private:
    std::string name_;
    int buildIndex_;
    std::uint64_t serial_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // In the order they were made; they go in the reverse order, after the objects.
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> slots_;  // by system type id
};

}  // namespace engine
