#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// One press from down to up. pressTarget is owed the OnPointerUp, current is the receiver last
// come over, and dragging is true only while there is a dragTarget.
struct Pointer {
    int pointerId = 0;
    bool held = false;
    bool movedThisFrame = false;
    Vec2 raw{};  // screen pixels, top-left origin
    GameObject* pressTarget = nullptr;
    GameObject* current = nullptr;
    GameObject* dragTarget = nullptr;  // the drag receiver under the press, if any
    bool dragging = false;
    Vec2 pressCanvas{};
    Vec2 lastCanvas{};  // where the last drag notification was
};

struct TouchSlot {
    Touch touch;
    bool endNextFrame = false;
};

Pointer gMouse{0};
Pointer gFinger{1};
int gFingerId = -1;  // the finger that drives gFinger
std::vector<TouchSlot> gTouches;
bool gMouseHeld = false, gMouseDown = false, gMouseUp = false;
bool gBackDown = false;
Vec2 gMouseRaw{};

// Compares addresses only. The press itself stays held, so after losing its drag target the
// pointer goes on entering receivers, and no OnEndDrag is sent.
void forget(const GameObject* object) {
    for (Pointer* p : {&gMouse, &gFinger}) {
        if (p->pressTarget == object) p->pressTarget = nullptr;
        if (p->current == object) p->current = nullptr;
        if (p->dragTarget == object) {
            p->dragTarget = nullptr;
            p->dragging = false;
        }
    }
}

// The pointer's hold on the objects of a scene: a press or enter target that goes away, or whose
// scene goes, is forgotten through the scene's own destruction path.
class PointerTargets : public SceneSystem {
  public:
    void ObjectDestroyed(GameObject& object) override { forget(&object); }
    // Asking the new scene for its own system is enough: the pointers are shared by all scenes, so
    // nothing has to be copied.
    void ObjectMoved(GameObject&, Scene& to) override { to.System<PointerTargets>(); }
};

// A pointer is about to hold `object`: make sure its scene will say when it goes.
GameObject* held(GameObject* object) {
    if (object && object->scene()) object->scene()->System<PointerTargets>();
    return object;
}

int screen_height() {
    const Platform* platform = Platform::active();
    return platform ? platform->screenHeight() : 0;
}

// Raw y grows downward: on a screen 1920 high, raw y 100 becomes 1820.
Vec2 flip(Vec2 raw) {
    return {raw.x, static_cast<float>(screen_height()) - raw.y};
}

// Without a platform the height counts as 0, so raw (3, 5) becomes (3, -5).
Vec2 to_canvas(Vec2 raw) {
    const Platform* platform = Platform::active();
    return platform ? platform->ScreenToCanvas(raw) : flip(raw);
}

bool takes_pointer(const Component& c) {
    return c.ReceivesPointer();
}
bool takes_drag(const Component& c) {
    return c.ReceivesDrag();
}
bool takes_scroll(const Component& c) {
    return c.ReceivesScroll();
}

// The first object from `hit` up through its parents with an enabled component that `wants`.
template <class Want>
GameObject* receiver_from(GameObject* hit, Want wants) {
    // Only the component's enabled flag is checked here; deliver leaves out inactive and destroyed
    // objects.
    for (GameObject* o = hit; o; o = o->parent())
        for (auto& c : o->components())
            if (c->enabled && wants(*c)) return o;
    return nullptr;
}

bool hits(const DrawItem& item, Vec2 canvas, const Camera* camera) {
    switch (item.kind) {
        case DrawItem::Kind::Image:
        case DrawItem::Kind::Text: {
            const bool target = item.kind == DrawItem::Kind::Image
                                    ? static_cast<Image*>(item.component)->raycastTarget
                                    : static_cast<Text*>(item.component)->raycastTarget;
            // What a mask cuts off is not there to be touched.
            if (item.clipped && !item.clip.Contains(canvas)) return false;
            return target && CanvasGroup::EffectiveBlocksRaycasts(item.object) &&
                   item.object->rectTransform()->ContainsCanvasPoint(canvas);
        }
        case DrawItem::Kind::Collider:
            // Without a main camera there is no way from canvas to world, so colliders cannot be
            // hit.
            return camera && static_cast<BoxCollider2D*>(item.component)
                                 ->ContainsWorldPoint(camera->CanvasToWorld(canvas));
        case DrawItem::Kind::Sprite:
            return false;
    }
    return false;
}

// A snapshot of the pointer as it stands, so callers set or clear pressTarget and current before
// asking for it. Without a main camera the world position is the canvas position.
PointerEventData event_for(const Pointer& p) {
    PointerEventData e;
    e.pointerId = p.pointerId;
    e.position = flip(p.raw);
    e.canvasPosition = to_canvas(p.raw);
    const Camera* camera = Camera::main();
    e.worldPosition = camera ? camera->CanvasToWorld(e.canvasPosition) : e.canvasPosition;
    e.pressTarget = p.pressTarget;
    e.currentTarget = p.current;
    e.pressCanvasPosition = p.pressCanvas;
    return e;
}

// Calls `call` on each enabled component of `target` that `wants` the notification.
template <class Want, class F>
void deliver(GameObject* target, Want wants, F&& call) {
    if (!target || target->isDestroyed() || !target->activeInHierarchy()) return;
    // Gathered first, because a handler may add components and so upset a loop over the live list.
    std::vector<Component*> receivers;
    for (auto& c : target->components())
        if (c->enabled && wants(*c)) receivers.push_back(c.get());
    for (Component* c : receivers) call(*c);
}

float distance(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

void press(Pointer& p, Vec2 raw) {
    p.raw = raw;
    p.held = true;
    p.movedThisFrame = true;
    p.dragging = false;
    p.pressCanvas = p.lastCanvas = to_canvas(raw);
    GameObject* hit = Input::HitAt(p.pressCanvas);
    // The press target counts as entered already, so it gets no OnPointerEnter until the pointer
    // has left it and come back.
    p.pressTarget = p.current = held(receiver_from(hit, takes_pointer));
    // Climbs from the same hit on its own, so a child can take the press while one of its parents
    // takes the drag.
    p.dragTarget = held(receiver_from(hit, takes_drag));
    const PointerEventData e = event_for(p);
    deliver(p.pressTarget, takes_pointer, [&](Component& c) { c.OnPointerDown(e); });
    deliver(p.dragTarget, takes_drag, [&](Component& c) { c.OnInitializeDrag(e); });
}

// The press has moved far enough over a drag receiver: it is the drag's from now on.
void begin_drag(Pointer& p) {
    p.dragging = true;
    // Kept aside, since the event must be built after the pointer has let go of it.
    GameObject* pressed = p.pressTarget;
    p.pressTarget = nullptr;
    p.current = nullptr;
    const PointerEventData e = event_for(p);
    // Let go of the press away from everything, so that nothing under the drag is clicked.
    deliver(pressed, takes_pointer, [&](Component& c) { c.OnPointerUp(e); });
    deliver(p.dragTarget, takes_drag, [&](Component& c) { c.OnBeginDrag(e); });
}

void move(Pointer& p, Vec2 raw) {
    p.raw = raw;
    p.movedThisFrame = true;
    // Hovering sends nothing; receivers are entered only while a press is held.
    if (!p.held) return;
    const Vec2 canvas = to_canvas(raw);
    // From a press at (100, 100), a move to (112, 116) is exactly 20 units away and starts the
    // drag.
    if (p.dragTarget && !p.dragging && distance(canvas, p.pressCanvas) >= Input::kDragThreshold) {
        // The first OnDrag therefore carries a delta of zero: the way covered up to the threshold
        // is not reported.
        p.lastCanvas = canvas;
        begin_drag(p);
    }
    // Not an else, so the move that starts a drag also sends its first OnDrag.
    if (p.dragging) {
        PointerEventData e = event_for(p);
        e.canvasDelta = canvas - p.lastCanvas;
        p.lastCanvas = canvas;
        deliver(p.dragTarget, takes_drag, [&](Component& c) { c.OnDrag(e); });
        return;
    }
    GameObject* now = held(Input::ReceiverAt(canvas));
    if (now == p.current) return;
    // Null is stored too, so coming back to the same object counts as a new enter.
    p.current = now;
    if (!now) return;
    const PointerEventData e = event_for(p);
    deliver(now, takes_pointer, [&](Component& c) { c.OnPointerEnter(e); });
}

void release(Pointer& p, Vec2 raw) {
    p.raw = raw;
    if (!p.held) return;
    p.held = false;
    // Copied and cleared before the handlers run, so that they find the pointer already free.
    GameObject* dragTarget = p.dragTarget;
    const bool dragging = p.dragging;
    p.dragTarget = nullptr;
    p.dragging = false;
    // The press target had its OnPointerUp when the drag began, so only the drag is ended here.
    if (dragging) {
        const PointerEventData e = event_for(p);
        deliver(dragTarget, takes_drag, [&](Component& c) { c.OnEndDrag(e); });
        return;
    }
    // Looked up afresh, so the press target can compare currentTarget with itself and tell a click
    // from a release elsewhere.
    p.current = Input::ReceiverAt(to_canvas(raw));
    const PointerEventData e = event_for(p);
    GameObject* target = p.pressTarget;
    p.pressTarget = nullptr;
    p.current = nullptr;
    deliver(target, takes_pointer, [&](Component& c) { c.OnPointerUp(e); });
}

// Needs no press and leaves both pointers as they are; the event keeps pointerId 0.
void scroll(Vec2 raw, Vec2 notches) {
    const Vec2 canvas = to_canvas(raw);
    GameObject* target = receiver_from(Input::HitAt(canvas), takes_scroll);
    if (!target) return;
    PointerEventData e;
    e.position = flip(raw);
    e.canvasPosition = canvas;
    e.scrollDelta = notches;
    deliver(target, takes_scroll, [&](Component& c) { c.OnScroll(e); });
}

// A finger lifted this frame, or about to be seen lifting in the next.
bool lifting(const TouchSlot& s) {
    return s.touch.phase == TouchPhase::Ended || s.endNextFrame;
}

// The finger's slot that is still down, else the one that lifted last.
TouchSlot* slot(int fingerId) {
    TouchSlot* found = nullptr;
    for (auto& s : gTouches)
        if (s.touch.fingerId == fingerId && (!found || lifting(*found))) found = &s;
    return found;
}
}  // namespace

GameObject* Input::HitAt(Vec2 canvasPoint) {
    const Camera* camera = Camera::main();
    const auto items = DrawOrder::Collect(true);
    // Backwards, as what is drawn last lies on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (hits(*it, canvasPoint, camera)) return it->object;
    return nullptr;
}

GameObject* Input::ReceiverAt(Vec2 canvasPoint) {
    // The topmost hit decides, even when nothing on it or above it takes pointers.
    return receiver_from(HitAt(canvasPoint), takes_pointer);
}

void Input::BeginFrame(const std::vector<RawPointerEvent>& events) {
    std::erase_if(gTouches, [](const TouchSlot& s) {
        return s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled;
    });
    for (auto& s : gTouches) {
        if (s.endNextFrame) {
            s.touch.phase = TouchPhase::Ended;
            s.endNextFrame = false;
        } else {
            s.touch.phase = TouchPhase::Stationary;
        }
    }
    gMouseDown = gMouseUp = gBackDown = false;
    gMouse.movedThisFrame = gFinger.movedThisFrame = false;

    for (const RawPointerEvent& ev : events) {
        switch (ev.kind) {
            case RawPointerEvent::Kind::MouseDown:
                gMouseRaw = ev.screen;
                gMouseHeld = gMouseDown = true;
                press(gMouse, ev.screen);
                break;
            case RawPointerEvent::Kind::MouseMove:
                gMouseRaw = ev.screen;
                move(gMouse, ev.screen);
                break;
            case RawPointerEvent::Kind::MouseUp:
                gMouseRaw = ev.screen;
                gMouseHeld = false;
                gMouseUp = true;
                release(gMouse, ev.screen);
                break;
            case RawPointerEvent::Kind::MouseWheel:
                gMouseRaw = ev.screen;
                scroll(ev.screen, ev.wheel);
                break;
            case RawPointerEvent::Kind::Back:
                gBackDown = true;
                break;
            case RawPointerEvent::Kind::TouchDown: {
                // A finger id used again within the frame keeps its lift readable beside the new
                // touch; a slot that never saw its lift is stale and goes.
                if (TouchSlot* s = slot(ev.id); s && !lifting(*s))
                    std::erase_if(gTouches, [&](const TouchSlot& t) { return &t == s; });
                gTouches.push_back({Touch{ev.id, flip(ev.screen), TouchPhase::Began}, false});
                if (gFingerId < 0) {
                    gFingerId = ev.id;
                    gFinger.pointerId = ev.id + 1;
                    press(gFinger, ev.screen);
                }
                break;
            }
            case RawPointerEvent::Kind::TouchMove:
                if (TouchSlot* s = slot(ev.id)) {
                    s->touch.position = flip(ev.screen);
                    if (s->touch.phase != TouchPhase::Began) s->touch.phase = TouchPhase::Moved;
                }
                if (ev.id == gFingerId) move(gFinger, ev.screen);
                break;
            case RawPointerEvent::Kind::TouchUp:
                if (TouchSlot* s = slot(ev.id)) {
                    s->touch.position = flip(ev.screen);
                    // Keep the Began of this frame readable; it ends in the next.
                    if (s->touch.phase == TouchPhase::Began)
                        s->endNextFrame = true;
                    else
                        s->touch.phase = TouchPhase::Ended;
                }
                if (ev.id == gFingerId) {
                    gFingerId = -1;
                    release(gFinger, ev.screen);
                }
                break;
        }
    }
    // Objects may have moved under a pointer held still (falling tiles); a drag holds its own.
    for (Pointer* p : {&gMouse, &gFinger})
        if (p->held && !p->movedThisFrame && !p->dragging) move(*p, p->raw);
}

void Input::Reset() {
    gMouse = Pointer{0};
    gFinger = Pointer{1};
    gFingerId = -1;
    gTouches.clear();
    gMouseHeld = gMouseDown = gMouseUp = gBackDown = false;
    gMouseRaw = {};
}

int Input::touchCount() {
    return static_cast<int>(gTouches.size());
}

Touch Input::GetTouch(int index) {
    // Out of range gives finger 0 in phase Began, which looks like a real touch, so callers bound
    // the index by touchCount().
    if (index < 0 || index >= touchCount()) return Touch{};
    return gTouches[static_cast<std::size_t>(index)].touch;
}

bool Input::GetMouseButton(int button) {
    return button == 0 && gMouseHeld;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && gMouseDown;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && gMouseUp;
}
Vec2 Input::mousePosition() {
    return flip(gMouseRaw);
}

bool Input::GetBackDown() {
    return gBackDown;
}

int Input::screenWidth() {
    const Platform* platform = Platform::active();
    return platform ? platform->screenWidth() : 0;
}
int Input::screenHeight() {
    return screen_height();
}

}  // namespace engine
