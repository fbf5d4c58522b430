#include "engine/tween/Tween.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

struct Tween::State {
    enum class Kind { Value, Color, Scale } kind = Kind::Value;
    Tween facade;
    const GameObject* owner = nullptr;
    float from = 0, to = 0;
    Color fromColor{}, toColor{};
    Vec3 fromScale{}, toScale{};
    bool scaleCaptured = false;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::Linear;
    std::function<void(float)> onUpdate;
    std::function<void(Color)> onUpdateColor;
    std::function<void()> onComplete;
    bool dead = false;

    explicit State(std::uint64_t id) : facade(id) {}
};

namespace {
// Tweens live behind stable pointers so a Tween& stays valid while more are added.
std::vector<std::unique_ptr<Tween::State>> gTweens;
std::unordered_map<std::uint64_t, Tween::State*> gById;
std::uint64_t gNextId = 1;
int gStepping = 0;

void compact() {
    if (gStepping) return;
    std::erase_if(gTweens, [](const std::unique_ptr<Tween::State>& s) {
        if (!s->dead) return false;
        gById.erase(s->facade.id());
        return true;
    });
}
}  // namespace

static Tween::State& make_state(const GameObject& owner, float seconds, Ease ease) {
    auto s = std::make_unique<Tween::State>(gNextId++);
    s->owner = &owner;
    s->duration = seconds;
    s->ease = ease;
    Tween::State& ref = *s;
    gById[ref.facade.id()] = &ref;
    gTweens.push_back(std::move(s));
    return ref;
}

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
    for (auto& s : gTweens)
        if (s->owner == &owner) s->dead = true;
    compact();
}

bool Tween::IsTweening(const GameObject& owner) {
    return std::any_of(gTweens.begin(), gTweens.end(),
                       [&](const auto& s) { return !s->dead && s->owner == &owner; });
}

int Tween::activeCount() {
    return static_cast<int>(
        std::count_if(gTweens.begin(), gTweens.end(), [](const auto& s) { return !s->dead; }));
}

static Tween::State* state_of(std::uint64_t id) {
    auto it = gById.find(id);
    return it == gById.end() ? nullptr : it->second;
}

Tween& Tween::OnUpdate(std::function<void(float)> handler) {
    if (State* s = state_of(id_)) s->onUpdate = std::move(handler);
    return *this;
}

Tween& Tween::OnUpdateColor(std::function<void(Color)> handler) {
    if (State* s = state_of(id_)) s->onUpdateColor = std::move(handler);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> handler) {
    if (State* s = state_of(id_)) s->onComplete = std::move(handler);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (State* s = state_of(id_)) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (State* s = state_of(id_)) s->delay = seconds;
    return *this;
}

void Tween::Stop(std::uint64_t id) {
    if (State* s = state_of(id)) s->dead = true;
    compact();
}

// Applies the tween at fraction t of its run (1 at the end, where the end value is exact).
static void apply(Tween::State& s, float t) {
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
            if (s.onUpdate) s.onUpdate(e);
            break;
        }
        case Tween::State::Kind::Scale: {
            auto& owner = const_cast<GameObject&>(*s.owner);
            const Vec3 v =
                t >= 1 ? s.toScale
                       : Vec3{Lerp(s.fromScale.x, s.toScale.x, e), Lerp(s.fromScale.y, s.toScale.y, e),
                              Lerp(s.fromScale.z, s.toScale.z, e)};
            owner.transform().localScale = v;
            if (s.onUpdate) s.onUpdate(e);
            break;
        }
    }
}

void Tween::StepAll(float dt) {
    ++gStepping;
    // Tweens started by a handler during this step run from the next frame.
    const std::size_t count = gTweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        State& s = *gTweens[i];
        if (s.dead) continue;
        float step = dt;
        if (s.delay > 0) {
            const float used = std::min(s.delay, step);
            s.delay -= used;
            step -= used;
            // The frame the delay runs out in has no time left for the tween itself.
            if (s.delay <= 1e-5f) s.delay = 0;
            if (s.delay > 0 || step <= 1e-5f) continue;
        }
        if (s.kind == State::Kind::Scale && !s.scaleCaptured) {
            // A scale tween starts from the scale the object has when it begins to run.
            s.fromScale = s.owner->transform().localScale;
            s.scaleCaptured = true;
        }
        s.elapsed += step;
        // The slack keeps float sums of frame times from needing one frame more.
        const bool ends = s.duration <= 0 || s.elapsed + 1e-5f >= s.duration;
        apply(s, ends ? 1.f : s.elapsed / s.duration);
        if (s.dead) continue;  // a handler stopped it
        if (ends) {
            s.dead = true;
            if (s.onComplete) s.onComplete();
        }
    }
    --gStepping;
    compact();
}

void Tween::Clear() {
    gTweens.clear();
    gById.clear();
}

}  // namespace engine
