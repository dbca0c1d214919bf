#include "game/core/toast_message.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/toast_popup_message.h"
#include "game/online/network_client.h"

namespace game {

void ToastMessage::Awake() { engine::ClaimSingleton(instance, this); }

void ToastMessage::Start() { StartRoutine(ComputeRiseHeight()); }

// Once, after the landing screen has had time to store the screen size.
engine::Routine ToastMessage::ComputeRiseHeight() {
    co_await engine::WaitForSeconds{0.3f};
    if (GameManager::instance)
        GameManager::instance->toastStartHeight = GameManager::instance->screen_height / 100 * percentageForHeightToast;
}

void ToastMessage::Update() {
    if (!blocker || !bg_FadeOut_Image) return;
    if (blocker->activeInHierarchy()) {
        if (updateOnceForFadeOut) {
            pulse_ = engine::Tweens::Fade(*bg_FadeOut_Image, 1, 0.25f).SetLoops(-1, engine::LoopType::Yoyo);
            updateOnceForFadeOut = false;
        }
        updateOnceForFadeIn = true;
    } else {
        if (updateOnceForFadeIn) {
            pulse_.Kill();
            engine::Color c = bg_FadeOut_Image->color;
            c.a = 0;
            bg_FadeOut_Image->color = c;
            updateOnceForFadeIn = false;
        }
        updateOnceForFadeOut = true;
    }
}

void ToastMessage::ToastMessagePass() {
    const engine::Template* toast = engine::Resources::LoadTemplate(kTemplate);
    if (!toast || !toast_InstantiateReference) return;
    engine::SceneObject* spawned = engine::Instantiate(*toast, toast_InstantiateReference.get());
    if (!spawned) return;
    spawned->transform().SetLocalScale({1, 1, 1});
    if (auto* popup = spawned->GetComponent<ToastPopupMessage>())
        popup->message = NetworkClient::instance ? NetworkClient::instance->ToastMessage_String : std::string();
}

ToastMessage& BuildToastHost(engine::SceneObject& canvas) {
    RegisterToastTemplate();
    engine::SceneObject& anchor = engine::CreateUIObject("Toast_InstantiateReference", &canvas.transform());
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
            engine::SceneObject& panel = engine::CreateUIObject("Toast", &root.transform());
            engine::RectTransform& rect = *engine::GetRectTransform(panel);
            rect.SetSizeDelta({900, 110});
            auto& background = panel.AddComponent<engine::Image>();
            background.color = {0, 0, 0, 0.75f};
            background.raycastTarget = false;
            engine::SceneObject& label = engine::CreateUIObject("Message_Text", &rect);
            engine::GetRectTransform(label)->SetSizeDelta({860, 100});
            auto& text = label.AddComponent<engine::Text>();
            text.fontSize = 40;
            text.alignment = engine::TextAnchor::MiddleCenter;
            text.raycastTarget = false;
            auto& popup = root.AddComponent<ToastPopupMessage>();
            popup.toast_Transform = &rect;
            popup.toastMessage_Text = &text;
        }});
}

}  // namespace game
