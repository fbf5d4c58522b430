/*
 * Keeps the registry of scenes, the active scene and the persistent one, and switches between
 * them. LoadScene and LoadSceneAsync only record a request in gPending; FrameEnd carries it out,
 * one load step per call for an asynchronous load, then the switch. LoadNow and LoadEmpty build at
 * once without a request. Each switch goes through build, which hands over, unloads the old scene
 * and fills the new one.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoad.h"

namespace engine {

namespace {
struct Entry {
    std::string name;
    int buildIndex = 0;
    SceneManager::Builder builder;
    std::vector<SceneManager::LoadStep> loadSteps;
};

// A requested load. It holds a copy of the entry, so registering or clearing scenes meanwhile does
// not change it.
struct Pending {
    Entry entry;
    SceneManager::AsyncOperation* op = nullptr;  // nullptr for a synchronous load
    // Counts down from stepsTotal; the switch comes in the first FrameEnd that finds it at 0.
    int stepsLeft = 0;
    int stepsTotal = 0;
};

// The fewest frames an asynchronous load reports before the switch.
constexpr int kAsyncSteps = 3;

std::vector<Entry> gRegistry;
std::unique_ptr<Scene> gActive;
std::unique_ptr<Scene> gPersistent;
// Set only while a builder runs.
Scene* gBuilding = nullptr;
std::optional<Pending> gPending;
// Finished operations stay here until Reset, which ends the pointers LoadSceneAsync handed out.
// Each is allocated on its own, so growing the list does not move them.
std::vector<std::unique_ptr<SceneManager::AsyncOperation>> gOps;

const Entry* by_name(const std::string& name) {
    for (auto& e : gRegistry)
        if (e.name == name) return &e;
    return nullptr;
}

// When entries share a build index, the one registered first is found.
const Entry* by_index(int buildIndex) {
    for (auto& e : gRegistry)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

void unload_active() {
    if (!gActive) return;
    // OnDestroy runs while gActive still points at the scene, so activeScene() answers inside
    // those calls.
    gActive->DestroyAll();
    gActive.reset();
}

// Empty steps are skipped. A step that answers 0.4, 0.8 and 1 is called three times, with a sleep
// after each of the first two answers.
void run_load_steps(const Entry& entry, int from) {
    for (std::size_t i = static_cast<std::size_t>(from); i < entry.loadSteps.size(); ++i)
        if (entry.loadSteps[i])
            // A synchronous load waits for work going on elsewhere.
            while (entry.loadSteps[i]() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void build(const Entry& entry) {
    // The new scene must exist before the old one is unloaded, so that the old systems have
    // somewhere to hand things over to.
    auto next = std::make_unique<Scene>(entry.name, entry.buildIndex);
    // What the old scene keeps for the objects that live on passes to the new one first.
    if (gActive) gActive->NotifyReplaced(*next);
    unload_active();
    // Made active before the builder runs, so code called from it already sees the new scene
    // through activeScene().
    gActive = std::move(next);
    gBuilding = gActive.get();
    if (entry.builder) entry.builder(*gActive);
    gBuilding = nullptr;
}

// Works on a copy: a load step or the builder may register scenes and move the registry.
bool load_now(const Entry* e) {
    if (!e) return false;
    const Entry copy = *e;
    run_load_steps(copy, 0);
    build(copy);
    return true;
}
}  // namespace

// A one-time step and an empty one both answer 1, so neither is asked twice in a load.
float SceneManager::LoadStep::operator()() const {
    if (poll_) return poll_();
    if (once_) once_();
    return 1;
}

void SceneManager::Register(const std::string& name, int buildIndex, Builder builder,
                            std::vector<LoadStep> loadSteps) {
    // A known name is overwritten in place, which keeps names unique in the registry.
    for (auto& e : gRegistry)
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.builder = std::move(builder);
            e.loadSteps = std::move(loadSteps);
            return;
        }
    gRegistry.push_back({name, buildIndex, std::move(builder), std::move(loadSteps)});
}

void SceneManager::ClearRegistry() {
    gRegistry.clear();
}

bool SceneManager::IsRegistered(const std::string& name) {
    return by_name(name) != nullptr;
}

void SceneManager::LoadScene(const std::string& name) {
    const Entry* e = by_name(name);
    if (!e) {
        Log::Error("no scene named " + name);
        return;
    }
    // Replaces a request still waiting, so the last one made before the switch wins.
    gPending = Pending{*e, nullptr, 0, 0};
}

void SceneManager::LoadScene(int buildIndex) {
    const Entry* e = by_index(buildIndex);
    if (!e) {
        Log::Error("no scene at build position " + std::to_string(buildIndex));
        return;
    }
    gPending = Pending{*e, nullptr, 0, 0};
}

static SceneManager::AsyncOperation* start_async(const Entry* e) {
    gOps.push_back(std::make_unique<SceneManager::AsyncOperation>());
    // One load step still gives 3 reported frames; five give 5. The caller has checked that e is
    // not null.
    const int steps = std::max(kAsyncSteps, static_cast<int>(e->loadSteps.size()));
    gPending = Pending{*e, gOps.back().get(), steps, steps};
    return gOps.back().get();
}

SceneManager::AsyncOperation* SceneManager::LoadSceneAsync(const std::string& name) {
    const Entry* e = by_name(name);
    if (!e) {
        Log::Error("no scene named " + name);
        return nullptr;
    }
    return start_async(e);
}

SceneManager::AsyncOperation* SceneManager::LoadSceneAsync(int buildIndex) {
    const Entry* e = by_index(buildIndex);
    if (!e) {
        Log::Error("no scene at build position " + std::to_string(buildIndex));
        return nullptr;
    }
    return start_async(e);
}

Scene* SceneManager::activeScene() {
    return gActive.get();
}

Scene* SceneManager::persistentScene() {
    if (!gPersistent) gPersistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return gPersistent.get();
}

// While a builder runs, new roots belong to its scene. Before any load, an empty scene is made and
// becomes the active one.
Scene* SceneManager::creationScene() {
    if (gBuilding) return gBuilding;
    if (!gActive) gActive = std::make_unique<Scene>("Empty", -1);
    return gActive.get();
}

// Leaves gPending alone: a waiting request is still carried out by a later FrameEnd.
bool SceneManager::LoadNow(const std::string& name) {
    return load_now(by_name(name));
}

bool SceneManager::LoadNow(int buildIndex) {
    return load_now(by_index(buildIndex));
}

void SceneManager::LoadEmpty(const std::string& name) {
    build(Entry{name, -1, nullptr, {}});
}

void SceneManager::FrameEnd() {
    if (gActive) gActive->FlushDestroyed();
    if (gPersistent) gPersistent->FlushDestroyed();
    if (!gPending) return;
    if (gPending->op && gPending->stepsLeft > 0) {
        // Steps finished so far, which is also the index of the one to run now. Past the end of
        // loadSteps the frame is filler and counts as a whole step.
        const int done = gPending->stepsTotal - gPending->stepsLeft;
        float part = 1;
        if (done < static_cast<int>(gPending->entry.loadSteps.size()) && gPending->entry.loadSteps[done]) {
            const auto& step = gPending->entry.loadSteps[done];
            part = std::clamp(step(), 0.f, 1.f);
            // Work going on elsewhere comes as far as the backend says this frame takes it (waited
            // for, or as a recording saw it), so a load can take the same frames every run.
            if (Platform* p = Platform::active(); p && step.asksAgain())
                part = std::clamp(p->LoadStepPart(part, [&step] { return std::clamp(step(), 0.f, 1.f); }),
                                  0.f, 1.f);
        }
        // A step short of 1 leaves the count alone, so the same step is asked again next frame.
        if (part >= 1) --gPending->stepsLeft;
        // With 4 steps, 2 done and the third at 0.5, this is 0.9 * 2.5 / 4 = 0.5625. It reaches
        // 0.9 with the last step, and 1 only after the switch.
        gPending->op->progress_ = 0.9f * (static_cast<float>(done) + part) / gPending->stepsTotal;
        return;
    }
    const Pending p = std::move(*gPending);
    // Cleared before the build, so a load requested by a builder or an OnDestroy is kept for the
    // next FrameEnd.
    gPending.reset();
    // A synchronous load does all its preparation now; an asynchronous one has done it already.
    if (!p.op) run_load_steps(p.entry, 0);
    build(p.entry);
    if (p.op) {
        p.op->progress_ = 1;
        p.op->done_ = true;
    }
    // Copies of surviving services destroy themselves while the scene is built.
    gActive->FlushDestroyed();
    if (gPersistent) gPersistent->FlushDestroyed();
}

// The active scene goes first, so the persistent objects still exist while its OnDestroy calls
// run.
void SceneManager::Reset() {
    gPending.reset();
    unload_active();
    if (gPersistent) {
        gPersistent->DestroyAll();
        gPersistent.reset();
    }
    gBuilding = nullptr;
    gOps.clear();
}

// True from an asynchronous request until its switch begins; a synchronous request does not count.
bool SceneLoadUnderway() {
    return gPending && gPending->op;
}

}  // namespace engine
