/*
 * Reads the current rotation once at startup, stores a start and a change in Euler angles, and
 * renders by adding a fraction of the change.
 */
#include "engine/tween/euler_tweener.h"

#include "engine/math/mathf.h"

namespace engine {

namespace {
Vector3 ShortestTurn(Vector3 from, Vector3 to) {
    return {Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y), Mathf::DeltaAngle(from.z, to.z)};
}
}  // namespace

void EulerTweener::Startup() {
    const Vector3 current = get_().EulerAngles();
    const Vector3 given = relative ? current + value_ : value_;
    const Vector3 start = from ? given : current;
    const Vector3 end = from ? current : given;
    start_ = start;
    // From 350 to an absolute 10 the change is 20, not -340. A relative 360 must skip the short
    // way, which would make it 0.
    change_ = relative ? end - start : ShortestTurn(start, end);
    // A `from` tween jumps to its given rotation at once.
    if (from) set_(Quaternion::Euler(start_));
}

void EulerTweener::Render(float eased, int increments) {
    set_(Quaternion::Euler(start_ + change_ * (float(increments) + eased)));
}

}  // namespace engine
