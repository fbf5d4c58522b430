#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};  // screen pixels, origin lower-left, y up
    TouchPhase phase = TouchPhase::Began;
};

// What a pointer notification carries.
struct PointerEventData {
    int pointerId = 0;                    // 0 mouse, else finger id + 1
    Vec2 position{};                      // screen pixels, origin lower-left, y up
    Vec2 canvasPosition{};                // on the 1080 x 1920 canvas
    Vec2 worldPosition{};                 // through the main camera
    GameObject* pressTarget = nullptr;    // where the press began
    GameObject* currentTarget = nullptr;  // topmost receiver under the pointer now
    Vec2 pressCanvasPosition{};           // where the press began, on the canvas
    Vec2 canvasDelta{};                   // OnDrag: canvas units moved since the last notification
    Vec2 scrollDelta{};                   // OnScroll: wheel notches, y away from the player
};

// Polled input state of the current frame. The mouse stands in for one finger: its button is
// reported as the mouse, and touches as touches, as a phone would.
class Input {
  public:
    // Canvas units a held press must move before it turns into a drag of the object under it.
    static constexpr float kDragThreshold = 20;

    static int touchCount();
    static Touch GetTouch(int index);

    static bool GetMouseButton(int button);      // held (0 = primary)
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButtonUp(int button);    // released this frame
    static Vec2 mousePosition();                 // screen pixels, origin lower-left, y up

    // The phone's Back key (Escape on a keyboard) went down this frame; several presses in one
    // frame count once, and a held key's repeats never reach the engine.
    static bool GetBackDown();

    static int screenWidth();
    static int screenHeight();

    // Frame loop only: feeds this frame's raw events and routes pointer notifications.
    // Presses go to the topmost receiver under the pointer (DrawOrder); while a press is held,
    // each new receiver the pointer comes over gets OnPointerEnter; the release goes to the
    // receiver of the press. The mouse and the first finger down each drive one pointer.
    // A touch that begins and ends in one frame reads Began in that frame and Ended in the next.
    // A finger id that lifts and comes down again within one frame keeps its old touch, ending,
    // before the new one. A mouse button that goes down and up within one frame reads both
    // GetMouseButtonDown and GetMouseButtonUp; GetMouseButton then tells which came last.
    // A press that moves kDragThreshold over a drag receiver becomes that receiver's drag: the
    // press target gets its OnPointerUp at once with no current target (a button under a drag
    // is not clicked), and until the release the pointer sends drag notifications only.
    // The wheel goes to the scroll receiver under the mouse.
    static void BeginFrame(const std::vector<struct RawPointerEvent>& events);
    // The topmost object hit at a canvas point (drawn parts cut off by a mask do not count),
    // or nullptr.
    static GameObject* HitAt(Vec2 canvasPoint);
    // The topmost object that receives pointer notifications at a canvas point, or nullptr.
    static GameObject* ReceiverAt(Vec2 canvasPoint);
    static void Reset();
};

}  // namespace engine
