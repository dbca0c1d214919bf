#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

}  // namespace engine
