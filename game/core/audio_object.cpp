#include "game/core/audio_object.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "game/core/sound_manager.h"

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

engine::SceneObject& BuildAudioObject(const SoundManager* hub) {
    engine::SceneObject& audios = engine::SceneObject::Create("Audios");
    engine::SceneObject& landing = engine::SceneObject::Create("LandingBG", &audios.transform());
    engine::AudioSource& source = landing.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    if (hub && hub->bgAudioMixer) {
        auto music = hub->bgAudioMixer->FindMatchingGroups("Music");
        if (!music.empty()) source.outputAudioMixerGroup = music.front();
    }
    audios.AddComponent<AudioObject>();
    return audios;
}

}  // namespace game
