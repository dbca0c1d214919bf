/*
 * Interpolates between neighbouring path points and adds the offset to the value read at startup.
 */
#include "engine/tween/offset_path_tweener.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace engine {

void OffsetPathTweener::Render(float eased, int) {
    if (path_.size() < 2) {
        set_(base_);
        return;
    }
    const int last = int(path_.size()) - 1;
    const float at = std::clamp(eased, 0.0f, 1.0f) * float(last);
    // Capped so that `i + 1` stays in the path: with 5 points, eased 1 gives i = 3 and t = 1.
    const int i = std::min(int(at), last - 1);
    const float t = at - float(i);
    Vector3 offset = path_[i] * (1 - t) + path_[i + 1] * t;
    // Only the offset is rounded, so a fractional start value is kept.
    if (snapping_) offset = {Mathf::Round(offset.x), Mathf::Round(offset.y), Mathf::Round(offset.z)};
    set_(base_ + offset);
}

}  // namespace engine
