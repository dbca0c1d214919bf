/*
 * Drives three looping sound layers from the car's speed. Update eases a reduction in or out
 * depending on whether the car coasts, turns the reduced speed into a value of roughly 0 to 1 and
 * reads volume and pitch for the layers from their curves. The object itself is built from a
 * template, which has to be registered before its path is asked for.
 */
#include "game/driving/metal_x_audio_controller.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "game/core/game_manager.h"

namespace game {

namespace {

constexpr float kTopSpeed = 65;  // m/s of car 14's own law
// The largest share of speed taken away while coasting; at the rate below it is reached after
// about 3 seconds.
constexpr float kEaseLimit = 0.3f;
constexpr float kEaseRate = 0.1f;

// Holding the booster rules coasting out, and so does a platform other than the two listed.
bool Coasting(const GameManager& gm) {
    if (gm.userLastSelectedCar != 14 || gm.metalXboosterHolding) return false;
    switch (gm.platform) {
        case GameManager::Platform::Android: return !gm.accelerationButtonPressed;
        case GameManager::Platform::Computer: return engine::Input::Get().GetAxis("Vertical") == 0;
        default: return false;
    }
}

// The first value of a pair applies at curve position 0, the second at 1.
struct LayerShape {
    const char* clip;
    float volumeFrom, volumeTo, pitchFrom, pitchTo;
};

// A hum, a whine and a high whistle that take over one after another with speed.
constexpr LayerShape kLayers[3] = {
    {"Sounds/MetalXSound/Hum", 0.8f, 0.3f, 0.7f, 1.2f},
    {"Sounds/MetalXSound/Whine", 0.1f, 0.8f, 0.8f, 1.6f},
    {"Sounds/MetalXSound/Whistle", 0, 0.6f, 0.9f, 2.0f},
};

void BuildMetalXSound(engine::SceneObject& root) {
    auto& controller = root.AddComponent<MetalXAudioController>();
    for (size_t i = 0; i < 3; ++i) {
        const LayerShape& shape = kLayers[i];
        auto& source = engine::SceneObject::Create(std::string("Layer") + std::to_string(i), &root.transform())
                           .AddComponent<engine::AudioSource>();
        source.clip = engine::Resources::Load<engine::AudioClip>(shape.clip);
        source.loop = true;
        source.spatialBlend = 1;
        // Entry i fills layer i of the controller, so the table must not outgrow that array.
        controller.layers[i] = {&source, engine::AnimationCurve::Linear(0, shape.volumeFrom, 1, shape.volumeTo),
                                engine::AnimationCurve::Linear(0, shape.pitchFrom, 1, shape.pitchTo)};
    }
}

}  // namespace

void MetalXAudioController::Update() {
    const GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    const float dt = engine::Time::deltaTime();
    if (Coasting(*gm)) {
        if (currentDeccelerationPercent < kEaseLimit) currentDeccelerationPercent += kEaseRate * dt;
    } else if (currentDeccelerationPercent > 0) {
        currentDeccelerationPercent -= kEaseRate * dt;
    }
    // At 52 m/s this gives 0.8, and 0.56 once the full 0.3 is taken off, so the sound sinks before
    // the car has slowed.
    clipsValue = gm->userCarAcceleration * (1 - currentDeccelerationPercent) / kTopSpeed;
    for (Layer& layer : layers)
        if (layer.source) {
            // Volume runs along its curve more slowly than pitch: at top speed the hum has volume
            // 0.5, not 0.3, but its full pitch of 1.2.
            layer.source->volume = layer.volume.Evaluate(clipsValue * 0.6f);
            layer.source->pitch = layer.pitch.Evaluate(clipsValue);
        }
}

void MetalXAudioController::OnDestroy() {
    for (Layer& layer : layers) layer.source.Reset();
}

// Hands over the builder without calling it.
void RegisterMetalXSoundTemplate() {
    engine::Resources::Get().RegisterTemplate("Sounds/MetalXSound/MetalX_Sound",
                                              engine::Template{"MetalX_Sound", BuildMetalXSound});
}

}  // namespace game
