#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

// An alternative splash: waits, then opens the landing screen directly.
class SplashWait : public engine::Component {
public:
    float wait_time = 4;
    engine::Routine WaitForSomeTime(float waitTime);
};

}  // namespace game
