/*
 * Turns injected input events into per-frame state that game code polls. The Inject calls validate
 * and convert an event, then queue it in the current world's InputData; LatchInput later applies
 * the queue in order, and the getters only read the result. Values therefore stay the same between
 * latches, apart from Reset and SetScreenSize. Without a current world, injected events are
 * dropped and the getters return false or zero.
 */
#include "engine/input/Input.h"

#include "engine/core/WorldImpl.h"

namespace engine {
namespace {

InputData* Data() {
    World::Impl* w = CurrentWorldImpl();
    return w ? &w->input : nullptr;
}

bool ValidButton(int button) {
    return button >= 0 && button < InputData::Buttons;
}
int KeyIndex(KeyCode key) {
    return static_cast<int>(key);
}
// Excludes both None and Count, so a key that passes is a valid index into the key arrays.
bool ValidKey(KeyCode key) {
    return key > KeyCode::None && key < KeyCode::Count;
}

void Push(InputEvent ev) {
    if (InputData* d = Data()) d->queue.push_back(ev);
}

}  // namespace

// Clears what lasts one frame (edges, wheel, pinch) but keeps held state and position, then
// applies events until the queue is empty or one must wait. Button and key indexes are not checked
// here; the Inject calls must have done so.
void LatchInput(InputData& d) {
    d.pressed.fill(false);
    d.released.fill(false);
    d.keyPressed.fill(false);
    d.keyReleased.fill(false);
    d.wheel = Vector2::zero;
    d.pinch = 0;
    d.pinching = false;
    while (!d.queue.empty()) {
        const InputEvent& ev = d.queue.front();
        switch (ev.kind) {
            case InputEvent::Kind::Down:
            case InputEvent::Kind::Up: {
                int b = ev.button;
                // A second event for a button that already has an edge this frame stays at the
                // front of the queue. Down, Up, Wheel thus gives a press in one frame, then the
                // release and the wheel in the next. Other buttons don't block each other.
                if (d.pressed[b] || d.released[b]) return;  // the rest waits for the next frame
                d.position = ev.position;
                bool down = ev.kind == InputEvent::Kind::Down;
                // A Down for a button already held moves the pointer but makes no new press edge.
                if (down && !d.held[b]) {
                    d.held[b] = true;
                    d.pressed[b] = true;
                } else if (!down && d.held[b]) {
                    d.held[b] = false;
                    d.released[b] = true;
                }
                break;
            }
            case InputEvent::Kind::Move:
                d.position = ev.position;
                break;
            case InputEvent::Kind::Key: {
                int k = KeyIndex(ev.key);
                if (d.keyPressed[k] || d.keyReleased[k]) return;
                if (ev.down && !d.keyHeld[k]) {
                    d.keyHeld[k] = true;
                    d.keyPressed[k] = true;
                } else if (!ev.down && d.keyHeld[k]) {
                    d.keyHeld[k] = false;
                    d.keyReleased[k] = true;
                }
                break;
            }
            case InputEvent::Kind::Wheel:
                d.wheel += ev.wheel;
                break;
            case InputEvent::Kind::Pinch:
                d.pinch += ev.pinch;
                d.pinching = true;
                // Deltas add up, while the last pinch event sets the centre. Without its own
                // position it takes the pointer's as of this point in the queue.
                d.pinchCentre = ev.atPosition ? ev.position : d.position;
                break;
        }
        // Popped only after the switch, because ev refers to the front element.
        d.queue.pop_front();
    }
}

bool Input::GetMouseButtonDown(int button) {
    InputData* d = Data();
    return d && ValidButton(button) && d->pressed[button];
}

bool Input::GetMouseButtonUp(int button) {
    InputData* d = Data();
    return d && ValidButton(button) && d->released[button];
}

bool Input::GetMouseButton(int button) {
    InputData* d = Data();
    return d && ValidButton(button) && d->held[button];
}

Vector3 Input::mousePosition() {
    InputData* d = Data();
    return d ? Vector3(d->position) : Vector3::zero;
}

Vector2 Input::mouseScrollDelta() {
    InputData* d = Data();
    return d ? d->wheel : Vector2::zero;
}

float Input::pinchDelta() {
    InputData* d = Data();
    return d ? d->pinch : 0;
}

Vector2 Input::pinchCentre() {
    InputData* d = Data();
    if (!d) return Vector2::zero;
    return d->pinching ? d->pinchCentre : d->position;
}

int Input::touchCount() {
    InputData* d = Data();
    if (!d) return 0;
    if (d->pinching) return 2;
    // Counting the release frame lets a quick tap report one touch in both its press and release
    // frames.
    return d->held[0] || d->released[0] ? 1 : 0;
}

bool Input::GetKeyDown(KeyCode key) {
    InputData* d = Data();
    return d && ValidKey(key) && d->keyPressed[KeyIndex(key)];
}

bool Input::GetKeyUp(KeyCode key) {
    InputData* d = Data();
    return d && ValidKey(key) && d->keyReleased[KeyIndex(key)];
}

bool Input::GetKey(KeyCode key) {
    InputData* d = Data();
    return d && ValidKey(key) && d->keyHeld[KeyIndex(key)];
}

// Mouse button presses count too, not just keys.
bool Input::anyKeyDown() {
    InputData* d = Data();
    if (!d) return false;
    for (bool b : d->keyPressed)
        if (b) return true;
    for (bool b : d->pressed)
        if (b) return true;
    return false;
}

void Input::SetScreenSize(int width, int height) {
    if (InputData* d = Data()) {
        // Kept at 1 or more, so a zero or negative size is never stored.
        d->screenWidth = width > 0 ? width : 1;
        d->screenHeight = height > 0 ? height : 1;
    }
}

int Input::screenWidth() {
    InputData* d = Data();
    return d ? d->screenWidth : 0;
}

int Input::screenHeight() {
    InputData* d = Data();
    return d ? d->screenHeight : 0;
}

// Flips y against the height: at 960, window y 100 becomes 860. The flip is its own inverse, so
// ScreenToWindow uses the same formula.
Vector2 Input::WindowToScreen(Vector2 p) {
    return {p.x, static_cast<float>(screenHeight()) - p.y};
}
Vector2 Input::ScreenToWindow(Vector2 p) {
    return {p.x, static_cast<float>(screenHeight()) - p.y};
}

// The position is converted now, with the current height; a later SetScreenSize doesn't change
// events already queued.
void Input::InjectPointerDown(Vector2 windowPixels, int button) {
    if (!ValidButton(button)) return;
    InputEvent ev;
    ev.kind = InputEvent::Kind::Down;
    ev.position = WindowToScreen(windowPixels);
    ev.button = button;
    Push(ev);
}

void Input::InjectPointerMove(Vector2 windowPixels) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::Move;
    ev.position = WindowToScreen(windowPixels);
    Push(ev);
}

void Input::InjectPointerUp(Vector2 windowPixels, int button) {
    if (!ValidButton(button)) return;
    InputEvent ev;
    ev.kind = InputEvent::Kind::Up;
    ev.position = WindowToScreen(windowPixels);
    ev.button = button;
    Push(ev);
}

void Input::InjectKey(KeyCode key, bool down) {
    if (!ValidKey(key)) return;
    InputEvent ev;
    ev.kind = InputEvent::Kind::Key;
    ev.key = key;
    ev.down = down;
    Push(ev);
}

void Input::InjectWheel(Vector2 delta) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::Wheel;
    ev.wheel = delta;
    Push(ev);
}

// atPosition stays false here, which makes LatchInput use the pointer position as the centre.
void Input::InjectPinch(float distanceDelta) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::Pinch;
    ev.pinch = distanceDelta;
    Push(ev);
}

void Input::InjectPinch(float distanceDelta, Vector2 centreWindowPixels) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::Pinch;
    ev.pinch = distanceDelta;
    ev.position = WindowToScreen(centreWindowPixels);
    ev.atPosition = true;
    Push(ev);
}

// Only the screen size survives. Held buttons and keys are cleared without a release edge, so
// GetMouseButtonUp and GetKeyUp don't report them.
void Input::Reset() {
    InputData* d = Data();
    if (!d) return;
    int w = d->screenWidth, h = d->screenHeight;
    *d = InputData{};
    d->screenWidth = w;
    d->screenHeight = h;
}

}  // namespace engine
