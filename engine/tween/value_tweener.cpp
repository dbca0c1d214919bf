/*
 * Fixes a tween's two ends when it starts, then writes the blend between them.
 */
#include "engine/tween/value_tweener.h"

namespace engine {

namespace {
// Exactly `a` at 0 and exactly `b` at 1.
template <class T>
T Mix(T a, T b, float t) {
    return a * (1 - t) + b * t;
}
}  // namespace

// A from tween writes its start at once: relative 3 on a current 10 runs from 13 back to 10.
template <class T>
void ValueTweener<T>::Startup() {
    const T current = get_();
    const T given = relative ? current + value_ : value_;
    if (from) {
        start_ = given;
        end_ = current;
        set_(start_);
    } else {
        start_ = current;
        end_ = given;
    }
}

// Each increment shifts both ends by the whole span: 2 to 5 with one increment runs from 5 to 8.
template <class T>
void ValueTweener<T>::Render(float eased, int increments) {
    if (increments == 0) {
        set_(Mix(start_, end_, eased));
        return;
    }
    const T offset = (end_ - start_) * float(increments);
    set_(Mix(start_ + offset, end_ + offset, eased));
}

template class ValueTweener<float>;
template class ValueTweener<Vector2>;
template class ValueTweener<Vector3>;
template class ValueTweener<Color>;

}  // namespace engine
