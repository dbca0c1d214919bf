/*
 * Turns the screen size into the scale factor by which Canvas::FitToScreen divides the screen.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float byWidth = screenSize.x / referenceResolution.x;
    const float byHeight = screenSize.y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    // Blending logarithms gives a geometric mean: ratios 4 and 1 at a match of 0.5 yield 2, not
    // 2.5.
    const float logWidth = std::log2(byWidth);
    const float logHeight = std::log2(byHeight);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

}  // namespace engine
