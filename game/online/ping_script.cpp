/*
 * Shows the server's answer time while the player is in a room. Update checks the icon's
 * visibility each frame but refreshes number and colour about once a second through ShowPing.
 */
#include "game/online/ping_script.h"

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"

namespace game {

void PingScript::Update() {
    const GameManager& gm = *GameManager::instance;
    const bool room = gm.inGlobalRoom || gm.inPrivateRoom;
    if (pingIcon_GO && pingIcon_GO->activeSelf() != room) pingIcon_GO->SetActive(room);
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ < 1) return;
    elapsed_ = 0;
    ShowPing(gm.serverPingTime);
}

void PingScript::ShowPing(float ms) {
    // The limits are inclusive: with the defaults, 150 ms is level 0, 250 is level 1 and 251 is
    // level 2. The level picks both sprite and colour.
    const int level = ms <= greenSignalWifi ? 0 : ms <= orangeSignalWifi ? 1 : 2;
    const engine::Color colours[3] = {green, orange, red};
    if (pingLevel_Text) {
        pingLevel_Text->text = std::to_string(int(std::lround(ms)));
        pingLevel_Text->color = colours[level];
    }
    if (ping_Image) {
        ping_Image->sprite = pingSprite[size_t(level)];
        ping_Image->color = colours[level];
    }
}

void PingScript::OnDestroy() {
    ping_Image.Reset();
    pingLevel_Text.Reset();
    pingIcon_GO.Reset();
}

}  // namespace game
