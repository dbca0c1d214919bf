/*
 * Routes typed text to the focused input field and touches to the UI objects under them. Process
 * first delivers the queued text, then builds the render list once and goes through the touches. A
 * finger claims a PointerState when it begins, and Press, Move and Release carry the same event
 * data until End frees the slot. Those steps raycast against the list as it stands, so they depend
 * on Process having built it.
 */
#include "engine/ui/event_system.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_render_list.h"

namespace engine {

namespace {

// Markers in the typed-text queue; real text never holds control characters.
constexpr char kBackspace = '\b';
constexpr char kSubmit = '\n';

}  // namespace

EventSystem& EventSystem::Get() { return Runtime::Current().Get<EventSystem>(); }


Selectable* EventSystem::selected() const { return selected_.get(); }

// The new selection is stored before either callback, so OnDeselect already sees it and may select
// something else; OnSelect is then skipped here. Null clears the selection.
void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* old = selected_.get();
    if (old == selectable) return;
    Ref<Selectable> next(selectable);
    selected_ = next;
    if (old) {
        std::shared_ptr<Component> keep = old->SharedFromThis();  // its listeners may swap the scene
        old->OnDeselect();
    }
    // The deselect may have moved the selection on, or destroyed the next control.
    if (Selectable* s = next.get(); s && selected_.get() == s) s->OnSelect();
}

InputField* EventSystem::focusedInputField() const {
    auto* field = dynamic_cast<InputField*>(selected_.get());
    return field && field->isFocused() ? field : nullptr;
}

// Bytes of multi-byte UTF-8 characters are 0x80 or higher and pass. The cast matters because a
// signed char would make them negative and drop them. With control bytes filtered out, a marker in
// the queue can come only from the two functions below.
void EventSystem::InjectText(std::string_view utf8) {
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) pendingText_.push_back(c);
}

void EventSystem::InjectBackspace() { pendingText_.push_back(kBackspace); }

void EventSystem::InjectSubmit() { pendingText_.push_back(kSubmit); }

// Replays the queue in the order it was filled: "ab", backspace, "c", submit types ab, deletes
// once, types c and submits. Text that finds no focused field is dropped.
void EventSystem::DeliverText() {
    if (pendingText_.empty()) return;
    deliveringText_.clear();
    // Swapping leaves the pending queue empty, so text injected by a listener during delivery
    // waits for the next call instead of changing the string being read.
    deliveringText_.swap(pendingText_);
    std::string_view text = deliveringText_;
    while (!text.empty()) {
        size_t marker = text.find_first_of("\b\n");
        std::string_view typed = text.substr(0, marker);
        InputField* field = focusedInputField();
        if (field && !typed.empty()) field->Type(typed);
        if (marker == std::string_view::npos) break;
        // Typing may have moved the focus, so the field is looked up again before the marker is
        // applied.
        field = focusedInputField();
        if (field && text[marker] == kBackspace) field->Backspace();
        if (field && text[marker] == kSubmit) field->Submit();
        text.remove_prefix(marker + 1);
    }
}

SceneObject* EventSystem::Raycast(Vector2 screenPoint) {
    UIRenderList::Get().Build();
    return RaycastBuilt(screenPoint);
}

SceneObject* EventSystem::RaycastBuilt(Vector2 screenPoint) const {
    const UIRenderList& list = UIRenderList::Get();
    const auto& targets = list.raycastTargets();
    // Goes from the last target to the first, so later ones win. A hit with no live graphic is
    // passed over and the search goes on to those before it.
    for (size_t i = targets.size(); i-- > 0;) {
        if (!HitTest(targets[i], screenPoint)) continue;
        if (Graphic* g = list.LiveTarget(i)) return &g->gameObject();
    }
    return nullptr;
}

// Answers from the pointer's last raycast and does no new one; a pointer that is not active gives
// false.
bool EventSystem::IsPointerOverUI(int pointerId) const {
    for (const PointerState& p : pointers_)
        if (p.active && p.data.pointerId == pointerId) return bool(p.data.pointerCurrentRaycast);
    return false;
}

EventSystem::PointerState* EventSystem::Find(int pointerId) {
    for (PointerState& p : pointers_)
        if (p.active && p.data.pointerId == pointerId) return &p;
    return nullptr;
}

// Wipes the slot so nothing of the previous finger remains. With all slots taken it returns null,
// and Process then ignores that finger's later phases because Find does not know it.
EventSystem::PointerState* EventSystem::Claim(int pointerId) {
    for (PointerState& p : pointers_) {
        if (p.active) continue;
        p = PointerState{};
        p.active = true;
        p.data.pointerId = pointerId;
        return &p;
    }
    return nullptr;
}

void EventSystem::Process() {
    DeliverText();
    const Input& input = Input::Get();
    const int count = input.touchCount();
    bool anyActive = false;
    for (PointerState& p : pointers_) {
        p.seen = false;
        anyActive = anyActive || p.active;
    }
    // Active pointers keep the pass going even without touches, since the loop at the end has to
    // cancel them.
    if (count == 0 && !anyActive) return;  // nothing to route: spare the raycast list
    UIRenderList::Get().Build();
    for (int i = 0; i < count; ++i) {
        const Touch& touch = input.GetTouch(i);
        PointerState* state = Find(touch.fingerId);
        if (touch.phase == TouchPhase::Began) {
            if (state) End(*state, touch.position, true);  // its end was never seen
            state = Claim(touch.fingerId);
            if (!state) continue;
            state->seen = true;
            Press(state->data, touch.position);
            continue;
        }
        if (!state) continue;
        state->seen = true;
        switch (touch.phase) {
            case TouchPhase::Moved:
            case TouchPhase::Stationary: Move(state->data, touch.position); break;
            case TouchPhase::Ended: End(*state, touch.position, false); break;
            case TouchPhase::Canceled: End(*state, touch.position, true); break;
            case TouchPhase::Began: break;
        }
    }
    // A pointer that vanished (multi-touch switched off, say) is cancelled.
    for (PointerState& p : pointers_)
        if (p.active && !p.seen) End(p, p.data.position, true);
}

// The slot stays active while the handlers run, and is free for another finger only afterwards.
void EventSystem::End(PointerState& state, Vector2 position, bool cancelled) {
    Release(state.data, position, cancelled);
    state.active = false;
}

// A press that resolves to the selected control's own object keeps the selection; one that
// resolves elsewhere clears it.
void EventSystem::DeselectUnless(SceneObject* pressed) {
    Selectable* current = selected_.get();
    if (current && FindEventHandler<Selectable>(pressed) != &current->gameObject()) SetSelected(nullptr);
}

// The old selection is dropped before the pointer-down handlers run, so a control they select
// stays selected.
void EventSystem::Press(PointerEventData& data, Vector2 position) {
    data.position = position;
    data.pressPosition = position;
    data.delta = Vector2::Zero();
    data.dragging = false;
    data.eligibleForClick = true;
    SceneObject* hit = RaycastBuilt(position);
    data.pointerCurrentRaycast = hit;
    DeselectUnless(hit);

    SceneObject* pressed = FindEventHandler<IPointerDownHandler>(hit);
    ExecuteEvent<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not presses is still remembered, as Release clicks only
    // what was pressed.
    if (!pressed) pressed = FindEventHandler<IPointerClickHandler>(hit);
    data.pointerPress = pressed;
    data.pointerDrag = FindEventHandler<IDragHandler>(hit);
}

void EventSystem::Move(PointerEventData& data, Vector2 position) {
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = RaycastBuilt(position);
    SceneObject* drag = data.pointerDrag.get();
    if (!drag || data.delta == Vector2::Zero()) return;
    if (!data.dragging) {
        const float threshold = pixelDragThreshold;
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) from the
        // press point gives 100 against 100 and starts the drag.
        if ((position - data.pressPosition).SqrMagnitude() < threshold * threshold) return;
        data.dragging = true;
        data.eligibleForClick = false;
        ExecuteEvent<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        SceneObject* pressed = data.pointerPress.get();
        // When another object takes the drag, the pressed one gets its pointer-up now. Clearing
        // pointerPress keeps Release from sending it a second one.
        if (pressed && pressed != drag) {
            ExecuteEvent<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress = nullptr;
        }
    }
    ExecuteEvent<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Handlers hear pointer-up, then click, then end of drag. Cancelling withholds only the click, so
// pressed and dragged objects still learn that the pointer has gone.
void EventSystem::Release(PointerEventData& data, Vector2 position, bool cancelled) {
    // The last stretch of movement still drags, so a drag ends where the pointer left.
    if (position != data.position) Move(data, position);
    SceneObject* pressed = data.pointerPress.get();
    ExecuteEvent<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    SceneObject* clickHandler = FindEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.get());
    // A click needs the pointer to end over the object it pressed, with no drag begun on the way,
    // not even by the final Move above.
    if (!cancelled && pressed && pressed == clickHandler && data.eligibleForClick)
        ExecuteEvent<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging)
        ExecuteEvent<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.pointerCurrentRaycast = nullptr;
    data.dragging = false;
}

}  // namespace engine
