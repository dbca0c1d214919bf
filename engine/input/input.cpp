/*
 * Turns injected events into a stable picture of input for one frame. The Inject methods only
 * append to a queue; BeginFrame ages the touches, clears last frame's edges, applies what it can
 * and smooths the axes. An event whose key or pointer has already changed this frame stays queued
 * for the next one. The getters read the resulting state, and the mouse button is derived from the
 * primary touch.
 */
#include "engine/input/input.h"

#include "engine/core/runtime.h"

namespace engine {

Input& Input::Get() { return Runtime::Current().Get<Input>(); }
namespace {

struct AxisKeys {
    std::string_view name;
    KeyCode negative[2];
    KeyCode positive[2];
};

// Row i uses axes_[i], so the number of rows has to match kAxisCount.
constexpr AxisKeys kAxes[] = {
    {"Horizontal", {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}},
    {"Vertical", {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}},
};

// Units per second toward the pressed direction, and back to rest.
constexpr float kAxisSensitivity = 3;
// At 3 per second a full axis takes a third of a second to return to 0.
constexpr float kAxisGravity = 3;

// GetTouch returns a reference, so its "no touch" result needs an object that outlives the call.
const Touch kNoTouch{};

int AxisIndex(std::string_view name) {
    for (int i = 0; i < int(std::size(kAxes)); ++i) {
        if (kAxes[i].name == name) return i;
    }
    return -1;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (current < target) return current + maxDelta < target ? current + maxDelta : target;
    return current - maxDelta > target ? current - maxDelta : target;
}

bool HasEnded(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

}  // namespace

void Input::BeginFrame(float unscaledDeltaTime) {
    AgeTouches();
    keyDown_ = {};
    keyUp_ = {};
    keyChanged_ = {};
    blockedCount_ = 0;

    // Compacts the waiting events to the front in their old order, ahead of whatever is injected
    // later. With press and release queued together, the press applies now, and the release moves
    // to slot 0 and applies next frame.
    int kept = 0;
    for (int i = 0; i < queued_; ++i) {
        if (!Apply(queue_[i])) queue_[kept++] = queue_[i];
    }
    queued_ = kept;
    // Has to follow the key events, since the axes are computed from the keys held now.
    UpdateAxes(unscaledDeltaTime);
}

void Input::Reset() {
    queued_ = 0;
    keyHeld_ = {};
    keyDown_ = {};
    keyUp_ = {};
    keyChanged_ = {};
    axes_ = {};
    touchCount_ = 0;
    hasPrimary_ = false;
    blockedCount_ = 0;
    mousePosition_ = {};
    acceleration_ = {};
    appEventCount_ = 0;
}

void Input::InjectKey(KeyCode key, bool down) {
    Event e;
    e.kind = EventKind::Key;
    e.key = key;
    e.down = down;
    Queue(e);
}

void Input::InjectPointer(int id, PointerAction action, Vector2 position) {
    // Moves between two frames only need their last position.
    if (action == PointerAction::Move && queued_ > 0) {
        // Only the very last event can be merged. Looking further back could carry a move past a
        // press or release of the same pointer.
        Event& last = queue_[queued_ - 1];
        if (last.kind == EventKind::Pointer && last.pointerId == id && last.action == PointerAction::Move) {
            last.value = position;
            return;
        }
    }
    Event e;
    e.kind = EventKind::Pointer;
    e.pointerId = id;
    e.action = action;
    e.value = position;
    Queue(e);
}

void Input::InjectAcceleration(Vector3 acceleration) {
    Event e;
    e.kind = EventKind::Acceleration;
    e.value = acceleration;
    Queue(e);
}

void Input::InjectFocus(bool focused) {
    Event e;
    e.kind = EventKind::App;
    e.app = {AppEvent::Kind::Focus, focused};
    Queue(e);
}

void Input::InjectPause(bool paused) {
    Event e;
    e.kind = EventKind::App;
    e.app = {AppEvent::Kind::Pause, paused};
    Queue(e);
}

float Input::GetAxisRaw(std::string_view name) const {
    int axis = AxisIndex(name);
    if (axis < 0) return 0;
    auto held = [this](const KeyCode (&keys)[2]) { return GetKey(keys[0]) || GetKey(keys[1]); };
    // Either key of a side counts once and opposite sides cancel, so the result is -1, 0 or 1.
    return float(held(kAxes[axis].positive)) - float(held(kAxes[axis].negative));
}

float Input::GetAxis(std::string_view name) const {
    int axis = AxisIndex(name);
    return axis < 0 ? 0 : axes_[axis];
}

int Input::touchCount() const {
    if (multiTouchEnabled_) return touchCount_;
    // With multi-touch off, fingers left on the screen after the primary one is gone do not count;
    // the next new touch becomes primary.
    return PrimaryTouch() ? 1 : 0;
}

const Touch& Input::GetTouch(int index) const {
    if (!multiTouchEnabled_) {
        const Touch* primary = PrimaryTouch();
        return index == 0 && primary ? *primary : kNoTouch;
    }
    return index >= 0 && index < touchCount_ ? touches_[index] : kNoTouch;
}

bool Input::GetMouseButton(int button) const {
    const Touch* primary = button == 0 ? PrimaryTouch() : nullptr;
    // False in the frame the touch ends; GetMouseButtonUp is true in that frame instead.
    return primary && !HasEnded(*primary);
}

bool Input::GetMouseButtonDown(int button) const {
    const Touch* primary = button == 0 ? PrimaryTouch() : nullptr;
    return primary && primary->phase == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button) const {
    const Touch* primary = button == 0 ? PrimaryTouch() : nullptr;
    return primary && HasEnded(*primary);
}

std::span<const AppEvent> Input::PopFocusEvents() {
    // Copied out so that the returned span stays intact while later frames fill appEvents_ again.
    poppedAppEvents_ = appEvents_;
    int count = appEventCount_;
    appEventCount_ = 0;
    return {poppedAppEvents_.data(), size_t(count)};
}

// A full queue drops the newest event: a backend flooding one frame loses its tail.
void Input::Queue(const Event& event) {
    if (queued_ < kMaxQueuedEvents) queue_[queued_++] = event;
}

// Touches that ended last frame go; the rest hold still until an event moves them.
void Input::AgeTouches() {
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        Touch& t = touches_[i];
        if (HasEnded(t)) {
            // The primary is given up one frame after it ended, so that GetMouseButtonUp could
            // still see it. Another touch can become primary from here on.
            if (hasPrimary_ && t.fingerId == primaryId_) hasPrimary_ = false;
            continue;
        }
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        touches_[kept++] = t;
    }
    touchCount_ = kept;
}

// Returns whether the event is used up; false keeps it queued for the next frame. An event that is
// ignored or dropped also counts as used up.
bool Input::Apply(const Event& event) {
    switch (event.kind) {
        case EventKind::Key:
            return ApplyKey(event);
        case EventKind::Pointer:
            return ApplyPointer(event);
        case EventKind::Acceleration:
            acceleration_ = event.value;
            return true;
        case EventKind::App:
            if (appEventCount_ < kMaxAppEvents) appEvents_[appEventCount_++] = event.app;
            return true;
    }
    return true;
}

bool Input::ApplyKey(const Event& event) {
    int k = Index(event.key);
    // Index maps codes past the table to slot 0, which is never set, so such keys always read as
    // not held.
    if (k == 0) return true;
    // Must come before the repeat test. For press, release, press in one frame, the second press
    // would otherwise pass for a repeat and be lost, and the waiting release would leave the key
    // up.
    if (keyChanged_[k]) return false;
    if (keyHeld_[k] == event.down) return true;  // repeats and stray releases
    keyHeld_[k] = event.down;
    (event.down ? keyDown_ : keyUp_)[k] = true;
    keyChanged_[k] = true;
    return true;
}

bool Input::ApplyPointer(const Event& event) {
    // A pointer that began or ended this frame waits. A finger lifted and put down again therefore
    // shows Ended first, and AgeTouches removes the old touch before the new Down applies.
    if (IsBlocked(event.pointerId)) return false;
    const Vector2 position(event.value.x, event.value.y);
    Touch* touch = FindTouch(event.pointerId);
    const bool primary = touch && hasPrimary_ && touch->fingerId == primaryId_;

    if (!touch) {
        // Without a touch only a Down matters. A finger beyond kMaxTouches is ignored, and so are
        // its later moves and its release.
        if (event.action != PointerAction::Down || touchCount_ == kMaxTouches) return true;
        touches_[touchCount_++] = {event.pointerId, position, {}, TouchPhase::Began};
        if (!hasPrimary_) {
            hasPrimary_ = true;
            primaryId_ = event.pointerId;
            mousePosition_ = position;
        }
        Block(event.pointerId);
        return true;
    }

    // Adds up over the frame: moves from x 0 to 3 and then to 5 give a delta of 5. Both this and
    // the phase test need the old position, so it is overwritten last.
    touch->deltaPosition += position - touch->position;
    if (touch->position != position && touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
    touch->position = position;
    if (event.action == PointerAction::Up || event.action == PointerAction::Cancel) {
        touch->phase = event.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        // The ended touch stays in the list with its final position until the next BeginFrame.
        Block(event.pointerId);
    }
    if (primary) mousePosition_ = position;
    return true;
}

void Input::UpdateAxes(float dt) {
    for (int i = 0; i < kAxisCount; ++i) {
        float raw = GetAxisRaw(kAxes[i].name);
        float& value = axes_[i];
        if (raw == 0) {
            value = MoveTowards(value, 0, kAxisGravity * dt);
            continue;
        }
        // With value 0.8, raw -1 and dt 0.1, the value drops to 0 here and the next line makes it
        // -0.3.
        if (value * raw < 0) value = 0;  // reversing starts from rest
        value = MoveTowards(value, raw, kAxisSensitivity * dt);
    }
}

Touch* Input::FindTouch(int id) {
    for (int i = 0; i < touchCount_; ++i) {
        if (touches_[i].fingerId == id) return &touches_[i];
    }
    return nullptr;
}

const Touch* Input::PrimaryTouch() const {
    if (!hasPrimary_) return nullptr;
    // Searched by id because AgeTouches shifts the entries, so a stored index would go stale.
    for (int i = 0; i < touchCount_; ++i) {
        if (touches_[i].fingerId == primaryId_) return &touches_[i];
    }
    return nullptr;
}

bool Input::IsBlocked(int pointerId) const {
    for (int i = 0; i < blockedCount_; ++i) {
        if (blockedIds_[i] == pointerId) return true;
    }
    return false;
}

void Input::Block(int pointerId) {
    // Each applied event blocks at most one id and a frame applies at most kMaxQueuedEvents, so
    // the list has room for all.
    if (blockedCount_ < kMaxQueuedEvents) blockedIds_[blockedCount_++] = pointerId;
}

}  // namespace engine
