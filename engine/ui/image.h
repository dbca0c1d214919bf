#pragma once
#include <memory>

#include "engine/ui/graphic.h"

namespace engine {

class Sprite;

// A sprite (or a plain rectangle without one) over the RectTransform. Simple stretches it;
// Sliced keeps the sprite's border (its corners and edges) at their size and stretches the
// rest; Tiled keeps the border the same way and repeats the middle at its size; Filled shows
// part of it.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    // Sliced and tiled: whether the middle is drawn at all (a frame without its inside).
    bool fillCenter = true;
    // Sliced and tiled: sprite pixels per canvas unit, on top of the sprite's pixelsPerUnit
    // against the reference 100; 2 draws the border and tiles at half size.
    float pixelsPerUnitMultiplier = 1;

    // Filled images show only part of the rectangle.
    FillMethod fillMethod = FillMethod::Radial360;
    // Edge or corner the fill grows from. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
    // 1 top. Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180 and
    // Radial360: 0 bottom, then 1, 2, 3 going round (Radial180: left, top, right; Radial360:
    // right, top, left).
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // The values it draws with.
    ImageLook Look() const;
    void Describe(UIDrawItem& item) const override;

private:
    float fillAmount_ = 1;
};

}  // namespace engine
