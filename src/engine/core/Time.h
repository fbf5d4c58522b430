#pragma once

namespace engine {

// Frame time, set by the frame loop before the frame's updates.
class Time {
  public:
    static float deltaTime();       // seconds the current frame stands for
    static float time();            // seconds of game time since start
    static long long frameCount();  // frames run since start
    static void Advance(float dt);  // frame loop only
    static void Reset();
};

}  // namespace engine
