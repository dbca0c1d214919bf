#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class RectTransform;
}

namespace game {

// On the layout editor's container "Canvas/Customisation_Canvas/ParentOfCusCanvas": saves the
// order in which its holders are drawn, and a second after the race scene starts puts them
// back in the saved order.
class SortingControlCustomisation : public engine::Component {
public:
    static constexpr const char* kContainerPath = "Canvas/Customisation_Canvas/ParentOfCusCanvas";
    std::array<engine::Ref<engine::RectTransform>, 15> orderSlot_Transform;
    int indexIncrement = 0;

    void Start() override;
    void OnDestroy() override;
    void SaveAndExit();
    void ForEachLoopForCanvasButtonLayers();
    engine::Routine TopLayerAssign();
};

}  // namespace game

namespace game {
// The order keeper on the editor's container and a drag handler on every drive control.
void BuildLayoutEditor();
}  // namespace game
