// The road's scene data: the location its scene stands for and the ambient loops.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "game/core/sound_manager.h"
#include "game/world/road_manager.h"

namespace game {

// The host must already carry a RoadManager. Awake reads sceneLocation as its fallback, and the
// clips are read when sets are created, so both must be filled in before then.
void BuildRoadManager(engine::SceneObject& host, int location) {
    RoadManager& road = *host.GetComponent<RoadManager>();
    road.sceneLocation = location;
    road.ambientSound_Beach = engine::Resources::Load<engine::AudioClip>("Sounds/Ambient/Beach_Loop");
    road.ambientSound_BirdsGreen = engine::Resources::Load<engine::AudioClip>("Sounds/Ambient/BirdsGreen_Loop");
    road.ambientSound_Night = engine::Resources::Load<engine::AudioClip>("Sounds/Ambient/Night_Loop");
    // Without a hub, mixer or matching group the field stays null, and the ambient sources are
    // given that null group.
    if (SoundManager* hub = SoundManager::instance.get(); hub && hub->sfxAudioMixer) {
        auto groups = hub->sfxAudioMixer->FindMatchingGroups("SFX");
        if (!groups.empty()) road.ambientSoundMixerGroup = groups.front();
    }
}

}  // namespace game
