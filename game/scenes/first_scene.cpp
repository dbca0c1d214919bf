// The first scene: the components that live for the whole run, each on its own object that
// survives every scene switch, and the persistent canvas with the loading screen.
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/audio_object.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/itch_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/look_for_retention.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/preloading_canvas.h"
#include "game/core/sound_manager.h"
#include "game/core/text_writing_file.h"
#include "game/core/toast_message.h"
#include "game/online/network_client.h"
#include "game/online/remote_config.h"
#include "game/results/ads_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/ui_build.h"

namespace game {

namespace {

template <class T>
T& PersistentObject(const char* name) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    return o.AddComponent<T>();
}

// "Preloading Canvas" with its child "LoadScene": the loading panel, its tip and progress bar.
void BuildPreloadingCanvas() {
    using namespace ui_build;
    engine::SceneObject& canvas = MakeCanvas("Preloading Canvas", 100);
    engine::SceneObject::DontDestroyOnLoad(&canvas);
    engine::SceneObject& loadScene = MakeFullScreen("LoadScene", &canvas.transform());
    auto& controller = loadScene.AddComponent<LoadSceneController>();

    engine::SceneObject& panel = MakeFullScreen("LoadingScreen", &loadScene.transform());
    AddImage(panel, {0.05f, 0.06f, 0.09f, 1});
    engine::SceneObject& title = MakeBox("Title", &panel.transform(), {0, 200}, {1200, 160});
    AddText(title, "OVERLANE", 120);
    engine::SceneObject& tip = MakeBox("GameTips_Text", &panel.transform(), {0, -300}, {1600, 120});
    auto& tipText = AddText(tip, "", 40);
    auto& tipKey = tip.AddComponent<DynamicLocalizationKey>();
    tipKey.CharacSelectionName = &tipText;
    controller.slider = &MakeSlider("Slider", &panel.transform(), {0, -420}, {1400, 24});
    controller.gamesTips_Text = &tipText;
    controller.loadingScreen = &panel;
    panel.SetActive(false);
    BuildRewardPopups(canvas);
    BuildToastHost(canvas);
}

}  // namespace

void BuildFirstScene() {
    PersistentObject<GameManager>("GameManager");
    PersistentObject<PlayerPrefsHandler>("PlayerPrefsHandler");
    PersistentObject<NetworkClient>("NetworkClient");
    SoundManager& sound = PersistentObject<SoundManager>("SoundManager");
    BuildSoundManager(sound.gameObject());
    BuildAudioObject(&sound);
    BuildPreloadingCanvas();
    PersistentObject<ItchManager>("ItchManager");
    PersistentObject<AdsManager>("AdsManager");
    PersistentObject<RemoteConfig>("RemoteConfig");
    PersistentObject<LookForRetention>("LookForRetention");
    PersistentObject<TextWritingFile>("TextWritingFile");
}

}  // namespace game
