#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class PhysicsWorld;

// A loaded scene: its root objects and its physics world. Built by the scene's build function.
class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Finds an object by path from the roots ("Canvas/Panel"); nullptr when absent.
    GameObject* Find(const std::string& path) const;

    PhysicsWorld& physics() { return *physics_; }

    // Engine internals: creation, the frame steps, deferred destruction.
    GameObject* NewObject(const std::string& name, GameObject* parent, bool ui);
    void Adopt(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* root);
    void SetRootIndex(GameObject* root, int index);
    // Start and Update over several scenes at once: the components are listed before any runs,
    // so an object moving between the scenes mid-frame is called once.
    static void StartNewComponents(const std::vector<Scene*>& scenes);
    static void UpdateComponents(const std::vector<Scene*>& scenes);
    // Runs OnDestroy for objects marked destroyed, then deletes them; returns whether any were.
    bool FlushDestroyed();
    void DestroyAll();

  private:
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace engine
