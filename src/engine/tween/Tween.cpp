/*
 * Runs timed changes of a number, a colour or an object's scale, each kept as a State in the
 * TweenSet of its owner's scene. The static makers create a State and return the small facade
 * inside it, whose chained setters look the State up again by id. Step then advances the set once
 * a frame, applies the eased value, calls the handlers and marks finished tweens dead. Dead
 * entries are erased only while no step of that set is under way, so handlers may start and stop
 * tweens freely.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSet.h"

namespace engine {

// One tween's data. It stays at the same heap address when the list grows or its owner changes
// scene, so the id map and the running step can point to it; the facade inside it lasts only as
// long as the State does.
struct Tween::State {
    enum class Kind { Value, Color, Scale } kind = Kind::Value;
    Tween facade;
    const GameObject* owner = nullptr;
    float from = 0, to = 0;
    Color fromColor{}, toColor{};
    Vec3 fromScale{}, toScale{};
    // False until the first step after the delay, when fromScale is read.
    bool scaleCaptured = false;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::Linear;
    std::function<void(float)> onUpdate;
    std::function<void(Color)> onUpdateColor;
    std::function<void()> onComplete;
    // Finished or stopped: lookups skip it at once, while the memory waits for Compact.
    bool dead = false;
    // Made by a handler during a tween step: it starts in the next frame, whichever scene keeps it.
    long long heldUntilAfterFrame = -1;

    explicit State(std::uint64_t id) : facade(id) {}
};

namespace {
// Ids are unique across scenes, so one that moved with its object still names it.
std::uint64_t gNextId = 1;
// Set while any scene's tweens are stepped, to the frame being stepped.
long long gSteppingFrame = -1;

bool is_under(const GameObject* object, const GameObject& root) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// The scenes whose tweens run: the active scene and the one of surviving objects.
std::vector<Scene*> loaded_scenes() {
    std::vector<Scene*> scenes;
    if (Scene* s = SceneManager::activeScene()) scenes.push_back(s);
    scenes.push_back(SceneManager::persistentScene());
    return scenes;
}

// Gives null for an ended or stopped tween, which makes the facade's setters and Stop do nothing
// for an old id.
Tween::State* find_anywhere(std::uint64_t id) {
    for (Scene* s : loaded_scenes())
        if (TweenSet* set = s->FindSystem<TweenSet>())
            if (Tween::State* st = set->Find(id)) return st;
    return nullptr;
}

TweenSet* set_of(const GameObject& owner) {
    return owner.scene() ? owner.scene()->FindSystem<TweenSet>() : nullptr;
}

// The owner must already belong to a scene, since that scene's set keeps the tween.
Tween::State& make_state(GameObject& owner, float seconds, Ease ease) {
    return owner.scene()->System<TweenSet>().Make(owner, seconds, ease);
}

// Applies the tween at fraction t of its run (1 at the end, where the end value is exact).
void apply(Tween::State& s, float t) {
    const float e = t >= 1 ? 1.f : Evaluate(s.ease, t);
    switch (s.kind) {
        case Tween::State::Kind::Value: {
            const float v = t >= 1 ? s.to : Lerp(s.from, s.to, e);
            if (s.onUpdate) s.onUpdate(v);
            break;
        }
        case Tween::State::Kind::Color: {
            const Color c = t >= 1 ? s.toColor : Lerp(s.fromColor, s.toColor, e);
            if (s.onUpdateColor) s.onUpdateColor(c);
            // For colour and scale tweens this handler gets the eased fraction; for value tweens
            // it gets the value itself.
            if (s.onUpdate) s.onUpdate(e);
            break;
        }
        case Tween::State::Kind::Scale: {
            auto& owner = const_cast<GameObject&>(*s.owner);
            const Vec3 v =
                t >= 1 ? s.toScale
                       : Vec3{Lerp(s.fromScale.x, s.toScale.x, e), Lerp(s.fromScale.y, s.toScale.y, e),
                              Lerp(s.fromScale.z, s.toScale.z, e)};
            // Written before the handler runs, so the handler sees the new scale on the object.
            owner.transform().localScale = v;
            if (s.onUpdate) s.onUpdate(e);
            break;
        }
    }
}
}  // namespace

// --- the facade -------------------------------------------------------------------------------

Tween& Tween::Value(GameObject& owner, float from, float to, float seconds, Ease ease) {
    State& s = make_state(owner, seconds, ease);
    s.kind = State::Kind::Value;
    s.from = from;
    s.to = to;
    return s.facade;
}

Tween& Tween::ColorValue(GameObject& owner, Color from, Color to, float seconds, Ease ease) {
    State& s = make_state(owner, seconds, ease);
    s.kind = State::Kind::Color;
    s.fromColor = from;
    s.toColor = to;
    return s.facade;
}

Tween& Tween::Scale(GameObject& owner, Vec3 to, float seconds, Ease ease) {
    State& s = make_state(owner, seconds, ease);
    s.kind = State::Kind::Scale;
    s.toScale = to;
    return s.facade;
}

void Tween::StopAll(GameObject& owner) {
    if (TweenSet* set = set_of(owner)) set->StopAll(owner);
}

bool Tween::IsTweening(const GameObject& owner) {
    const TweenSet* set = set_of(owner);
    return set && set->IsTweening(owner);
}

int Tween::activeCount() {
    int n = 0;
    for (Scene* s : loaded_scenes())
        if (TweenSet* set = s->FindSystem<TweenSet>()) n += set->activeCount();
    return n;
}

Tween& Tween::OnUpdate(std::function<void(float)> handler) {
    if (State* s = find_anywhere(id_)) s->onUpdate = std::move(handler);
    return *this;
}

Tween& Tween::OnUpdateColor(std::function<void(Color)> handler) {
    if (State* s = find_anywhere(id_)) s->onUpdateColor = std::move(handler);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> handler) {
    if (State* s = find_anywhere(id_)) s->onComplete = std::move(handler);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (State* s = find_anywhere(id_)) s->delay = seconds;
    return *this;
}

// Only marks the tween: its completion handler is not called, and the entry goes at the set's next
// Compact.
void Tween::Stop(std::uint64_t id) {
    if (State* s = find_anywhere(id)) s->dead = true;
}

// --- one scene's tweens -----------------------------------------------------------------------

TweenSet::TweenSet() = default;
// Defined here because destroying the list needs the complete State type.
TweenSet::~TweenSet() = default;

Tween::State& TweenSet::Make(const GameObject& owner, float seconds, Ease ease) {
    auto s = std::make_unique<Tween::State>(gNextId++);
    s->owner = &owner;
    s->duration = seconds;
    s->ease = ease;
    // Outside a step this is -1 and holds nothing back. Made by a handler in frame 10, the tween
    // is skipped while the frame is 10, even if another scene's set is stepped later, and runs in
    // frame 11.
    s->heldUntilAfterFrame = gSteppingFrame;
    Tween::State& ref = *s;
    byId_[ref.facade.id()] = &ref;
    tweens_.push_back(std::move(s));
    return ref;
}

Tween::State* TweenSet::Find(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() || it->second->dead ? nullptr : it->second;
}

void TweenSet::Compact() {
    // During a step, erasing would shift the indexes Step walks and free the State whose handler
    // is being called; Step compacts when it is done.
    if (stepping_) return;
    std::erase_if(tweens_, [this](const std::unique_ptr<Tween::State>& s) {
        // An empty slot is a tween that moved to another scene; its id was already taken out of
        // the map.
        if (!s) return true;
        if (!s->dead) return false;
        byId_.erase(s->facade.id());
        return true;
    });
}

void TweenSet::StopAll(const GameObject& owner) {
    for (auto& s : tweens_)
        if (s && s->owner == &owner) s->dead = true;
    Compact();
}

bool TweenSet::IsTweening(const GameObject& owner) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& s) { return s && !s->dead && s->owner == &owner; });
}

int TweenSet::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return s && !s->dead; }));
}

void TweenSet::Step(float dt) {
    ++stepping_;
    const long long frame = Time::frameCount();
    const long long outer = gSteppingFrame;
    // Put back to the outer value at the end, so a tween made after the step is not held.
    gSteppingFrame = frame;
    // Tweens started by a handler during this step run from the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!tweens_[i]) continue;  // moved to another scene during the step
        Tween::State& s = *tweens_[i];
        if (s.dead || s.heldUntilAfterFrame >= frame) continue;
        float step = dt;
        if (s.delay > 0) {
            // The delay takes its share of the frame and the tween gets the rest: with a delay of
            // 0.05 and frames of 0.02, the third frame uses up the last 0.01 and runs the tween
            // for 0.01.
            const float used = std::min(s.delay, step);
            s.delay -= used;
            step -= used;
            // The frame the delay runs out in has no time left for the tween itself.
            if (s.delay <= 1e-5f) s.delay = 0;
            if (s.delay > 0 || step <= 1e-5f) continue;
        }
        if (s.kind == Tween::State::Kind::Scale && !s.scaleCaptured) {
            // A scale tween starts from the scale the object has when it begins to run.
            s.fromScale = s.owner->transform().localScale;
            s.scaleCaptured = true;
        }
        s.elapsed += step;
        // The slack keeps float sums of frame times from needing one frame more.
        const bool ends = s.duration <= 0 || s.elapsed + 1e-5f >= s.duration;
        // A duration of zero or less ends on its first running step and never reaches the
        // division.
        apply(s, ends ? 1.f : s.elapsed / s.duration);
        if (s.dead) continue;  // a handler stopped it
        if (ends) {
            // Marked dead before the handler is called, so there the owner no longer counts as
            // tweening through this tween, and StopAll followed by a new tween works as usual.
            s.dead = true;
            if (s.onComplete) s.onComplete();
        }
    }
    gSteppingFrame = outer;
    --stepping_;
    Compact();
}

// The States hold a plain pointer to their owner, so its tweens must end with it; no completion
// handler is called.
void TweenSet::ObjectDestroyed(GameObject& object) {
    StopAll(object);
}

void TweenSet::ObjectMoved(GameObject& root, Scene& to) {
    TweenSet& next = to.System<TweenSet>();
    for (auto& s : tweens_)
        if (s && !s->dead && is_under(s->owner, root)) {
            // Both maps are updated before the move, because moving leaves this slot null. Elapsed
            // time, delay and handlers travel along, so the tween carries on where it was and its
            // id still finds it.
            next.byId_[s->facade.id()] = s.get();
            byId_.erase(s->facade.id());
            next.tweens_.push_back(std::move(s));
        }
    Compact();
}

}  // namespace engine
