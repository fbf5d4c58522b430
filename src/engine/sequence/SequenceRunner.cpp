#include "engine/sequence/SequenceRunner.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct Entry {
    SequenceHandle id = 0;
    const Component* owner = nullptr;
    std::coroutine_handle<Sequence::promise_type> handle{};
    long long waitFrame = 0;  // the frame in which the current wait began
    double elapsed = 0;       // game time since then
    bool running = false;     // inside resume(): it may stop itself, so destroy it afterwards
    bool stopped = false;
};

std::vector<std::unique_ptr<Entry>> gEntries;
SequenceHandle gNextId = 1;
int gStepping = 0;

// A tolerance far below one frame so that 60 frames of 1/60 s make one second.
constexpr double kSlack = 1e-5;

void finish(Entry& e) {
    if (e.handle) e.handle.destroy();
    e.handle = {};
}

void compact() {
    if (gStepping) return;
    std::erase_if(gEntries, [](const std::unique_ptr<Entry>& e) { return !e->handle; });
}

void resume(Entry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (e.stopped || e.handle.done()) {
        finish(e);
        return;
    }
    e.waitFrame = Time::frameCount();
    e.elapsed = 0;
}

Entry* find(SequenceHandle id) {
    for (auto& e : gEntries)
        if (e->id == id && e->handle && !e->stopped) return e.get();
    return nullptr;
}

void stop(Entry& e) {
    e.stopped = true;
    if (!e.running) finish(e);
}
}  // namespace

SequenceHandle SequenceRunner::Start(Component* owner, Sequence sequence) {
    auto entry = std::make_unique<Entry>();
    entry->id = gNextId++;
    entry->owner = owner;
    entry->handle = sequence.release();
    if (!entry->handle) return 0;
    Entry* e = entry.get();
    gEntries.push_back(std::move(entry));
    // It runs at once up to its first wait.
    ++gStepping;
    resume(*e);
    --gStepping;
    const SequenceHandle id = e->id;
    compact();
    return id;
}

void SequenceRunner::Stop(SequenceHandle handle) {
    if (Entry* e = find(handle)) stop(*e);
    compact();
}

void SequenceRunner::StopAll(const Component* owner) {
    for (auto& e : gEntries)
        if (e->owner == owner && e->handle && !e->stopped) stop(*e);
    compact();
}

bool SequenceRunner::IsRunning(SequenceHandle handle) {
    return find(handle) != nullptr;
}

int SequenceRunner::runningCount() {
    return static_cast<int>(std::count_if(gEntries.begin(), gEntries.end(),
                                          [](const auto& e) { return e->handle && !e->stopped; }));
}

void SequenceRunner::StepAll(float dt) {
    const long long frame = Time::frameCount();
    ++gStepping;
    // Sequences started during this step have begun their wait in this frame and are skipped.
    for (std::size_t i = 0; i < gEntries.size(); ++i) {
        Entry& e = *gEntries[i];
        if (!e.handle || e.stopped || e.running || e.waitFrame >= frame) continue;
        // Like Update, a sequence of an object marked for destruction does not run again.
        if (e.owner->gameObject() && e.owner->gameObject()->isDestroyed()) continue;
        const auto& promise = e.handle.promise();
        bool ready = true;
        if (promise.wait == Sequence::promise_type::Wait::Seconds) {
            e.elapsed += dt;
            ready = e.elapsed + kSlack >= promise.remaining;
        }
        if (ready) resume(e);
    }
    --gStepping;
    compact();
}

void SequenceRunner::Clear() {
    ++gStepping;
    for (auto& e : gEntries) {
        e->stopped = true;
        finish(*e);
    }
    --gStepping;
    gEntries.clear();
}

}  // namespace engine
