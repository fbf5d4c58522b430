#pragma once
#include <cstdint>

#include "engine/sequence/Sequence.h"

namespace engine {

class GameObject;
class Transform;
struct PointerEventData;

// Behaviour attached to a scene object. The engine calls Awake() when the component is
// added, Start() before its first frame, Update() every frame while it and its object are
// active, OnDestroy() when its object is destroyed (or the scene unloads).
class Component {
  public:
    virtual ~Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    // A disabled component gets no Start/Update and no pointer events.
    bool enabled = true;
    bool isActiveAndEnabled() const;
    // Whether Start() has run.
    bool isStarted() const { return started_; }

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

    // Pointer notifications. They reach the first object, from the one hit upward through its
    // parents, that has a component answering true to ReceivesPointer().
    virtual bool ReceivesPointer() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}

    // Timed sequences run after Update() each frame. They stop when the component's object is
    // destroyed (from the moment it is marked) or switched off, and are not restarted when it
    // is switched on again.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceHandle handle) const;

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool started_ = false;
};

}  // namespace engine
