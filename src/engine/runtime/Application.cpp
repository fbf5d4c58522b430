#include "engine/runtime/Application.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawOrder.h"
#include "engine/sequence/SequenceRunner.h"
#include "engine/tween/TweenSet.h"

namespace engine {

namespace {
std::unique_ptr<Platform> gPlatform;
bool gRunning = false;
bool gQuit = false;
std::string gDataPath;
std::uint64_t gPreparedScene = 0;  // the scene whose hidden pictures were handed on last
long long gPreparedFrame = 0;      // the frame they were handed on
long long gFrame = 0;

std::vector<Scene*> loaded_scenes() {
    std::vector<Scene*> scenes;
    if (Scene* s = SceneManager::activeScene()) scenes.push_back(s);
    scenes.push_back(SceneManager::persistentScene());
    return scenes;
}

// Each scene's systems of type T, stepped one scene after the other.
template <class T>
void step_all(float dt) {
    for (Scene* s : loaded_scenes())
        if (T* system = s->FindSystem<T>()) system->Step(dt);
}

// Keeps at least one character: "/" stays the root, while "/data//" becomes "/data".
std::string without_trailing_slash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
}  // namespace

void Application::Boot(std::unique_ptr<Platform> platform, const std::string& firstScene) {
    // Booting again tears the running engine down, which also clears its data path; a path set
    // before the first boot is kept.
    if (gRunning) Shutdown();
    gPlatform = std::move(platform);
    Platform::Install(gPlatform.get());
    gRunning = true;
    gQuit = false;
    Time::Reset();
    Input::Reset();
    if (!firstScene.empty()) {
        if (!SceneManager::LoadNow(firstScene)) {
            Log::Error("no scene named " + firstScene);
            SceneManager::LoadEmpty();
        }
    } else if (!SceneManager::LoadNow(0)) {
        SceneManager::LoadEmpty();
    }
}

void Application::Shutdown() {
    // The files asked for are on disk before the game goes, and their answers reach the objects
    // that asked while those are still there.
    FileWriter::Finish();
    // Scenes go first, with everything they keep: their OnDestroy may still talk to the backend.
    SceneManager::Reset();
    FileWriter::Finish();
    Input::Reset();
    Time::Reset();
    Platform::Install(nullptr);
    gPlatform.reset();
    gRunning = false;
    gQuit = false;
    gDataPath.clear();
}

bool Application::isRunning() {
    return gRunning;
}

bool Application::RunFrame() {
    if (!gRunning) return false;
    ++gFrame;
    std::vector<RawPointerEvent> events;
    if (!gPlatform->PollEvents(events)) gQuit = true;
    const float dt = gPlatform->FrameDelta();
    Time::Advance(dt);
    Input::BeginFrame(events);
    // What the disk answered since the last frame: saves that are kept, or that failed.
    FileWriter::DeliverAnswers();
    Scene::StartNewComponents(loaded_scenes());
    Scene::UpdateComponents(loaded_scenes());
    step_all<SequenceRunner>(dt);
    step_all<TweenSet>(dt);
    step_all<PhysicsWorld>(dt);
    SceneManager::FrameEnd();
    if (gPlatform->presentsFrames()) {
        // A scene about to show its first frame hands on what it hides before that frame is drawn:
        // its panels' pictures are painted on the helper threads while the frame makes those it shows.
        if (Scene* first = SceneManager::activeScene(); first && first->serial() != gPreparedScene) {
            gPlatform->SceneStarts();
            gPlatform->PrepareHidden(DrawOrder::Hidden());
        }
        gPlatform->Present(DrawOrder::Build());
        // The panels a scene keeps hidden are handed on, for their pictures to be made while the
        // frames before them run.
        Scene* s = SceneManager::activeScene();
        if (s && (s->serial() != gPreparedScene || gFrame - gPreparedFrame >= kHiddenListFrames)) {
            // A new scene is listed again on its next frame, once its objects have started (and
            // set up the panels they show first).
            gPreparedFrame = s->serial() != gPreparedScene ? gFrame - kHiddenListFrames + 1 : gFrame;
            gPreparedScene = s->serial();
            gPlatform->PrepareHidden(DrawOrder::Hidden());
        }
    }
    return !gQuit;
}

void Application::Run() {
    while (RunFrame()) {
    }
}

Platform& Application::platform() {
    if (!gPlatform) throw std::logic_error("the engine is not booted");
    return *gPlatform;
}

bool Application::hasPlatform() {
    return gPlatform != nullptr;
}

std::string Application::persistentDataPath() {
    // Without a backend the empty answer is not remembered, so a call after booting still finds
    // the default folder.
    if (gDataPath.empty() && gPlatform) gDataPath = without_trailing_slash(gPlatform->DefaultDataPath());
    return gDataPath;
}

void Application::SetPersistentDataPath(const std::string& path) {
    gDataPath = without_trailing_slash(path);
}

bool Application::OpenURL(const std::string& url) {
    // The address goes to the opener as one argument; still, refuse what no address contains.
    if (url.empty() || !gPlatform) return false;
    // Read as unsigned, bytes above 0x7f pass; as negative signed values they would fall below
    // 0x20.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return gPlatform->OpenURL(url);
}

void Application::Quit() {
    gQuit = true;
}
bool Application::quitRequested() {
    return gQuit;
}

}  // namespace engine
