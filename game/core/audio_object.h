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

// The landing screen's and garage's per-frame hand-back after a race: the landing music fades in
// while the race music fades out, and the race music stops once it is quiet. `raceMusicFading`
// carries the state between frames.
void HandBackLandingMusic(bool& raceMusicFading);

// "Audios" with its child "LandingBG", routed to the hub's music bus when there is a hub.
engine::SceneObject& BuildAudioObject(const SoundManager* hub);

}  // namespace game
