#pragma once
#include <coroutine>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSystem.h"
#include "engine/sequence/Sequence.h"

namespace engine {

// The running timed sequences of one scene's components, resumed from the frame loop in the order
// they were started. A sequence whose wait began in the current frame is not resumed before the
// next frame. A sequence ends with its component's object (destroyed or switched off) and moves
// with it when the object survives into another scene.
class SequenceRunner : public SceneSystem {
  public:
    SequenceRunner() = default;
    ~SequenceRunner() override;

    SequenceHandle Start(Component* owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(SequenceHandle handle) const;
    int runningCount() const;

    // Frame loop only: resumes every sequence whose wait is over.
    void Step(float dt);

    void ObjectDestroyed(GameObject& object) override;
    void ObjectDeactivated(GameObject& object) override;
    void ObjectMoved(GameObject& root, Scene& to) override;

    struct Entry;

  private:
    void Resume(Entry& e);
    void Compact();
    Entry* Find(SequenceHandle id) const;
    template <class Pred>
    void StopWhere(Pred pred);

    std::vector<std::unique_ptr<Entry>> entries_;
    int stepping_ = 0;
};

}  // namespace engine
