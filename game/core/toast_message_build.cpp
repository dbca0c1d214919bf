// The toast host's scene data: the anchor toasts rise from, the host, and the toast template.
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/toast_message.h"
#include "game/core/toast_popup_message.h"
#include "game/core/ui_build.h"

namespace game {

ToastMessage& BuildToastHost(engine::SceneObject& canvas) {
    RegisterToastTemplate();
    engine::SceneObject& anchor = engine::CreateUIObject("toast_InstantiateReference", &canvas.transform());
    engine::RectTransform& rect = *engine::GetRectTransform(anchor);
    rect.SetAnchorMin({0.5f, 0.1f});
    rect.SetAnchorMax({0.5f, 0.1f});
    rect.SetSizeDelta({0, 0});
    ToastMessage& host = engine::SceneObject::Create("ToastMessage", &canvas.transform()).AddComponent<ToastMessage>();
    host.toast_InstantiateReference = &rect;
    return host;
}

void RegisterToastTemplate() {
    engine::Resources::Get().RegisterTemplate(
        ToastMessage::kTemplate, engine::Template{"ToastTesting", [](engine::SceneObject& root) {
            using namespace ui_build;
            engine::SceneObject& panel = MakeBox("toast_Transform", &root.transform(), {0, 0}, {900, 110});
            // Opaque enough that the text under a toast does not read through its line.
            AddImage(panel, {0, 0, 0, 0.9f}, false);
            engine::SceneObject& label = MakeBox("toastMessage_Text", &panel.transform(), {0, 0}, {860, 100});
            auto& popup = root.AddComponent<ToastPopupMessage>();
            popup.toast_Transform = engine::GetRectTransform(panel);
            popup.toastMessage_Text = &AddText(label, "", 40);
        }});
}

}  // namespace game
