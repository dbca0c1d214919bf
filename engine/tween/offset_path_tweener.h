#pragma once
#include <functional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/tween/tweener.h"

namespace engine {

// Moves a value through offsets from where it started (a shake or a punch) and lands back on
// the start value exactly. Linear by default: the path already has its rhythm.
class OffsetPathTweener final : public Tweener {
public:
    OffsetPathTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                      std::vector<Vector3> path, float duration, bool snapping)
        : Tweener(duration, Ease::Linear),
          get_(std::move(getter)),
          set_(std::move(setter)),
          path_(std::move(path)),
          snapping_(snapping) {}

private:
    void Startup() override { base_ = get_(); }
    void Render(float eased, int increments) override;

    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    std::vector<Vector3> path_;
    bool snapping_;
    Vector3 base_;
};

}  // namespace engine
