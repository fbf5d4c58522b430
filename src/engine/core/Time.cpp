/*
 * Keeps the game clock: Advance adds each frame's dt to a double total, so long sessions lose
 * little precision before time() narrows it to float.
 */
#include "engine/core/Time.h"

namespace engine {

namespace {
float gDelta = 0;
double gTime = 0;
long long gFrames = 0;
}  // namespace

float Time::deltaTime() {
    return gDelta;
}
float Time::time() {
    return static_cast<float>(gTime);
}
long long Time::frameCount() {
    return gFrames;
}

void Time::Advance(float dt) {
    gDelta = dt;
    gTime += dt;
    ++gFrames;
}

void Time::Reset() {
    gDelta = 0;
    gTime = 0;
    gFrames = 0;
}

}  // namespace engine
