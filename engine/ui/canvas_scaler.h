#pragma once
#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How ScaleWithScreenSize meets a screen whose shape differs from the reference:
// MatchWidthOrHeight blends by matchWidthOrHeight; Expand takes the smaller of the two
// ratios, so the whole reference rectangle always fits on the canvas.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

// Sits beside a root Canvas and decides its scale factor from the screen size.
class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 follows the width, 1 the height, in between a blend in log space.
    float matchWidthOrHeight = 0;
    // Factor of ConstantPixelSize.
    float scaleFactor = 1;

    float ScaleFactorFor(Vector2 screenSize) const;
};

}  // namespace engine
