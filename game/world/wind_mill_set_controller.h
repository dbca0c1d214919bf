#pragma once
#include "engine/core/component.h"

namespace game {

// On a road set with windmills: the fans turn while any such set is within 200 of the camera.
class WindMillSetController : public engine::Component {
public:
    static constexpr float fanRotatingMinimumDistance = 200;

    void Update() override;
    void OnDisable() override;

    // Windmill sets of the running race now within range of the camera.
    static int SetsInRange() { return setsInRange_; }

private:
    void SetInRange(bool inRange);
    bool inRange_ = false;
    static inline int setsInRange_ = 0;
};

}  // namespace game
