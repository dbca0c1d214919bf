#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class InputField;
class Selectable;

// Per-runtime router of pointers and typed text to the UI. In the Input phase of every frame
// it reads the touches of Input (the mouse is pointer 0 there), finds the topmost
// pointer-catching graphic under each, and sends press, release, click and drag events to the
// handlers found from that graphic's object upwards. Every pointer is routed on its own.
//
// A press goes to the nearest IPointerDownHandler (else the nearest click handler, which then
// gets the release); the nearest IDragHandler takes the drag once the pointer is
// pixelDragThreshold away from where it pressed. Starting a drag cancels the click, and the
// pressed object gets its release at once when it is not the one dragged. A release over the
// pressed object's own click handler, without a drag, is a click. Release order: up, click,
// end drag.
class EventSystem {
public:
    static constexpr int kMaxPointers = 10;

    static EventSystem& Get();

    float pixelDragThreshold = 10;

    // The control with the selection focus, or null.
    Selectable* selected() const;
    void SetSelected(Selectable* selectable);
    // The focused input field, which takes typed text; the backend shows a keyboard meanwhile.
    InputField* focusedInputField() const;

    // Keyboard text for the focused input field, delivered in order at the next pointer routing.
    void InjectText(std::string_view utf8);
    void InjectBackspace();
    void InjectSubmit();

    // Object of the topmost pointer-catching graphic under the screen point, as drawn now.
    SceneObject* Raycast(Vector2 screenPoint);
    // The pointer is down over a pointer-catching graphic (as of this frame's routing).
    bool IsPointerOverUI(int pointerId) const;

    // One frame of pointer and text routing; a step of the frame.
    void Process();

private:
    struct PointerState {
        bool active = false;
        bool seen = false;
        PointerEventData data;
    };

    PointerState* Find(int pointerId);
    PointerState* Claim(int pointerId);
    SceneObject* RaycastBuilt(Vector2 screenPoint) const;
    void Press(PointerEventData& data, Vector2 position);
    void Move(PointerEventData& data, Vector2 position);
    void Release(PointerEventData& data, Vector2 position, bool cancelled);
    void End(PointerState& state, Vector2 position, bool cancelled);
    void DeselectUnless(SceneObject* pressed);
    void DeliverText();

    std::array<PointerState, kMaxPointers> pointers_{};
    Ref<Selectable> selected_;
    std::string pendingText_;
    std::string deliveringText_;
};

}  // namespace engine
