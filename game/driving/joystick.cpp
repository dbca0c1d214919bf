/*
 * Turns a finger on the stick into an input vector and, near the rim, into an emoji taunt. A press
 * shows the taunt ring and runs OnDrag, which scales the pointer offset, applies axis lock and
 * dead zone, places the handle and lets EmojiSelection note a sector in GameManager. A release
 * centres the stick, hides the ring and sends the noted taunt. Start has to run first, since it
 * finds the canvas and centres the pivots that this arithmetic relies on.
 */
#include "game/driving/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/core/game_manager.h"
#include "game/online/multiplayer_ui.h"
#include "game/online/network_client.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

// An upright box with inclusive edges. Boxes may overlap, in which case the earlier entry wins: a
// handle at (0, 120) lies in the first and the last and picks 0.
struct EmojiSector {
    float xFrom, xTo, yFrom, yTo;
};

// Eight 45-degree sectors clockwise from straight up, in the handle's units for a background
// about 256 across. The last starts at -90 like its neighbours, so no gap is left above the
// centre's left.
constexpr EmojiSector kEmojiSectors[8] = {
    {0, 90, 0, 127},     {91, 128, 0, 90},  {90, 129, -90, 0}, {0, 89, -127, -91},
    {-90, 0, -128, 0},   {-128, -91, -90, 0}, {-127, -90, 0, 90}, {-90, 0, 0, 127},
};

// A share of the background's radius; input is cut to length 1, so the outer tenth selects.
constexpr float kSelectLength = 0.9f;

// A null camera selects the conversion that needs none, which OnDrag uses unless the canvas
// renders through a camera.
engine::Vector2 ScreenPoint(engine::Vector3 world, const engine::Camera* camera) {
    if (!camera) return engine::WorldToScreenPoint(world);
    const engine::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

}  // namespace

// A negative range would move the handle against the finger.
void Joystick::SetHandleRange(float value) { handleRange = std::fabs(value); }
void Joystick::SetDeadZone(float value) { deadZone = std::fabs(value); }

void Joystick::Start() {
    // The fields are public and may have been set directly, so they are passed through the setters
    // once to drop a sign.
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    baseRect = engine::GetRectTransform(gameObject());
    canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!canvas) engine::Debug::LogError("The Joystick is not placed inside a canvas");
    // OnDrag takes the background's position as the centre of the stick, which holds with a
    // central pivot.
    if (background) background->SetPivot({0.5f, 0.5f});
    if (handle) {
        handle->SetAnchorMin({0.5f, 0.5f});
        handle->SetAnchorMax({0.5f, 0.5f});
        handle->SetPivot({0.5f, 0.5f});
        handle->SetAnchoredPosition({0, 0});
    }
}

void Joystick::OnDrag(engine::PointerEventData& data) {
    if (!background || !handle) return;
    cam.Reset();
    if (canvas && canvas->renderMode == engine::Canvas::RenderMode::ScreenSpaceCamera) cam = canvas->worldCamera;
    const engine::Vector2 centre = ScreenPoint(background->position(), cam.get());
    const engine::Vector2 size = background->sizeDelta();
    const engine::Vector2 radius{size.x / 2, size.y / 2};
    const float scale = canvas ? canvas->scaleFactor() : 1;
    // The size is in canvas units and the pointer in pixels, hence the scale: a 256 wide
    // background at scale 2 has a radius of 256 pixels, so a finger 128 to the right gives 0.5.
    input = {(data.position.x - centre.x) / (radius.x * scale), (data.position.y - centre.y) / (radius.y * scale)};
    // Comes before the length is taken, so movement along a locked axis neither passes the dead
    // zone nor shortens the free axis.
    FormatInput();
    const float length = std::sqrt(input.x * input.x + input.y * input.y);
    const engine::Vector2 normalised = length > 0.00001f ? engine::Vector2{input.x / length, input.y / length}
                                                         : engine::Vector2{0, 0};
    HandleInput(length, normalised, radius, cam.get());
    handle->SetAnchoredPosition({input.x * radius.x * handleRange, input.y * radius.y * handleRange});
    EmojiSelection();
}

// Works by changing input. Lengths up to the dead zone become zero, those above 1 become the unit
// vector, and the rest pass unscaled: with a dead zone of 0.2, a length of 0.25 stays 0.25.
void Joystick::HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2, engine::Camera*) {
    if (magnitude > deadZone) {
        if (magnitude > 1) input = normalised;
    } else {
        input = {0, 0};
    }
}

void Joystick::FormatInput() {
    if (axisOptions == AxisOptions::Horizontal) input.y = 0;
    if (axisOptions == AxisOptions::Vertical) input.x = 0;
}

// With one axis in use, any non-zero value becomes 1 or -1. With both, the angle from straight up
// decides: input (0.3, 0.9) is about 18 degrees off, so horizontal gives 0 and vertical 1, while a
// 45-degree push sets both.
float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0) return value;
    if (axisOptions != AxisOptions::Both) return value > 0 ? 1.0f : -1.0f;
    const float lengths = std::sqrt(input.x * input.x + input.y * input.y);
    // Rounding can carry the quotient just past 1, where acos would return NaN.
    const float angle = lengths < 1e-15f ? 0 : std::acos(std::clamp(input.y / lengths, -1.0f, 1.0f)) * 57.29578f;
    const float sign = value > 0 ? 1.0f : -1.0f;
    if (snapAxis == AxisOptions::Horizontal) return angle < 22.5f || angle > 157.5f ? 0 : sign;
    if (snapAxis == AxisOptions::Vertical) return angle > 67.5f && angle < 112.5f ? 0 : sign;
    return value;
}

engine::Vector2 Joystick::ScreenPointToAnchoredPosition(engine::Vector2 screenPosition) const {
    engine::Vector2 local;
    if (!baseRect || !background || !engine::ScreenPointToLocalPointInRectangle(*baseRect, screenPosition, local))
        return {0, 0};
    const engine::Vector2 size = baseRect->sizeDelta(), pivot = baseRect->pivot(), anchor = background->anchorMax();
    // Adding pivot times size measures from the rect's lower left corner, and subtracting anchor
    // times size from the anchor. With width 200, pivot 0.5 and anchor 0, a local x of 30 becomes
    // 130.
    return {local.x - anchor.x * size.x + pivot.x * size.x, local.y - anchor.y * size.y + pivot.y * size.y};
}

namespace {

// The taunt ring of where the picker is held: the race HUD's, or the lobby room's.
void ShowTauntRing(bool held) {
    // Press and release choose their target afresh from the current scene and room flags. A
    // private room takes precedence, and in the garage outside both rooms nothing is shown.
    const GameManager& gm = *GameManager::instance;
    if (gm.currentScene != SceneName::Garage) {
        if (GamePlayUI* hud = GamePlayUI::instance.get()) held ? hud->EmojiTauntPointerDown() : hud->EmojiTauntPointerUp();
        return;
    }
    Multiplayer_UI* lobby = Multiplayer_UI::instance.get();
    if (!lobby) return;
    if (gm.inPrivateRoom) held ? lobby->EmojiTauntPrivatePointerDown() : lobby->EmojiTauntPrivatePointerUp();
    else if (gm.inGlobalRoom) held ? lobby->EmojiTauntPublicPointerDown() : lobby->EmojiTauntPublicPointerUp();
}

}  // namespace

void Joystick::OnPointerDown(engine::PointerEventData& data) {
    ShowTauntRing(true);
    OnDrag(data);
}

void Joystick::OnPointerUp(engine::PointerEventData&) {
    // Clearing input does not lose the choice, because the index and its flag are kept in
    // GameManager until EmojiSelected reads them.
    input = {0, 0};
    if (handle) handle->SetAnchoredPosition({0, 0});
    ShowTauntRing(false);
    EmojiSelected();
}

// Needs a handle, which OnDrag has checked. Moving back from the rim does not cancel: the flag and
// the last index stay until release. A handle at (120, 44) fails the first box by its x and picks
// 1; if no box fits, the index is unchanged.
void Joystick::EmojiSelection() {
    GameManager& gm = *GameManager::instance;
    if (std::sqrt(input.x * input.x + input.y * input.y) < kSelectLength) return;
    gm.emojiOnSelection = true;
    const engine::Vector3 p = handle->localPosition();
    for (int i = 0; i < 8; ++i) {
        const EmojiSector& s = kEmojiSectors[i];
        if (p.x >= s.xFrom && p.x <= s.xTo && p.y >= s.yFrom && p.y <= s.yTo) {
            gm.emojiTauntIndex = i;
            return;
        }
    }
}

void Joystick::EmojiSelected() {
    GameManager& gm = *GameManager::instance;
    if (!gm.emojiOnSelection) return;
    if (NetworkClient* client = NetworkClient::instance.get()) client->EmojiTaunt(gm.emojiTauntIndex);
    // Cleared even without a client, so a later short press does not send the old taunt.
    gm.emojiOnSelection = false;
    gm.emojiDisplayInGamePlayDelay = true;
}

void Joystick::OnDestroy() {
    background.Reset();
    handle.Reset();
    baseRect.Reset();
    canvas.Reset();
    cam.Reset();
}

}  // namespace game
