#pragma once
#include <array>

#include "engine/math/curve.h"
#include "engine/render/renderer.h"

namespace engine {

// A ribbon behind its moving object: the positions the transform passed in the last `time`
// seconds, one at least `minVertexDistance` from the one before. The points live in a fixed
// ring, so a very long trail loses its oldest points instead of allocating.
class TrailRenderer final : public Renderer {
public:
    static constexpr int MaxPoints = 256;

    struct Point {
        Vector3 position;
        float time = 0;  // scaled time it was recorded
    };

    bool emitting = true;
    float time = 5;  // seconds a point lives
    float minVertexDistance = 0.1f;
    float widthMultiplier = 1;
    float startWidth = 1;
    float endWidth = 1;
    // When it has keys, replaces the start-to-end widths; evaluated over 0 (newest) to 1 (oldest).
    AnimationCurve widthCurve;

    int positionCount() const { return count_; }
    // Oldest first.
    const Point& GetPoint(int index) const { return points_[size_t((first_ + index) % MaxPoints)]; }
    Vector3 GetPosition(int index) const { return GetPoint(index).position; }
    // Width at `t` along the trail, 0 at the newest point and 1 at the oldest.
    float WidthAt(float t) const;
    void Clear() { count_ = 0; }

    Bounds bounds() const override;

    // Drops expired points and adds the transform's position when far enough from the last
    // point; the engine calls it after LateUpdate with the current scaled time.
    void Record(float now);

    void Awake() override;
    void OnDestroy() override;

private:
    std::array<Point, MaxPoints> points_{};
    int first_ = 0;
    int count_ = 0;
};

}  // namespace engine
