#pragma once
#include "engine/core/component.h"
#include <vector>

#include "engine/math/curve.h"

namespace game {

// A black full-screen fade that the intro fly-through restarts at every new point; it ends
// itself 2 s into the race.
class CameraFadeScript : public engine::Component {
public:
    engine::AnimationCurve FadeCurve{std::vector<engine::Keyframe>{{0, 1, 0, 0}, {0.6f, 0.7f, -1.8f, -1.2f}, {1, 0, 0, 0}}};
    float alpha = 1;
    bool done = false;
    float time = 0;

    void LateUpdate() override;
    void OnDestroy() override;
    void Reset() { RedoFade(); }
    void RedoFade();
};

}  // namespace game
