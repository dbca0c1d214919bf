#pragma once
#include "engine/core/component.h"

namespace game {

// The advert flow's persistent component. No advert network exists in this build.
class AdsManager : public engine::Component {
public:
    static inline engine::Ref<AdsManager> instance;
    void Awake() override;
};

}  // namespace game
