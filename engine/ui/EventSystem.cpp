/*
 * Turns the state of mouse button 0 into pointer calls on UI components, once per input stage. A
 * press is raycast from the topmost graphic down, and the nearest suitable components at or above
 * the hit become the press and drag targets. Held frames feed the drag target; the release sends
 * up, end-drag and click, in that order. The targets and the focused field are held as Refs
 * between frames, since a handler may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
EventSystem* gCurrent = nullptr;

// Graphics of a canvas in draw order.
void CollectGraphics(GameObject* obj, std::vector<Graphic*>& out) {
    // An inactive or dying object takes its whole subtree out of the raycast.
    if (!obj->activeInHierarchy() || obj->IsDestroying()) return;
    for (Graphic* g : obj->GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    // Children follow their parent and later siblings follow earlier ones, so the end of the list
    // is what lies on top.
    for (int i = 0; i < obj->childCount(); ++i)
        CollectGraphics(obj->GetChild(i), out);
}

bool InsideMasks(const GameObject* obj, Vector2 canvasPoint) {
    // Starts at the object itself and needs the point to be inside every enabled mask up to the
    // root, so nested masks intersect.
    for (const GameObject* go = obj; go; go = go->parent()) {
        RectMask2D* mask = go->GetComponent<RectMask2D>();
        if (!mask || !mask->enabled()) continue;
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (rt && !rt->CanvasRect().Contains(canvasPoint)) return false;
    }
    return true;
}

template <class Pred>
Component* HandlerAbove(GameObject* obj, Pred&& accept) {
    // The nearest object wins, and on one object the first accepted component. Disabled components
    // are skipped, which lets an ancestor take the event.
    for (GameObject* go = obj; go; go = go->parent()) {
        for (int i = 0; i < go->componentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            if (c && !c->IsDestroying() && c->enabled())
                if (auto* h = dynamic_cast<PointerHandler*>(c); h && accept(*h)) return c;
        }
    }
    return nullptr;
}

PointerHandler* AsHandler(Component* c) {
    return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

PointerEventData MakeData(Vector2 pos, Vector2 press, Vector2 last, const Canvas* canvas) {
    PointerEventData e;
    e.position = pos;
    e.pressPosition = press;
    e.delta = pos - last;
    e.canvas = canvas;
    if (canvas) {
        float s = canvas->scaleFactor();
        e.canvasPosition = canvas->ScreenToCanvas(pos);
        // Pixels to canvas units: a move of 30 pixels at scale 1.5 is 20 units. A scale that is
        // not positive counts as 1.
        e.canvasDelta = e.delta / (s > 0 ? s : 1);
    }
    return e;
}
}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
    gCurrent = this;
    token_ = world_.AddStageCallback(FrameStage::Input, [this] { Process(); });
}

EventSystem::~EventSystem() {
    // The callback captures `this`, so it must be removed before the object goes away.
    world_.RemoveStageCallback(token_);
    // A newer system may have become current since; destroying this one must leave that in place.
    if (gCurrent == this) gCurrent = nullptr;
}

EventSystem* EventSystem::current() {
    return gCurrent;
}

InputField* EventSystem::focusedField() const {
    return focused_.Get();
}

Graphic* EventSystem::RaycastTop(Vector2 screenPoint, const Canvas** canvasOut) {
    for (Canvas* canvas : Canvas::RootCanvasesInHitOrder()) {
        Vector2 p = canvas->ScreenToCanvas(screenPoint);
        std::vector<Graphic*> graphics;
        CollectGraphics(canvas->gameObject(), graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            // Graphics that are not raycast targets let the press through to whatever lies below
            // them.
            if (!graphic->raycastTarget()) continue;
            RectTransform* rt = graphic->rectTransform();
            if (!rt || !rt->CanvasRect().Contains(p)) continue;
            if (!InsideMasks(graphic->gameObject(), p)) continue;
            if (!CanvasGroup::RaycastsReach(graphic->gameObject())) continue;
            // Written only on a hit, so callers set their canvas pointer to null beforehand.
            if (canvasOut) *canvasOut = canvas;
            return graphic;
        }
    }
    return nullptr;
}

Component* EventSystem::PressHandlerAt(Vector2 screenPoint, Graphic** hitOut, const Canvas** canvasOut) {
    Graphic* hit = RaycastTop(screenPoint, canvasOut);
    // The hit graphic is reported even if no handler is found above it; Process uses that to count
    // a press on plain graphics as a press on the UI.
    if (hitOut) *hitOut = hit;
    return hit ? HandlerAbove(hit->gameObject(), [](PointerHandler&) { return true; }) : nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    Vector3 m = Input::mousePosition();
    return RaycastTop({m.x, m.y}) != nullptr;
}

GameObject* EventSystem::pressedObject() const {
    Component* c = pressed_.Get();
    return c ? c->gameObject() : nullptr;
}

void EventSystem::SetFocusedField(InputField* field) {
    InputField* old = focused_.Get();
    // The new focus is stored before the old field is deactivated, so code run by the deactivation
    // already sees the new one.
    focused_ = field;
    if (old && old != field) old->DeactivateInputField();
}

void EventSystem::SubmitText(const std::string& text) {
    if (InputField* f = focused_.Get()) f->AppendText(text);
}

void EventSystem::Process() {
    Vector3 m3 = Input::mousePosition();
    Vector2 pos{m3.x, m3.y};
    // Cleared only in a frame without any button activity, so the flag still holds in the frame of
    // the release.
    if (!Input::GetMouseButtonDown(0) && !Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0))
        pressOnUi_ = false;
    if (Input::GetMouseButtonDown(0)) {
        const Canvas* canvas = nullptr;
        Graphic* hit = nullptr;
        Component* handler = PressHandlerAt(pos, &hit, &canvas);
        // Looked up apart from the press handler: a button inside a scrolling list can take the
        // press while the list takes the drag.
        Component* drag =
            hit ? HandlerAbove(hit->gameObject(), [](PointerHandler& h) { return h.WantsDrag(); }) : nullptr;
        pressOnUi_ = hit != nullptr;
        pressed_ = handler;
        dragging_ = drag;
        dragStarted_ = false;
        pressPosition_ = lastPosition_ = pos;
        // Pressing anything but the focused field itself deactivates it, including a press on
        // empty space.
        if (InputField* f = focused_.Get(); f && (!handler || handler != static_cast<Component*>(f)))
            f->DeactivateInputField();
        PointerEventData e = MakeData(pos, pressPosition_, lastPosition_, canvas);
        if (PointerHandler* h = AsHandler(handler)) h->OnPointerDown(e);
        // Fetched from the Ref again because OnPointerDown may have destroyed the drag target.
        if (PointerHandler* d = AsHandler(dragging_.Get()); d && d->DragsImmediately()) {
            dragStarted_ = true;
            d->OnBeginDrag(e);
        }
        return;
    }
    Component* dragComp = dragging_.Get();
    if (Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) {
        if (PointerHandler* d = AsHandler(dragComp)) {
            // The canvas comes from the dragged component, not from a raycast, so the drag goes on
            // when the pointer leaves its graphic.
            RectTransform* rt = dragComp->GetComponent<RectTransform>();
            const Canvas* canvas = rt ? rt->canvas() : nullptr;
            PointerEventData e = MakeData(pos, pressPosition_, lastPosition_, canvas);
            // Distance is measured from the press, not from the last frame, so a slow drag also
            // reaches the threshold. The same frame can then send both OnBeginDrag and OnDrag.
            if (!dragStarted_ && Vector2::Distance(pos, pressPosition_) >= kDragThreshold) {
                dragStarted_ = true;
                d->OnBeginDrag(e);
            }
            if (dragStarted_ && pos != lastPosition_) d->OnDrag(e);
        }
        lastPosition_ = pos;
        return;
    }
    if (Input::GetMouseButtonUp(0)) {
        Component* pressed = pressed_.Get();
        const Canvas* canvas = nullptr;
        Component* upHandler = PressHandlerAt(pos, nullptr, &canvas);
        PointerEventData e = MakeData(pos, pressPosition_, lastPosition_, canvas);
        if (PointerHandler* h = AsHandler(pressed)) h->OnPointerUp(e);
        // A drag taken by another component cancels the click; if the pressed component dragged
        // itself, it can still be clicked when released over it.
        bool dragged = dragStarted_ && dragComp != pressed;
        if (PointerHandler* d = AsHandler(dragComp); d && dragStarted_) d->OnEndDrag(e);
        // A pointer that stayed put taps what it pressed even if that moved from under it meanwhile (a panel
        // popping in), unless another handler took the release.
        bool stayed = !dragStarted_ && Vector2::Distance(pos, pressPosition_) < kDragThreshold;
        // The handler may have died in its own up call.
        if (PointerHandler* h = AsHandler(pressed_.Get());
            h && !dragged && (upHandler == pressed || (stayed && !upHandler)))
            h->OnPointerClick(e);
        // Reset after the calls, so pressedObject still answers while the release handlers run.
        pressed_.Reset();
        dragging_.Reset();
        dragStarted_ = false;
    }
}

}  // namespace engine
