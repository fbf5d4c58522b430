#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Scenes are registered by name with a build position and a function that builds their
// objects. Loading replaces the active scene at the end of the frame; objects marked with
// DontDestroyOnLoad survive in the persistent scene.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    // Work a scene needs done before it is built (loading tables, making sounds). Each step
    // runs once per load; an asynchronous load runs one step a frame and reports it as progress.
    using LoadStep = std::function<void()>;

    static void Register(const std::string& name, int buildIndex, Builder builder,
                         std::vector<LoadStep> loadSteps = {});
    static void ClearRegistry();

    // Synchronous load: the new scene is active from the next frame.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);

    // Asynchronous load: the scene's load steps run one a frame (at least three frames are
    // reported), progress() climbing to 0.9 with them; at the end of the frame after them the old
    // scene is unloaded, the new one is built, progress() is 1 and isDone() true; the new scene
    // runs from the next frame. An unknown scene logs an error and returns nullptr. The operation stays valid
    // until the engine shuts down.
    class AsyncOperation {
      public:
        float progress() const { return progress_; }
        bool isDone() const { return done_; }

      private:
        friend class SceneManager;
        float progress_ = 0;
        bool done_ = false;
    };
    static AsyncOperation* LoadSceneAsync(const std::string& name);
    static AsyncOperation* LoadSceneAsync(int buildIndex);

    static Scene* activeScene();
    // The scene that holds objects surviving scene changes.
    static Scene* persistentScene();
    static bool IsRegistered(const std::string& name);

    // Frame loop only.
    // Where new root objects go: the scene being built, else the active scene (an empty one is
    // made when there is none yet).
    static Scene* creationScene();
    // Unloads the active scene (if any) and builds the named one at once; false when unknown.
    static bool LoadNow(const std::string& name);
    static bool LoadNow(int buildIndex);
    // Replaces the active scene with an empty one.
    static void LoadEmpty(const std::string& name = "Empty");
    // End of frame: deferred destruction, then a requested scene switch.
    static void FrameEnd();
    // Unloads every scene (the registry stays).
    static void Reset();
};

}  // namespace engine
