#pragma once
#include <functional>

#include "engine/math/quaternion.h"
#include "engine/tween/tweener.h"

namespace engine {

// Turns a rotation to Euler angles in degrees. To absolute angles each axis takes the short
// way round; relative angles turn by exactly that much, so (0, 0, 360) is one full turn.
class EulerTweener final : public Tweener {
public:
    EulerTweener(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 endEuler,
                 float duration)
        : Tweener(duration), get_(std::move(getter)), set_(std::move(setter)), value_(endEuler) {}

private:
    void Startup() override;
    void Render(float eased, int increments) override;

    std::function<Quaternion()> get_;
    std::function<void(Quaternion)> set_;
    Vector3 value_;
    Vector3 start_, change_;
};

}  // namespace engine
