// The microphone button's scene data: a pulsing round background, the button image with its
// three state pictures and the loading spinner above it.
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/garage/garage_ui.h"
#include "game/online/multiplayer_mike_control.h"
#include "game/online/network_client.h"

namespace game {

// Builds root, background, button image and spinner, then adds the controller and hands it their
// references. The controller sits on the root, so switching the spinner off does not touch it.
MultiplayerMikeControl& BuildMultiplayerMikeControl(engine::Transform& parent, float x, float y) {
    using namespace garage_ui;
    engine::SceneObject& root = Box("MultiplayerMike", parent, {x, y}, {120, 120});
    engine::SceneObject& bg = Box("MikeBG_Image", root.transform(), {0, 0}, {120, 120});
    Rounded(bg, "Button", kAccent, false);
    // The same value as the controller's kRestScale, so the first loading look causes no jump.
    bg.transform().SetLocalScale({0.7f, 0.7f, 0.7f});
    engine::SceneObject& buttonObject = Box("Mike_Button", root.transform(), {0, 0}, {96, 96});
    auto& image = buttonObject.AddComponent<engine::Image>();
    auto& button = buttonObject.AddComponent<engine::Button>();
    button.targetGraphic = &image;
    // The client is looked up at each press, not captured, so a press without a client does
    // nothing.
    button.onClick.AddListener([] {
        if (NetworkClient* client = NetworkClient::instance.get()) client->OnCanJoinLobbyChannel();
    });
    engine::SceneObject& spinner = Box("LoadingImage", root.transform(), {0, 0}, {120, 120});
    Glyph(spinner, "Replay", kSecondaryText);
    // Hidden until LoadingMike switches it on.
    spinner.SetActive(false);

    auto& mike = root.AddComponent<MultiplayerMikeControl>();
    // SetSprite picks by position: 0 grey, 1 green, 2 red; a new order here would change what each
    // state shows.
    const char* pictures[3] = {"UIElements/Mike_Sound_Grey", "UIElements/Mike_Sound_Green", "UIElements/Mike_Sound_Red"};
    for (size_t i = 0; i < mike.mike_Sprite.size(); ++i) mike.mike_Sprite[i] = engine::Resources::Load<engine::Sprite>(pictures[i]);
    image.sprite = mike.mike_Sprite[0];
    mike.mikeButton = &image;
    mike.mikeBGImage_Rect = engine::GetRectTransform(bg);
    mike.loadingImage_GO = &spinner;
    mike.loadingImage_Transform = &spinner.transform();
    return mike;
}

}  // namespace game
