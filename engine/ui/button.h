#pragma once
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// Runs its listeners when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
