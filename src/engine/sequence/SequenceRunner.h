#pragma once
#include <cstdint>

#include "engine/sequence/Sequence.h"

namespace engine {

class Component;

// Keeps the running timed sequences of every component and resumes them from the frame loop.
// A sequence whose wait began in the current frame is not resumed before the next frame.
class SequenceRunner {
  public:
    static SequenceHandle Start(Component* owner, Sequence sequence);
    static void Stop(SequenceHandle handle);
    static void StopAll(const Component* owner);
    static bool IsRunning(SequenceHandle handle);
    static int runningCount();

    // Frame loop only: resumes every sequence whose wait is over.
    static void StepAll(float dt);
    static void Clear();
};

}  // namespace engine
