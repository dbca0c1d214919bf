#pragma once
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

// Keyframed curve evaluated with cubic Hermite segments; clamps outside its keys.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
