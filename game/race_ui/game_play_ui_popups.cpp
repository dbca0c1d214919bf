// The HUD's score pop-ups: side pop-ups for the chase and third-person views, lane pop-ups for
// the top-down view, and the multiplayer timer flash at a traffic hit.
#include <cmath>

#include "engine/locale/localization.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

// Each pop-up is shown in two steps: PopupCycle restarts its rise and fade, and PopupText fills in
// the words for the current game mode. The side view picks the pop-up by position, the top-down
// view by the traffic lane stored on the GameManager. PopupText also adds the score to the
// challenge timer, so it has to run once per score even when several pop-ups light up. In
// multiplayer both display methods flash the timer as well.
constexpr float kPopupRise = 150;
// The middle pop-ups fade over this time, while their rise still lasts
// overtakeScoreFadeoutDuration.
constexpr float kMiddleFade = 0.9f;
constexpr float kFlashStep = 0.3f;
const engine::Color kFlashRed{1, 0, 0, 1};

}  // namespace

// Needs both the text and its rect; with either missing nothing moves. The tweens are linked to
// the HUD, so they end with it.
void GamePlayUI::PopupCycle(const Popup& popup, float fadeDuration) {
    engine::Text* text = popup.text.get();
    engine::RectTransform* rect = popup.rect.get();
    if (!text || !rect) return;
    // Unscaled, so that a pop-up started just before a pause still plays out.
    text->color.a = 0;
    // Only y is reset, so a pop-up restarted halfway up begins at 0 again and keeps its column.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, 0});
    text->color.a = 1;
    engine::Tweens::Fade(*text, 0, fadeDuration).SetUpdate(true).SetLink(*this);
    // The callback runs after the rise, when the rect may be gone, so it holds a reference it can
    // test.
    engine::Ref<engine::RectTransform> back(rect);
    engine::Tweens::MoveAnchoredY(*rect, kPopupRise, overtakeScoreFadeoutDuration)
        .SetUpdate(true)
        .SetLink(*this)
        .OnComplete([back] {
            if (back) back->SetAnchoredPosition({back->anchoredPosition().x, 0});
        });
}

void GamePlayUI::PopupText(const Popup& popup, float score) {
    GameManager& gm = *GameManager::instance;
    switch (gm.userLastSelectedGameMode) {
        case GameModeId::Challenge:
            if (popup.key) {
                // The value is set before the key, so it is in place when the text is looked up.
                popup.key->stringValues = engine::Localization::Get().Shortest(score);
                popup.key->SetKeyForText("add_seconds");
            }
            // Outside the key check on purpose of the rule above: the time is added even if the
            // pop-up has no text to show.
            gm.challengeModeTimer += score;
            break;
        case GameModeId::Multiplayer:
            if (popup.key) {
                popup.key->stringValues = engine::Localization::Get().Fixed(score, 2);
                popup.key->SetKeyForText("time_penalty_cc");
            }
            if (popup.text) popup.text->color = engine::Color::White();
            break;
        default:
            if (popup.text) popup.text->text = "+" + engine::Localization::Get().Shortest(score);
            break;
    }
}

void GamePlayUI::DisplayScore(int position, float value) {
    const int mode = GameManager::instance->userLastSelectedGameMode;
    if (mode == GameModeId::FreeRide || mode == GameModeId::CareerRace) return;
    // 0 is left, 1 is the middle and 2 is right.
    if (position < 0 || position > 2) return;
    if (mode == GameModeId::Multiplayer) MultiplayerWhileHitOnTrafficTimerTextEffect();
    if (position == 0 || position == 2) {
        const Popup& side = position == 0 ? overTakeScore_Left : overTakeScore_Right;
        PopupCycle(side, overtakeScoreFadeoutDuration);
        PopupText(side, value);
        return;
    }
    // A double overtake outside multiplayer lights all three; the sides replay their last text.
    if (mode != GameModeId::Multiplayer) PopupCycle(overTakeScore_Left, overtakeScoreFadeoutDuration);
    PopupCycle(overTakeScore_Middle, kMiddleFade);
    if (mode != GameModeId::Multiplayer) PopupCycle(overTakeScore_Right, overtakeScoreFadeoutDuration);
    // Only the middle gets new text, so in a challenge a double overtake worth 4 adds 4 seconds,
    // not 12.
    PopupText(overTakeScore_Middle, value);
}

// Returns null for a lane outside the array, so callers can pass a lane number that has not been
// set to a real lane.
const GamePlayUI::Popup* GamePlayUI::LanePopup(int lane) const {
    return lane >= 0 && lane < int(laneOverTake.size()) ? &laneOverTake[size_t(lane)] : nullptr;
}

void GamePlayUI::DisplayScoreTopDownCamera(float value) {
    GameManager& gm = *GameManager::instance;
    const bool multiplayer = gm.userLastSelectedGameMode == GameModeId::Multiplayer;
    if (multiplayer) MultiplayerWhileHitOnTrafficTimerTextEffect();
    // In multiplayer the score is a penalty for a hit, so it appears in the lane of the vehicle
    // hit, not the one overtaken.
    const int lane = multiplayer ? gm.lastCollidedTrafficVehicleLaneNumber : gm.lastOverTookVehicleLaneNumber;
    if (const Popup* popup = LanePopup(lane)) {
        PopupCycle(*popup, overtakeScoreFadeoutDuration);
        PopupText(*popup, value);
    }
    // After this copy both lane numbers are equal until the next overtake, so
    // TopDownViewUserOverTakeMiddle sees two different lanes only if it runs before it.
    gm.previousOverTakeVehicleLaneNumber = gm.lastOverTookVehicleLaneNumber;
}

void GamePlayUI::TopDownViewUserOverTakeMiddle() {
    const GameManager& gm = *GameManager::instance;
    // If the lane has no pop-up, the x position from an earlier call is kept.
    if (const Popup* current = LanePopup(gm.lastOverTookVehicleLaneNumber); current && current->rect)
        currentOverTake_XGlobalPosition = current->rect->position().x;
    if (const Popup* previous = LanePopup(gm.previousOverTakeVehicleLaneNumber); previous && previous->rect)
        previousOverTake_XGloablPosition = previous->rect->position().x;
    if (!middleOverTake.rect) return;
    middleOverTake.rect->SetAnchoredPosition(
        {std::fabs(currentOverTake_XGlobalPosition + previousOverTake_XGloablPosition),
         middleOverTake.rect->anchoredPosition().y});
    // Replays the animation with the text it already has; PopupText is not called, so no challenge
    // time is added.
    PopupCycle(middleOverTake, kMiddleFade);
}

void GamePlayUI::MultiplayerWhileHitOnTrafficTimerTextEffect() {
    if (GameManager::instance->userLastSelectedGameMode != GameModeId::Multiplayer) return;
    if (challengeTimerText) {
        challengeTimerText->color = kFlashRed;
        engine::Ref<engine::Text> timer = challengeTimerText;
        // Red lasts 2 * 0.3 = 0.6 seconds, exactly as long as the two scale steps below, so colour
        // and size return together.
        engine::Tweens::NewSequence()
            .AppendInterval(2 * kFlashStep)
            .AppendCallback([timer] {
                if (timer) timer->color = engine::Color::White();
            })
            .SetLink(*this);
    }
    if (challengeTimer_Transform) {
        engine::RectTransform& rect = *challengeTimer_Transform;
        // A hit during an earlier flash starts from normal size instead of growing from a
        // half-scaled one.
        rect.SetLocalScale({1, 1, 1});
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Scale(rect, 1.5f, kFlashStep))
            .Append(engine::Tweens::Scale(rect, 1, kFlashStep))
            .SetLink(*this);
    }
}

}  // namespace game
