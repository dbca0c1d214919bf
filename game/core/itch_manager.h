#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

// Moves from the first scene to the landing screen one frame after start.
class ItchManager : public engine::Component {
public:
    static inline engine::Ref<ItchManager> instance;
    void Awake() override;
    void Start() override;
    engine::Routine ReloadScene();
    bool CheckPlayerDevice() const { return false; }
    bool CheckDevice() const { return false; }
};

}  // namespace game
