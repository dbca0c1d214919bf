/*
 * Start puts message, which must be set before then, on the label, begins the rise and launches
 * the routine that removes the toast.
 */
#include "game/core/toast_popup_message.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"

namespace game {

void ToastPopupMessage::Start() {
    ToastMessagePass(message);
    toast_GO = &gameObject();
    StartRoutine(RemoveAfterLifetime());
}

void ToastPopupMessage::ToastMessagePass(const std::string& text) {
    if (toastMessage_Text) toastMessage_Text->text = text;
    if (!toast_Transform) return;
    toast_Transform->SetAnchoredPosition({0, 0});
    // Without a game manager the rise goes to height 0, so the toast stays where it starts.
    const float height = GameManager::instance ? GameManager::instance->toastStartHeight : 0.0f;
    engine::Tweens::MoveAnchoredY(*toast_Transform, height, kLifetime);
}

engine::Routine ToastPopupMessage::RemoveAfterLifetime() {
    co_await engine::WaitForSeconds{kLifetime};
    // The move lasts as long as the wait, so it is stopped before the object it moves is
    // destroyed.
    if (toast_Transform) engine::Tweens::Kill(static_cast<const engine::Component*>(toast_Transform.get()));
    if (toast_GO) engine::SceneObject::Destroy(toast_GO.get());
}

}  // namespace game
