#pragma once
#include "engine/core/component.h"

namespace engine {

// Clips the children of its object to its rectangle, for drawing and for pointer events.
// The clip is the rectangle's screen-space bounds.
class Mask : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Mask;
    using KindOwner = Mask;
    Mask() { AddKind(kKind); }
    ~Mask() override { DropKind(kKind); }

    // Whether the object's own graphic is drawn (it catches pointers either way).
    bool showMaskGraphic = true;
};

}  // namespace engine
