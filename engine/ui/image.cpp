/*
 * Hands an image's settings to a draw item as values, beside a pointer to the image.
 */
#include "engine/ui/image.h"

#include "engine/math/mathf.h"

namespace engine {

// 1.5 is kept as 1.
void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

ImageLook Image::Look() const {
    return {sprite,     type,       preserveAspect, fillCenter,  pixelsPerUnitMultiplier,
            fillMethod, fillOrigin, fillClockwise,  fillAmount_};
}

void Image::Describe(UIDrawItem& item) const {
    item.image = this;
    item.look = Look();
}

}  // namespace engine
