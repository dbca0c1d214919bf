// The latency indicator's scene data: a signal icon and the milliseconds beside it at the
// top right of the persistent canvas, so the lobby and the race both show it.
#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "game/core/ui_build.h"
#include "game/garage/garage_ui.h"
#include "game/online/ping_script.h"

namespace game {

PingScript& BuildPingScript(engine::Transform& canvas) {
    using namespace garage_ui;
    // The component stays awake on the holder while the icon is hidden.
    engine::SceneObject& holder = ui_build::MakeFullScreen("Ping", &canvas);
    engine::SceneObject& icon = Anchored("PingIcon", holder.transform(), {1, 1}, {-24, -150}, {170, 56});
    Rounded(icon, "Panel", kPanel, false);
    engine::SceneObject& signal = Anchored("Ping_Image", icon.transform(), {0, 0.5f}, {10, 0}, {40, 40});
    auto& image = signal.AddComponent<engine::Image>();
    image.raycastTarget = false;
    engine::Text& level = Label(Anchored("PingLevel_Text", icon.transform(), {1, 0.5f}, {-12, 0}, {110, 48}), "", 30);
    auto& ping = holder.AddComponent<PingScript>();
    for (size_t i = 0; i < ping.pingSprite.size(); ++i)
        ping.pingSprite[i] = engine::Resources::Load<engine::Sprite>("UIElements/PingSignal" + std::to_string(i));
    image.sprite = ping.pingSprite[0];
    ping.ping_Image = &image;
    ping.pingLevel_Text = &level;
    ping.pingIcon_GO = &icon;
    icon.SetActive(false);
    return ping;
}

}  // namespace game
