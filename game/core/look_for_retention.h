#pragma once
#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

// Reads the first-visit time two seconds after start; nothing follows from it yet.
class LookForRetention : public engine::Component {
public:
    static inline engine::Ref<LookForRetention> instance;
    engine::DateTime firstOpenTime;
    bool firstOpenTimeRead = false;
    void Awake() override;
    void Start() override;
    engine::Routine ReadFirstOpenTime();
};

}  // namespace game
