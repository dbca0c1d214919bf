#pragma once

namespace engine {

// Shapes of a tween's progress over time.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    OutBounce,
    OutElastic,
};

// Eased progress for linear progress `t`: exactly 0 at or below 0 and exactly 1 at or above 1,
// so tweens land on their end values; in between Back and Elastic may overshoot.
float EaseValue(Ease ease, float t);

}  // namespace engine
