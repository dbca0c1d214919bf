#pragma once
#include <functional>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tweener.h"

namespace engine {

// Tweens a value read and written through functions: float, Vector2, Vector3 or Color.
template <class T>
class ValueTweener final : public Tweener {
public:
    ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : Tweener(duration), get_(std::move(getter)), set_(std::move(setter)), value_(end) {}

private:
    void Startup() override;
    void Render(float eased, int increments) override;

    std::function<T()> get_;
    std::function<void(T)> set_;
    T value_;  // the end value as given (an offset when relative, the start when from)
    T start_{}, end_{};
};

extern template class ValueTweener<float>;
extern template class ValueTweener<Vector2>;
extern template class ValueTweener<Vector3>;
extern template class ValueTweener<Color>;

}  // namespace engine
