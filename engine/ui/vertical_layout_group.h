/*
 * A LayoutGroup that passes true to its base and adds nothing.
 */
#pragma once
#include "engine/ui/layout_group.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
