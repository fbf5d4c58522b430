#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

// A tween runs a value from a start to an end over a time with an easing, calling its update
// handler each frame (after sequences, before physics) and its completion handler once at the
// end, after the last update with the end value. Every tween belongs to a scene object and is
// kept by that object's scene (see TweenSet); stopping all tweens of the object, destroying it or
// unloading its scene stops them without calling completion handlers, and an object that survives
// a scene change takes its tweens along.
class Tween {
  public:
    // A number from `from` to `to`.
    static Tween& Value(GameObject& owner, float from, float to, float seconds, Ease ease = Ease::Linear);
    // A colour from `from` to `to`.
    static Tween& ColorValue(GameObject& owner, Color from, Color to, float seconds,
                             Ease ease = Ease::Linear);
    // The owner's local scale from its current value to `to`.
    static Tween& Scale(GameObject& owner, Vec3 to, float seconds, Ease ease = Ease::Linear);

    static void StopAll(GameObject& owner);
    static bool IsTweening(const GameObject& owner);
    // Running tweens of the loaded scenes.
    static int activeCount();

    // Handlers; return the tween so calls chain in the statement that made it. The reference
    // stays valid until the tween ends or is stopped; keep id() to refer to it later. A tween
    // made during a frame's updates gets its first update in that frame's tween step; one made
    // by a tween handler starts in the next frame.
    Tween& OnUpdate(std::function<void(float)> handler);
    Tween& OnUpdateColor(std::function<void(Color)> handler);
    Tween& OnComplete(std::function<void()> handler);
    Tween& SetDelay(float seconds);

    std::uint64_t id() const { return id_; }
    static void Stop(std::uint64_t id);

    struct State;  // implementation detail

  private:
    explicit Tween(std::uint64_t id) : id_(id) {}
    std::uint64_t id_;
};

}  // namespace engine
