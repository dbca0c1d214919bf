#pragma once
#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

// Pointer events of an object handed to listeners, for objects wired up without a handler
// component of their own. It handles every kind of event, so it also takes drags that would
// otherwise reach a parent (a scroll view, say) and a drag beyond the threshold cancels its
// click.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    UIEvent<PointerEventData&> onPointerDown;
    UIEvent<PointerEventData&> onPointerUp;
    UIEvent<PointerEventData&> onPointerClick;
    UIEvent<PointerEventData&> onBeginDrag;
    UIEvent<PointerEventData&> onDrag;
    UIEvent<PointerEventData&> onEndDrag;

    void OnPointerDown(PointerEventData& data) override { onPointerDown.Invoke(data); }
    void OnPointerUp(PointerEventData& data) override { onPointerUp.Invoke(data); }
    void OnPointerClick(PointerEventData& data) override { onPointerClick.Invoke(data); }
    void OnBeginDrag(PointerEventData& data) override { onBeginDrag.Invoke(data); }
    void OnDrag(PointerEventData& data) override { onDrag.Invoke(data); }
    void OnEndDrag(PointerEventData& data) override { onEndDrag.Invoke(data); }
};

}  // namespace engine
