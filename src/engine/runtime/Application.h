#pragma once
#include <memory>
#include <string>

namespace engine {

class Platform;

// The frame loop and the few application services the game asks for.
// Frame order: platform events, pointer routing, Start of new components, Update,
// sequences, tweens, physics step, deferred destruction and scene switches, draw.
class Application {
  public:
    // Takes the backend; loads the scene at build position 0 (or `firstScene` when not empty).
    static void Boot(std::unique_ptr<Platform> platform, const std::string& firstScene = "");
    static void Shutdown();
    static bool isRunning();

    // One frame; returns false once quit was asked. After the frame is shown, the pictures the
    // active scene keeps hidden go to the backend (Platform::PrepareHidden) on the scene's first
    // two frames and every kHiddenListFrames frames after: what a screen hides changes as it is
    // played (a backdrop covered by a panel, a panel built for later). A new scene's list also goes
    // before its first frame is drawn.
    static bool RunFrame();
    static constexpr int kHiddenListFrames = 30;
    // Frames until quit (the windowed game).
    static void Run();

    static Platform& platform();
    static bool hasPlatform();

    static std::string persistentDataPath();  // the private data folder, ends without '/'
    static void SetPersistentDataPath(const std::string& path);
    static bool OpenURL(const std::string& url);  // never through a shell
    static void Quit();
    static bool quitRequested();
};

}  // namespace engine
