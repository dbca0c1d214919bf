/*
 * Creates toast popups from a template and, on each frame, watches the blocker object to begin or
 * end its background pulse. Two flags turn that per-frame check into a single action per change of
 * visibility.
 */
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
    // The height is a percentage of the screen: 2000 with the default 20 gives 400.
    if (GameManager::instance)
        GameManager::instance->toastStartHeight = GameManager::instance->screen_height / 100 * percentageForHeightToast;
}

void ToastMessage::Update() {
    if (!blocker || !bg_FadeOut_Image) return;
    if (blocker->activeInHierarchy()) {
        // Set by the hidden branch, so one endless tween starts per showing instead of a new one
        // on each frame.
        if (updateOnceForFadeOut) {
            pulse_ = engine::Tweens::Fade(*bg_FadeOut_Image, 1, 0.25f).SetLoops(-1, engine::LoopType::Yoyo);
            updateOnceForFadeOut = false;
        }
        updateOnceForFadeIn = true;
    } else {
        if (updateOnceForFadeIn) {
            // Killed before the alpha is cleared, since a live tween would go on writing it. Zero
            // alpha also gives the next fade its starting point.
            pulse_.Kill();
            engine::Color c = bg_FadeOut_Image->color;
            c.a = 0;
            bg_FadeOut_Image->color = c;
            updateOnceForFadeIn = false;
        }
        updateOnceForFadeOut = true;
    }
}

void ToastMessage::ToastMessagePass(bool richText) {
    const engine::Template* toast = engine::Resources::LoadTemplate(kTemplate);
    if (!toast || !toast_InstantiateReference) return;
    engine::SceneObject* spawned = engine::Instantiate(*toast, toast_InstantiateReference.get());
    if (!spawned) return;
    spawned->transform().SetLocalScale({1, 1, 1});
    if (auto* popup = spawned->GetComponent<ToastPopupMessage>()) {
        // Without a network client the toast still appears, with an empty text.
        popup->message = NetworkClient::instance ? NetworkClient::instance->ToastMessage_String : std::string();
        if (popup->toastMessage_Text) popup->toastMessage_Text->richText = richText;
    }
}

}  // namespace game
