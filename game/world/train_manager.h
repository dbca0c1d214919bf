#pragma once
#include "engine/core/component.h"

namespace game {

// A train shuttling across the landscape between x = -350 and 350, resting 30 s at each end.
class TrainManager : public engine::Component {
public:
    static constexpr float TRAIN_STANDBY_TIME = 30;
    bool moveTrain = true;
    float trainAcceleration = 15;
    float trainDirectionMultiplier = 1;
    float lastTrainReachedTheEnd = 0;

    void Start() override;
    void Update() override;
};

}  // namespace game
