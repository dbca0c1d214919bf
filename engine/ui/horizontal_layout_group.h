/*
 * Sets LayoutGroup to stack left to right; the stacking is inherited.
 */
#pragma once
#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
