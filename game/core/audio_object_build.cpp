// The landing music's scene data: "Audios" with its looping source "LandingBG".
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "game/core/audio_object.h"
#include "game/core/sound_manager.h"

namespace game {

// The root comes first because its transform is the parent of "LandingBG". AudioObject is added
// last, when the child and its source are already set up.
engine::SceneObject& BuildAudioObject(const SoundManager* hub) {
    engine::SceneObject& audios = engine::SceneObject::Create("Audios");
    engine::SceneObject& landing = engine::SceneObject::Create("LandingBG", &audios.transform());
    engine::AudioSource& source = landing.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    // Without a hub, a mixer or a group matching "Music", the source keeps its default output; of
    // several matches the first is used.
    if (hub && hub->bgAudioMixer) {
        auto music = hub->bgAudioMixer->FindMatchingGroups("Music");
        if (!music.empty()) source.outputAudioMixerGroup = music.front();
    }
    audios.AddComponent<AudioObject>();
    return audios;
}

}  // namespace game
