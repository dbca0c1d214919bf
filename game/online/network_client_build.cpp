// The online component's scene data: the persistent "Multiplayer_NetworkClient" with its canvas
// (the blocker overlay with its status and tip lines and the exit button of a lost race, and
// the slot the race screens move their preview map under) and the players' container.
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/ui_build.h"
#include "game/garage/garage_ui.h"
#include "game/online/network_client.h"
#include "game/online/network_identity.h"
#include "game/online/network_transform.h"
#include "game/online/ping_script.h"

namespace game {

namespace {

// Above every scene's canvas, below the persistent canvas whose toasts tell what happened.
constexpr int kToastCanvasOrder = 90;
constexpr const char* kPlayerObjectTemplate = "Multiplayer/PlayerObject";

}  // namespace

engine::SceneObject& BuildNetworkClient(NetworkClient& client) {
    using namespace garage_ui;
    engine::SceneObject& root = engine::SceneObject::Create("Multiplayer_NetworkClient");
    engine::SceneObject::DontDestroyOnLoad(&root);
    engine::SceneObject& canvas = ui_build::MakeCanvas("Toast_Canvas", kToastCanvasOrder, &root.transform());
    ui_build::MakeFullScreen("PreviewSlotReference", &canvas.transform());
    BuildPingScript(canvas.transform());

    engine::SceneObject& blocker = ui_build::MakeFullScreen("Blocker", &canvas.transform());
    ui_build::AddImage(blocker, {0, 0, 0, 0.8f}, true);
    engine::SceneObject& panel = Box("Blocker_Panel", blocker.transform(), {0, 0}, {1100, 420});
    Rounded(panel, "Card", kCard, false);
    engine::Text& status = Label(Box("blocker_StatusText", panel.transform(), {0, 70}, {1040, 160}), "", 48);
    engine::Text& tips = Label(Box("blocker_GameTips_Text", panel.transform(), {0, -60}, {1040, 100}), "", 30, kSecondaryText);
    engine::SceneObject& exit = Box("exit_btn", panel.transform(), {0, -150}, {320, 96});
    engine::Button& exitButton = TextButton(exit, "exit_cc", true);
    exit.SetActive(false);
    blocker.SetActive(false);

    engine::SceneObject& container = engine::SceneObject::Create("networkContainer", &root.transform());
    client.blocker = &blocker;
    client.blocker_StatusText = &status;
    client.blocker_GameTips_Text = &tips;
    client.exit_btn_GO = &exit;
    client.exit_btn = &exitButton;
    client.networkContainer = &container.transform();
    engine::Resources::Get().RegisterTemplate(
        kPlayerObjectTemplate,
        engine::Template{"PlayerObject", [](engine::SceneObject& player) {
            player.AddComponent<NetworkIdentity>();
            player.AddComponent<NetworkTransform>();
        }});
    client.playerObject_GO = engine::Resources::LoadTemplate(kPlayerObjectTemplate);
    return root;
}

}  // namespace game
