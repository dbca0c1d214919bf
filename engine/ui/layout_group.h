#pragma once
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Stacks the active children of its RectTransform in sibling order, top to bottom or left to
// right, inside the padding. The canvases run every enabled group once a frame after
// LateUpdate; ApplyLayout runs one now. Children are anchored to the group's top-left corner.
class LayoutGroup : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::LayoutGroup;
    using KindOwner = LayoutGroup;

    RectOffset padding;
    float spacing = 0;
    // Where the stack sits in the padded area, and where each child sits across it.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // When on, the group sets the children's size on that axis: across the stack they fill
    // the padded area, along it they share it equally (less the spacing). When off they keep
    // their own size.
    bool childControlWidth = false;
    bool childControlHeight = false;

    void ApplyLayout();
    // The canvases' pass runs the groups that are enabled and active.
    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) { AddKind(kKind); }
    ~LayoutGroup() override { DropKind(kKind); }

private:
    bool vertical_;
};

}  // namespace engine
