#pragma once
#include <cstdint>

namespace engine {

class GameObject;
class Sequence;
// Names a running timed sequence; 0 names none.
using SequenceHandle = std::uint64_t;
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

    // Drag notifications reach the first object, from the one hit upward through its parents,
    // that has a component answering true to ReceivesDrag(), whatever took the press. A press
    // becomes a drag once it has moved Input::kDragThreshold canvas units; from then on the
    // press is the drag's alone (see Input).
    virtual bool ReceivesDrag() const { return false; }
    virtual void OnInitializeDrag(const PointerEventData&) {}  // pressed: a drag may follow
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // The mouse wheel turned over the object (found as for drags, with ReceivesScroll()).
    virtual bool ReceivesScroll() const { return false; }
    virtual void OnScroll(const PointerEventData&) {}

    // Timed sequences run after Update() each frame. They belong to the scene of the component's
    // object and move with it; they stop when the object is destroyed (from the moment it is
    // marked) or switched off, and are not restarted when it is switched on again. The scene's
    // sequence runner (engine/sequence) defines these calls; the object model needs nothing of it.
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
