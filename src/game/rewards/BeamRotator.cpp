/*
 * Adds to the z angle in proportion to the frame time, so the beams turn equally fast at any frame
 * rate.
 */
#include "game/rewards/BeamRotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace game {

void BeamRotator::Awake() {
    rt = gameObject()->rectTransform();
}

void BeamRotator::RotateBeam() {
    if (rt) rt->localEulerAngles.z += kDegreesPerSecond * engine::Time::deltaTime();
}

}  // namespace game
