/*
 * Holds one car's look, parts and stance, whether the car is the player's own or another racer's.
 * For another racer, outside code fills in the identity fields and raises request flags with a
 * time stamp, and Update polls them until their delay has passed. For the player, Update turns
 * slider input into wheel camber and body drop and stores both in GameManager's per-car arrays.
 * The ghost calls work as a pair: enabling saves the real materials that disabling puts back.
 * carId indexes the per-car arrays, so it must be valid before the stance and ghost methods run.
 */
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/material.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Light;
class ParticleSystem;
class Renderer;
class SceneObject;
class Slider;
class Text;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

class DynamicLocalizationKey;

// On every car template: gives the car its rims, paint, underglow and plate when it starts,
// keeps only the parts its scene needs, then raises GameManager.carIsReady.
class CarSettings : public engine::Component {
public:
    // ---- another racer's car (written by the multiplayer client before it starts) ----
    std::string opponent_multiplayerId;
    // Requests, not states: each stays set while its delay runs, so whoever raises one must also
    // stamp the matching time below.
    bool setOpponentColor = false, setOpponentNameAndAvatar = false;
    float setOpponentColorTime = 0, setOpponentNameAndAvatarInstructionTime = 0;
    // Zero-based index into GameManager's array of the same name, clamped to its size when the car
    // is placed.
    int opponentPlayersLobbyPosition = 1;
    float multiplayer_StanceValue = 0;
    std::string multiplayer_NamePlate = "TOVA NIX";
    // The name glows only when all three equal the top level.
    int multiplayer_SpeedUL = 1, multiplayer_BrakeUL = 1, multiplayer_HandlingUL = 1;
    bool playThisOpponentHorn = false;
    float lastHornPlayedTime = 0;

    // ---- the name group above an opponent, its glow and its ghost look ----
    std::shared_ptr<engine::Material> carName_Mat, carMaxEffect_Mat;
    engine::Ref<engine::Renderer> carName_TextMesh_Renderer;
    engine::Ref<engine::SceneObject> emojiPlane_GO;
    // Raising this starts the countdown in EmojiReset, which lowers it again after
    // emojiDisplayDuration seconds.
    bool emojiTauntedTimeStart = false;
    float timePeriodForEmoji = 0;
    float emojiDisplayDuration = 5;
    engine::Ref<engine::Renderer> logoRenderer;
    // True while the ghost materials are on. It stops a second swap from saving ghost materials as
    // the real ones.
    bool ghostMaterialUpdateOnce = false;
    std::shared_ptr<engine::Material> previousCarbodyMaterial_Multiplayer, previousCarMatteMaterial_Multiplayer,
        previousCarGlassMaterial_Multiplayer;
    bool carNameInMesh = false;
    engine::Ref<engine::TextMesh> multiplayerOpponentName;
    engine::Ref<engine::SceneObject> multiplayerOpponentGroup_GO;
    // Colours taken from the real materials at the swap; fading changes only the alpha put on
    // them.
    engine::Color carBodyColor, carMatteColor, carGlassColor;
    bool canControlAlphaOfTheGhost = false;
    // In degrees, wrapped so that its size stays below 360.
    float wheelRotationAngle = 0;

    // ---- stance editing ----
    engine::Ref<engine::Slider> stance_Slider;
    engine::Ref<engine::Text> stanceSlider_Value;
    // The first runs the front wheels' turn for editing, the second their turn back; each turn
    // clears the other's flag while it moves.
    bool tyreCanRotate = false, tyreDefaultPositionAnim = false;
    // carBodyHeightPosition is a positive drop, while the body's local y is its negative.
    float expectedSliderValue = 0, stanceSliderTimer = 0, currentSliderPos = 0, carBodyHeightPosition = 0;
    // One-shot signal from a finished tap; Update answers it by refreshing the label from the
    // stored value.
    bool sliderCheckOnce = false;

    // ---- the look in use ----
    int lightId = -1;
    int carId = -1;
    std::string goCarName;
    int colorId = -1;
    int wheelId = -1;
    float hornAudioSoundVol = 0;
    bool sparkEnabled = false;

    // ---- parts ----
    std::array<engine::Ref<engine::Renderer>, 5> carBottomLightRenderers;  // right, left, front, back, centre
    engine::Ref<engine::SceneObject> parentofBottomLight_GO, carShadow_GO;
    engine::Ref<engine::Transform> wheelsHolder;
    engine::Ref<engine::Transform> backLeftWheelRef, backRightWheelRef, frontLeftWheelRef, frontRightWheelRef;
    // Camber is written to these objects and an opponent's rolling spin to the transforms below,
    // so neither angle overwrites the other.
    engine::Ref<engine::SceneObject> backLeftWheel, backRightWheel, frontLeftWheel, frontRightWheel;
    engine::Ref<engine::Transform> frontLeftWheelTransform, frontRightWheelTransform, backLeftWheelTransform,
        backRightWheelTransform;
    engine::Ref<engine::SceneObject> frontHeadLight;
    engine::Ref<engine::TextMesh> carNamePlate;
    engine::Ref<engine::Renderer> carBodyRenderer, carMatteRenderer, carGlassRenderer;
    engine::Ref<engine::ParticleSystem> spark1, spark2;
    engine::Ref<engine::BoxCollider> carBoxCollider;
    engine::Ref<engine::SceneObject> carBody;
    engine::Ref<engine::AudioSource> gearShiftSound, carHorn;
    engine::Ref<engine::TextMesh> carNameMesh, carSpeedMesh;
    engine::Ref<DynamicLocalizationKey> carSpeedMeshKey;
    engine::Ref<engine::SceneObject> gameName_TextMesh_GO, carNameMesh_GO, carSpeedMesh_GO;
    engine::Ref<engine::Light> backBrakeReflectionLight;
    engine::Ref<engine::SceneObject> gearShiftSparkHolder;
    engine::Ref<engine::Light> userFrontHeadLight;
    engine::Ref<engine::SceneObject> frontLimit, headLampTorch, tovaNixLogo;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    void SetWheels();
    void SetCarInitialBodyColor();
    void SetCarBodyColor();
    void SetCarInitialLightColor();
    void SetCarLightColor();
    void SetDirectionalLightInLandingScene();
    void PlaySpark(bool status);

    // ---- stance (the garage drives it through GameManager's slider flags) ----
    void StanceTyreFrontFacing();
    void StanceTyreFrontFacingAnim();
    void CarStanceSliderOnDrag();
    void CarStanceSliderOnClick();
    void StanceTyreDefaultAnim();
    void CarBodyDefaultPosition();
    void StanceDefaultPosition();
    void StanceInLandingsceneGarage();
    // Body drop and label of a stance value 0..13.
    static float StanceBodyDrop(float value);
    // The percentage is cut, not rounded: with a maximum of 13, value 1 is 7.69 percent and reads
    // 7%.
    static std::string StanceLabel(float value);

    // ---- another racer's car ----
    void SetMultiplayerLightColor();
    void CarMultiplayerNameActive_Start();
    void CarNameMeshAssignToAllCarsInGarage(const std::string& racerId);
    void SetMultiplayerUserCarColor(int paint);
    void LookForCarMaxedEffect();
    void GhostMaterialEnableForMultiplayerInGameplay();
    void CarNameMeshAssignToAllCarsInGameplay();
    void ControlGhostAlpha(float alpha);
    void GhostMaterialDisableForMultiplayerInGarage();
    void UpdateMultiplayerWheelRotation(float accel);
    void UpdateOtherPlayerCarHorn();
    void MultiplayerRestartFromGameOver();
    void EmojiReset();
    // ---- the player's own car in a room ----
    void UserCarNameForMultiplayer();
    void MultiplayerUserCarFireEffectsWhenFullUpgrade();
    void UserCarNameDefaultPosition();

    bool isOpponent() const { return opponent_; }

private:
    void FindParts();
    void DropUnneededParts();
    void ApplyPaint(float fadeSeconds);
    void ShowUnderglow(int light);
    void SetSpeedLabel();
    void FindNameGroup();
    // Wheel and body poses of a stance value: while editing, or as stored at load.
    void StancePose(float value, bool atLoad);
    void EditingBodyPosition(float drop);
    void EditStance(float value);
    void TurnFrontWheels(float degrees);
    // Between 0 and 360 degrees, or -1 without the wheel, which lies outside both turning windows
    // and so ends either turn.
    float FrontRightYaw() const;
    void NameGlow(bool maxed, engine::Color target);
    // When set, the stored stance is not applied and the garage's stance editing is skipped.
    bool opponent_ = false;
};

}  // namespace game
