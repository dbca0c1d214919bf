/*
 * Switches the microphone button between its looks by setting one of three sprites, starting or
 * stopping tweens and showing or hiding the spinner. The look methods share three small helpers,
 * and each reference is checked before use, so an unwired part is skipped. Update runs beside them
 * and caps the background's pulse.
 */
#include "game/online/multiplayer_mike_control.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

constexpr float kRestScale = 0.7f, kCalmedScale = 0.8f;

}  // namespace

void MultiplayerMikeControl::Awake() { engine::ClaimSingleton(instance, this, false); }

void MultiplayerMikeControl::Update() {
    engine::RectTransform* bg = mikeBGImage_Rect.get();
    if (!bg) return;
    const engine::Vector3 s = bg->localScale();
    // A punch of 0.3 from the rest scale of 0.7 peaks near 1, but punches begun on a raised scale
    // can climb past it; then the tween is cut and the scale set to 0.8.
    if (s.x <= 1 && s.y <= 1) return;
    engine::Tweens::Kill(bg);
    bg->SetLocalScale({kCalmedScale, kCalmedScale, kCalmedScale});
}

void MultiplayerMikeControl::OnDestroy() {
    // A second instance that goes away must not clear the reference to the first.
    if (instance.get() == this) instance.Reset();
    mikeButton.Reset();
    mikeBGImage_Rect.Reset();
    loadingImage_GO.Reset();
    loadingImage_Transform.Reset();
}

void MultiplayerMikeControl::SetSprite(int index) {
    if (mikeButton) mikeButton->sprite = mike_Sprite[size_t(index)];
}

void MultiplayerMikeControl::StopBackground() {
    if (mikeBGImage_Rect) engine::Tweens::Kill(mikeBGImage_Rect.get());
}

void MultiplayerMikeControl::HideSpinner() {
    if (loadingImage_GO) loadingImage_GO->SetActive(false);
    if (loadingImage_Transform) engine::Tweens::Kill(loadingImage_Transform.get());
}

void MultiplayerMikeControl::GreySprite() {
    SetSprite(0);
    StopBackground();
    HideSpinner();
}

void MultiplayerMikeControl::LoadingMike() {
    if (loadingImage_Transform) loadingImage_Transform->SetLocalEulerAngles({0, 0, 0});
    SetSprite(0);
    StopBackground();
    if (mikeBGImage_Rect) mikeBGImage_Rect->SetLocalScale({kRestScale, kRestScale, kRestScale});
    if (loadingImage_GO) loadingImage_GO->SetActive(true);
    if (engine::Transform* spinner = loadingImage_Transform.get()) {
        // The spin repeats without end, so an earlier one is killed before a new one starts on the
        // same transform.
        engine::Tweens::Kill(spinner);
        engine::Tweens::RotateLocal(*spinner, {0, 0, 180}, 0.2f).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void MultiplayerMikeControl::GreenSprite() {
    SetSprite(1);
    MikeWhileTalking();
    HideSpinner();
}

void MultiplayerMikeControl::RedSprite() {
    SetSprite(2);
    StopBackground();
}

void MultiplayerMikeControl::MikeWhileTalking() {
    if (!mikeBGImage_Rect) return;
    // One call gives one 0.4 s punch of random strength; a lasting pulse needs repeated calls.
    const float r = engine::Random::Range(0.1f, 0.3f);
    engine::Tweens::PunchScale(*mikeBGImage_Rect, {r, r, r}, 0.4f, 0, 0.1f);
}

void MultiplayerMikeControl::MikeReset() {
    if (mikeBGImage_Rect) mikeBGImage_Rect->SetLocalScale({kRestScale, kRestScale, kRestScale});
}

}  // namespace game
