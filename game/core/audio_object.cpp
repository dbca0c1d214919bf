/*
 * Starts the landing music on a source found in the scene and swaps it back in after a race. Start
 * fills landingBGMusic, which HandBackLandingMusic reads through the singleton on each call;
 * without an instance or a source it leaves the landing side alone.
 */
#include "game/core/audio_object.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "engine/tween/audio_tweens.h"
#include "game/core/music_clip_paths.h"
#include "game/core/sound_manager.h"

namespace game {

void AudioObject::Awake() { engine::ClaimSingleton(instance, this); }

void AudioObject::Start() {
    if (!landingBgClip) landingBgClip = engine::Resources::Load<engine::AudioClip>(kLandingMusicPath);
    engine::SceneObject* holder = engine::SceneObject::Find("Audios/LandingBG");
    landingBGMusic = holder ? holder->GetComponent<engine::AudioSource>() : nullptr;
    if (!landingBGMusic) return;
    landingBGMusic->clip = landingBgClip;
    landingBGMusic->Play();
}

void AudioObject::OnDestroy() {
    landingBGMusic = nullptr;
    landingBgClip.reset();
    // Only the object that holds the singleton clears it, so destroying a duplicate leaves the
    // real one in place.
    if (instance.get() == this) instance.Reset();
}

void HandBackLandingMusic(bool& raceMusicFading) {
    SoundManager* hub = SoundManager::instance.get();
    engine::AudioSource* race = hub ? hub->musicSource.get() : nullptr;
    engine::AudioSource* landing = AudioObject::instance ? AudioObject::instance->landingBGMusic.get() : nullptr;
    // A disabled landing source is the sign that a swap is due. Enabling it below makes this
    // branch run once, not on every frame.
    if (landing && !landing->enabled()) {
        engine::Tweens::Volume(*landing, 1, 1);
        raceMusicFading = true;
        landing->SetEnabled(true);
        if (race) engine::Tweens::Volume(*race, 0, 1);
    }
    // Stops at 0.2 without waiting for silence, and clearing the flag keeps later frames from
    // stopping the source again.
    if (raceMusicFading && race && race->volume <= 0.2f) {
        race->Stop();
        race->clip.reset();
        raceMusicFading = false;
    }
}

}  // namespace game
