#pragma once
#include "engine/core/component.h"

namespace game {

// Remote configuration: advert pacing and feature switches from the game server.
class RemoteConfig : public engine::Component {
public:
    static inline engine::Ref<RemoteConfig> instance;
    void Awake() override;
};

}  // namespace game
