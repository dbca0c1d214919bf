#pragma once
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/ui_draw_item.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of what a canvas draws. Needs a RectTransform on its object.
class Graphic : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Graphic;
    using KindOwner = Graphic;
    Graphic() { AddKind(kKind); }
    ~Graphic() override { DropKind(kKind); }

    Color color = Color::White();
    // Catches pointer events (and so blocks what lies under it), whatever its alpha.
    bool raycastTarget = true;
    // Multiplies the colour when drawn; set by a Selectable's colour transition.
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    // Nearest canvas at or above this graphic, or null.
    Canvas* canvas() const;

    // Fills the fields of a draw item that belong to this kind of graphic.
    virtual void Describe(UIDrawItem& item) const = 0;
};

}  // namespace engine
