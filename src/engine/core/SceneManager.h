#pragma once
#include <functional>
#include <string>

namespace engine {

class Scene;

// Scenes are registered by name with a build position and a function that builds their
// objects. Loading replaces the active scene at the end of the frame; objects marked with
// DontDestroyOnLoad survive in the persistent scene.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, int buildIndex, Builder builder);
    static void ClearRegistry();

    // Synchronous load: the new scene is active from the next frame.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);

    // Asynchronous load: progress() climbs over the following frames (0.3, 0.6, 0.9 at the ends
    // of the next three frames); at the end of the fourth frame the old scene is unloaded, the
    // new one is built, progress() is 1 and isDone() true; the new scene runs from the next
    // frame. An unknown scene logs an error and returns nullptr. The operation stays valid until
    // the engine shuts down.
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
