#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/curve.h"

namespace engine { class AudioSource; }

namespace game {

// The electric drive sound of cars 12 and 14: three looping layers whose volume and pitch
// follow the car's speed, easing off while car 14 rolls without throttle or booster.
class MetalXAudioController : public engine::Component {
public:
    struct Layer {
        engine::Ref<engine::AudioSource> source;
        engine::AnimationCurve volume, pitch;
    };
    std::array<Layer, 3> layers;
    float currentDeccelerationPercent = 0;
    float clipsValue = 0;

    void Update() override;
    void OnDestroy() override;
};

// The template "Sounds/MetalXSound/MetalX_Sound".
void RegisterMetalXSoundTemplate();

}  // namespace game
