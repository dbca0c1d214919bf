/*
 * Looks up a graphic's rectangle and canvas when asked; neither is stored in the graphic.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetRectTransform(gameObject()); }

Canvas* Graphic::canvas() const { return FindCanvasAbove(transform()); }

}  // namespace engine
