#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/sequence/SequenceRunner.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled && gameObject_ && gameObject_->activeInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    return SequenceRunner::Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    if (handle) SequenceRunner::Stop(handle);
}

void Component::StopAllSequences() {
    SequenceRunner::StopAll(this);
}

bool Component::IsSequenceRunning(SequenceHandle handle) const {
    return handle && SequenceRunner::IsRunning(handle);
}

}  // namespace engine
