// The loading screen's scene data: "LoadScene" with its full-screen panel, the tip line and
// the progress bar, hidden until a switch shows it.
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/load_scene_controller.h"
#include "game/core/ui_build.h"

namespace game {

LoadSceneController& BuildLoadScene(engine::SceneObject& canvas) {
    using namespace ui_build;
    engine::SceneObject& loadScene = MakeFullScreen("LoadScene", &canvas.transform());
    auto& controller = loadScene.AddComponent<LoadSceneController>();

    engine::SceneObject& panel = MakeFullScreen("loadingScreen", &loadScene.transform());
    AddImage(panel, {0.05f, 0.06f, 0.09f, 1});
    AddText(MakeBox("Title", &panel.transform(), {0, 200}, {1200, 160}), "OVERLANE", 120);
    engine::SceneObject& tip = MakeBox("gamesTips_Text", &panel.transform(), {0, -300}, {1600, 120});
    auto& tipText = AddText(tip, "", 40);
    tip.AddComponent<DynamicLocalizationKey>().CharacSelectionName = &tipText;
    controller.slider = &MakeSlider("slider", &panel.transform(), {0, -420}, {1400, 24});
    controller.gamesTips_Text = &tipText;
    controller.loadingScreen = &panel;
    panel.SetActive(false);
    return controller;
}

}  // namespace game
