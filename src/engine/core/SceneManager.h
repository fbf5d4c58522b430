#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

// Scenes are registered by name with a build position and a function that builds their
// objects. Loading replaces the active scene at the end of the frame; objects marked with
// DontDestroyOnLoad survive in the persistent scene.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    // Work a scene needs done before it is built (loading tables, making sounds): a function run
    // once per load, or one that tells how far work going on elsewhere has come (0 to 1), which is
    // asked again every frame until it says 1, so that no frame stalls waiting. An asynchronous
    // load runs one step a frame and reports the steps as progress.
    class LoadStep {
      public:
        LoadStep() = default;
        template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, LoadStep>>>
        LoadStep(F f) {
            if constexpr (std::is_void_v<std::invoke_result_t<F&>>)
                once_ = std::move(f);
            else
                poll_ = [f = std::move(f)]() mutable { return static_cast<float>(f()); };
        }
        // Runs the step, or asks it again: how far it is, 1 when it is done.
        float operator()() const;
        explicit operator bool() const { return once_ || poll_; }
        // Whether it tells how far work elsewhere has come (asked again until done).
        bool asksAgain() const { return static_cast<bool>(poll_); }

      private:
        std::function<void()> once_;
        std::function<float()> poll_;
    };

    static void Register(const std::string& name, int buildIndex, Builder builder,
                         std::vector<LoadStep> loadSteps = {});
    static void ClearRegistry();

    // Synchronous load: the new scene is active from the next frame.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);

    // Asynchronous load: the scene's load steps run one a frame (at least three frames are
    // reported; a step still under way takes frames until it is done), progress() climbing to 0.9
    // with them; at the end of the frame after them the old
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
