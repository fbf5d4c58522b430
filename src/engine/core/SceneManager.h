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

    // Asynchronous load: the scene is built in steps over following frames while progress()
    // climbs from 0 to 1; it becomes active the frame after progress reaches 1.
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
};

}  // namespace engine
