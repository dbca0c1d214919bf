// The first scene: the components that live for the whole run, each on its own object that
// survives every scene switch, and the persistent canvas with the loading screen, the reward
// pop-ups and the toasts.
#include "engine/core/scene_object.h"
#include "game/core/audio_object.h"
#include "game/core/game_manager.h"
#include "game/core/itch_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/look_for_retention.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/preloading_canvas.h"
#include "game/core/sound_manager.h"
#include "game/core/text_writing_file.h"
#include "game/core/toast_message.h"
#include "game/core/ui_build.h"
#include "game/menus/settings.h"
#include "game/online/network_client.h"
#include "game/online/remote_config.h"
#include "game/results/ads_manager.h"
#include "game/scenes/game_scenes.h"

namespace game {

namespace {

template <class T>
T& PersistentObject(const char* name) {
    return engine::SceneObject::Create(name).AddComponent<T>();
}

engine::SceneObject& PersistentCanvas(const char* name) {
    engine::SceneObject& canvas = ui_build::MakeCanvas(name, 100);
    engine::SceneObject::DontDestroyOnLoad(&canvas);
    return canvas;
}

}  // namespace

void BuildFirstScene() {
    PersistentObject<GameManager>("GameManager");
    PersistentObject<PlayerPrefsHandler>("PlayerPrefsHandler");
    BuildNetworkClient(PersistentObject<NetworkClient>("NetworkClient"));
    SoundManager& sound = PersistentObject<SoundManager>("SoundManager");
    BuildSoundManager(sound.gameObject());
    BuildAudioObject(&sound);
    engine::SceneObject& canvas = PersistentCanvas("Preloading Canvas");
    BuildLoadScene(canvas);
    BuildRewardPopups(canvas);
    BuildToastHost(canvas);
    BuildSettingsCanvas();
    PersistentObject<ItchManager>("ItchManager");
    BuildAdsManager(canvas);
    PersistentObject<RemoteConfig>("RemoteConfig");
    PersistentObject<LookForRetention>("LookForRetention");
    PersistentObject<TextWritingFile>("TextWritingFile");
}

}  // namespace game
