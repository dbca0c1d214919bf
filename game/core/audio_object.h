#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

// Keeps the landing music playing across scenes; races fade it out and the landing screen
// and garage fade it back in through `landingBGMusic`.
class AudioObject : public engine::Component {
public:
    static inline engine::Ref<AudioObject> instance;
    engine::Ref<engine::AudioSource> landingBGMusic;
    std::shared_ptr<engine::AudioClip> landingBgClip;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

class SoundManager;

// "Audios" with its child "LandingBG", routed to the hub's music bus when there is a hub.
engine::SceneObject& BuildAudioObject(const SoundManager* hub);

}  // namespace game
