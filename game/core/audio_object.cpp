#include "game/core/audio_object.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"

namespace game {

void AudioObject::Awake() { engine::ClaimSingleton(instance, this); }

void AudioObject::Start() {
    if (!landingBgClip) landingBgClip = engine::Resources::Load<engine::AudioClip>("Sounds/BGM/Landing_Slide");
    engine::SceneObject* holder = engine::SceneObject::Find("Audios/LandingBG");
    landingBGMusic = holder ? holder->GetComponent<engine::AudioSource>() : nullptr;
    if (!landingBGMusic) return;
    landingBGMusic->clip = landingBgClip;
    landingBGMusic->Play();
}

void AudioObject::OnDestroy() {
    landingBGMusic = nullptr;
    landingBgClip.reset();
    if (instance.get() == this) instance.Reset();
}

}  // namespace game
