#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Slider;
}

namespace game {

// The race HUD on "Canvas/GamePlay_UI": read-outs refreshed by the car every 0.2 s, score
// pop-ups at overtakes and traffic hits, the combo and high-speed side panels.
class GamePlayUI : public engine::Component {
public:
    static inline engine::Ref<GamePlayUI> instance;

    // The combo bar: the car writes the seconds left of the combo window into it.
    engine::Ref<engine::Slider> overTakeCombo_Slider;

    void Awake() override;
    void OnDestroy() override;

    void UpdateGameUI();
    // position: 0 left, 1 middle, 2 right; any other shows nothing.
    void DisplayScore(int position, float value);
    void DisplayScoreTopDownCamera(float value);
    void TopDownViewUserOverTakeMiddle();
    void ShowGamePlayRewardedPopUp();
    void LooseTheRewardedChanceInGamePlay();
    // count: caught chase targets, 1 to 4.
    void ChaseCompletedUIAnim(int count);
    // s: race position whose career preview-map pin moves.
    void PreviewMapAllign(int s);
    // The first-run hand pointer: shown while the game-play tip is on, else hidden.
    void HandAnimation();
};

}  // namespace game
