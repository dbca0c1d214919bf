// The lobby's taunt picker: the ring of eight taunts while the stick is held, in the global and
// the private room, and the rooms' microphone button.
#include <cmath>
#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/ui_build.h"
#include "game/driving/fixed_joystick.h"
#include "game/garage/garage_ui.h"
#include "game/online/multiplayer_mike_control.h"
#include "game/online/multiplayer_ui.h"

namespace game {

namespace {

void Show(engine::SceneObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

// A 256-unit stick at the bottom left of `room`, with its ring of taunts hidden.
engine::SceneObject& TauntStick(engine::Transform& room, engine::Image*& border) {
    using namespace garage_ui;
    engine::SceneObject& stick = Anchored("Emoji_Taunt", room, {0, 0.5f}, {60, 40}, {256, 256});
    engine::SceneObject& base = Box("Background", stick.transform(), {0, 0}, {256, 256});
    border = &Rounded(base, "Button", {1, 1, 1, 0});
    Rounded(Box("Base", base.transform(), {0, 0}, {236, 236}), "Button", kPanel, false);
    engine::SceneObject& knob = Box("Handle", base.transform(), {0, 0}, {110, 110});
    Rounded(knob, "Button", kAccent, false);
    auto& joystick = stick.AddComponent<FixedJoystick>();
    joystick.background = engine::GetRectTransform(base);
    joystick.handle = engine::GetRectTransform(knob);
    engine::SceneObject& ring = Box("EmojiGroup", stick.transform(), {0, 0}, {420, 420});
    for (int i = 0; i < 8; ++i) {
        const float a = (90 - 15 - 45.0f * float(i)) * 3.14159265f / 180;
        engine::SceneObject& emoji = Box("Emoji_" + std::to_string(i), ring.transform(),
                                         {180 * std::cos(a), 180 * std::sin(a)}, {64, 64});
        ui_build::AddImage(emoji, {1, 1, 1, 1}, false).sprite =
            engine::Resources::Load<engine::Sprite>("Emoji/" + std::to_string(i));
    }
    ring.SetActive(false);
    return ring;
}

}  // namespace

void BuildLobbyTaunts(Multiplayer_UI& ui, engine::Transform& lobby) {
    engine::Image* border = nullptr;
    const struct {
        const char* name;
        engine::Ref<engine::SceneObject> Multiplayer_UI::*group;
        engine::Ref<engine::SceneObject> Multiplayer_UI::*ring;
    } rooms[] = {{"GlobalRoomRace", &Multiplayer_UI::globalRoomRace_GO, &Multiplayer_UI::emojiGroup_Public_GO},
                 {"PrivateRoomRace", &Multiplayer_UI::privateRoomRace_GO, &Multiplayer_UI::emojiGroup_Private_GO}};
    for (const auto& room : rooms) {
        engine::SceneObject& holder = ui_build::MakeFullScreen(room.name, &lobby);
        ui.*room.ring = &TauntStick(holder.transform(), border);
        // One border for both rooms, as the picker's look has it: the global room's.
        if (!ui.joystickBorder_Public_Image) ui.joystickBorder_Public_Image = border;
        holder.SetActive(false);
        ui.*room.group = &holder;
    }
    // One button for both rooms: the control keeps a single instance. It sits left of the
    // private room's bet box, a grid step clear of it, and between the global room's rows.
    ui.mike_GO = &BuildMultiplayerMikeControl(lobby, 388, 40).gameObject();
    ui.mike_GO->SetActive(false);
}

void Multiplayer_UI::ShowTheRoomTauntControls() {
    const GameManager& gm = *GameManager::instance;
    Show(globalRoomRace_GO.get(), gm.inGlobalRoom);
    Show(privateRoomRace_GO.get(), gm.inPrivateRoom);
    Show(mike_GO.get(), gm.inGlobalRoom || gm.inPrivateRoom);
}

void Multiplayer_UI::EmojiTauntPublicPointerDown() {
    Show(emojiGroup_Public_GO.get(), true);
    if (joystickBorder_Public_Image) joystickBorder_Public_Image->color = {1, 1, 1, 1};
}

void Multiplayer_UI::EmojiTauntPublicPointerUp() {
    Show(emojiGroup_Public_GO.get(), false);
    if (joystickBorder_Public_Image) joystickBorder_Public_Image->color = {1, 1, 1, 0};
}

void Multiplayer_UI::EmojiTauntPrivatePointerDown() {
    Show(emojiGroup_Private_GO.get(), true);
    if (joystickBorder_Public_Image) joystickBorder_Public_Image->color = {1, 1, 1, 1};
}

void Multiplayer_UI::EmojiTauntPrivatePointerUp() {
    Show(emojiGroup_Private_GO.get(), false);
    if (joystickBorder_Public_Image) joystickBorder_Public_Image->color = {1, 1, 1, 0};
}

}  // namespace game
