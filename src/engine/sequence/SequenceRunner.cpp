#include "engine/sequence/SequenceRunner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

struct SequenceRunner::Entry {
    SequenceHandle id = 0;
    const Component* owner = nullptr;
    std::coroutine_handle<Sequence::promise_type> handle{};
    long long waitFrame = 0;  // the frame in which the current wait began
    double elapsed = 0;       // game time since then
    bool running = false;     // inside resume(): it may stop itself, so destroy it afterwards
    bool stopped = false;
};

namespace {
// Handles are unique across scenes, so one that moved with its object still names it.
SequenceHandle gNextId = 1;

// A tolerance far below one frame so that 60 frames of 1/60 s make one second.
constexpr double kSlack = 1e-5;

void finish(SequenceRunner::Entry& e) {
    if (e.handle) e.handle.destroy();
    e.handle = {};
}

void stop(SequenceRunner::Entry& e) {
    e.stopped = true;
    if (!e.running) finish(e);
}

bool live(const SequenceRunner::Entry& e) {
    return e.handle && !e.stopped;
}

// Whether `object` is `root` or lies below it.
bool is_under(const GameObject* object, const GameObject& root) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}
}  // namespace

SequenceRunner::~SequenceRunner() {
    ++stepping_;
    for (auto& e : entries_)
        if (e) {
            e->stopped = true;
            finish(*e);
        }
}

void SequenceRunner::Compact() {
    if (stepping_) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e || !e->handle; });
}

void SequenceRunner::Resume(Entry& e) {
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

SequenceRunner::Entry* SequenceRunner::Find(SequenceHandle id) const {
    for (auto& e : entries_)
        if (e && e->id == id && live(*e)) return e.get();
    return nullptr;
}

SequenceHandle SequenceRunner::Start(Component* owner, Sequence sequence) {
    auto entry = std::make_unique<Entry>();
    entry->id = gNextId++;
    entry->owner = owner;
    entry->handle = sequence.release();
    if (!entry->handle) return 0;
    Entry* e = entry.get();
    entries_.push_back(std::move(entry));
    // It runs at once up to its first wait.
    ++stepping_;
    Resume(*e);
    --stepping_;
    const SequenceHandle id = e->id;
    Compact();
    return id;
}

void SequenceRunner::Stop(SequenceHandle handle) {
    if (Entry* e = Find(handle)) stop(*e);
    Compact();
}

template <class Pred>
void SequenceRunner::StopWhere(Pred pred) {
    for (auto& e : entries_)
        if (e && live(*e) && pred(*e)) stop(*e);
    Compact();
}

void SequenceRunner::StopAll(const Component* owner) {
    StopWhere([owner](const Entry& e) { return e.owner == owner; });
}

bool SequenceRunner::IsRunning(SequenceHandle handle) const {
    return Find(handle) != nullptr;
}

int SequenceRunner::runningCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e && live(*e); }));
}

void SequenceRunner::Step(float dt) {
    const long long frame = Time::frameCount();
    ++stepping_;
    // Sequences started during this step have begun their wait in this frame and are skipped.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]) continue;  // moved to another scene during the step
        Entry& e = *entries_[i];
        if (!live(e) || e.running || e.waitFrame >= frame) continue;
        // Like Update, a sequence of an object marked for destruction does not run again.
        if (e.owner->gameObject() && e.owner->gameObject()->isDestroyed()) continue;
        const auto& promise = e.handle.promise();
        bool ready = true;
        if (promise.wait == Sequence::promise_type::Wait::Seconds) {
            e.elapsed += dt;
            ready = e.elapsed + kSlack >= promise.remaining;
        }
        if (ready) Resume(e);
    }
    --stepping_;
    Compact();
}

void SequenceRunner::ObjectDestroyed(GameObject& object) {
    StopWhere([&](const Entry& e) { return e.owner->gameObject() == &object; });
}

void SequenceRunner::ObjectDeactivated(GameObject& object) {
    StopWhere([&](const Entry& e) { return is_under(e.owner->gameObject(), object); });
}

void SequenceRunner::ObjectMoved(GameObject& root, Scene& to) {
    SequenceRunner& next = to.System<SequenceRunner>();
    for (auto& e : entries_)
        if (e && live(*e) && is_under(e->owner->gameObject(), root)) next.entries_.push_back(std::move(e));
    Compact();
}

// The component's calls, kept here beside the runner they talk to.

namespace {
SequenceRunner* runner_of(const Component& c) {
    Scene* scene = c.gameObject() ? c.gameObject()->scene() : nullptr;
    return scene ? scene->FindSystem<SequenceRunner>() : nullptr;
}
}  // namespace

SequenceHandle Component::StartSequence(Sequence sequence) {
    Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    if (!scene) return 0;
    return scene->System<SequenceRunner>().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    if (!handle) return;
    if (SequenceRunner* r = runner_of(*this)) r->Stop(handle);
}

void Component::StopAllSequences() {
    if (SequenceRunner* r = runner_of(*this)) r->StopAll(this);
}

bool Component::IsSequenceRunning(SequenceHandle handle) const {
    const SequenceRunner* r = runner_of(*this);
    return handle && r && r->IsRunning(handle);
}

}  // namespace engine
