#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class DynamicLocalizationKey;

// The challenge race's own read-outs on "Canvas/ChallengeModeGameUI": timer, target progress,
// mission panel; it also writes the start pop-up's text and the result's summary line. Outside
// the challenge mode it removes itself at start.
class ChallengeModeUIcontroller : public engine::Component {
public:
    // ---- state ----
    float animationTimein = 0;
    float intervalBetweenTime = 0;
    float challengeModeDistance = 0;
    int challengeMaxOvertakes = 0;
    float challengeHighSpeedToMaintain = 0;
    float challengeOppositeLaneHighSpeedTime = 0;
    int challengeMaxCombo = 0;
    float challengeFinishLineSpeed = 0;
    float challengeHighSpeedTimer = 0;
    // Seconds seen at high speed (HighSpeed) or at high speed on the opposite side; fills the
    // progress bar.
    float challengeModeTimer = 0;
    int overtakesRemaininsOld = 0;
    bool challengeModeMinandMaxValue = true;
    float previousChallengeHighSpeed = 0;
    float previousDistanceRemaining = 0, previousDistance = 0;
    bool challengeTimeEnd = true;
    bool resetChallengeTime = false;

    // ---- found by path at start ----
    engine::Ref<engine::Text> timer_Text;
    engine::Ref<engine::RectTransform> timer_Transform, timerPanel_Transform;
    engine::Ref<engine::Text> overtakes_Text, highSpeed_Text, distance_Text;
    engine::Ref<engine::RectTransform> overtakes_Transform, overtakesPanel_Transform;
    engine::Ref<engine::RectTransform> highSpeed_Transform, highSpeedPanel_Transform;
    engine::Ref<engine::RectTransform> distance_Transform, distancePanel_Transform;
    engine::Ref<engine::RectTransform> missionPanel_Transform;
    engine::Ref<engine::Text> missionLine_Text;
    engine::Ref<DynamicLocalizationKey> bottomLine_Key;
    engine::Ref<engine::Slider> speed_Slider;
    engine::Ref<engine::SceneObject> speedMarker_GO;
    engine::Ref<engine::Image> speedMarkerCar_Image;
    engine::Ref<engine::Text> speedStart_Text, speedEnd_Text, markerSpeed_Text;
    engine::Ref<engine::RectTransform> checkPoint_Transform;
    engine::Ref<engine::RectTransform> top_Transform, bottom_Transform;
    engine::Ref<DynamicLocalizationKey> popupType_Key;

    // ---- assigned by the scene ----
    engine::Ref<DynamicLocalizationKey> missionLine_Key;
    engine::Ref<engine::SceneObject> speedBarGroup_GO, markerSpeedGroup_GO, finishFlag_GO, clock_GO;
    engine::Ref<engine::Slider> progress_Slider;

    void Start() override;

    // Called by the car on every frame of a challenge race while it feeds the HUD.
    void UpdateGameUI();
    // Re-lays the panels for the current camera view.
    void CameraChallengeModeUI();

private:
    void FindObjects();
    engine::Routine SetTimer();
    engine::Routine ChallengePopUpSummary();
    void SetChallengeModeParameters();
    void MissionMoment();
    void CommonMission();
    void TimerReadout();
    void ReadoutStep();
    void EveryFrameStep();
    void ChallengeModeLowTimeAnimation();
    void ChallengeModeOverTakeTextAnim();
    void CarMinimumandMaximumSpeed();
    // Slides the speed bar to `target` in 0.2 s, restarted whenever the target moves; a tween a
    // frame would allocate.
    void MoveSpeedBar(float target);
    int OvertakesStillNeeded() const;
    int CombosStillNeeded() const;
    // The upper line with the count still needed, written again only when the count changed.
    void ShowMissionLine(int remaining);

    engine::Tween lowTimePulse_, lowTimeColour_;
    int missionLineShown_ = -1;
    float barFrom_ = 0, barTo_ = 0, barElapsed_ = 0;
    bool markerInBand_ = true;
    bool progressShown_ = false;
};

// "ChallengeModeGameUI" with its component, and the challenge panels of "Canvas/ChallengeMode":
// the mission panel with its lines and bars and the two groups that carry them.
ChallengeModeUIcontroller& BuildChallengeModeUI();
// The challenge type's line on the pause layer's start pop-up, which the challenge HUD writes.
void BuildChallengeTypeText();

}  // namespace game
