/*
 * Answers from the owning object: transform() needs one attached, while isActiveAndEnabled() is
 * false without one.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled && gameObject_ && gameObject_->activeInHierarchy();
}

}  // namespace engine
