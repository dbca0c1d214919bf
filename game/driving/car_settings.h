#pragma once
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Light;
class ParticleSystem;
class Renderer;
class SceneObject;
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
    bool setOpponentColor = false, setOpponentNameAndAvatar = false;
    float setOpponentColorTime = 0, setOpponentNameAndAvatarInstructionTime = 0;
    int opponentPlayersLobbyPosition = 1;
    float multiplayer_StanceValue = 0;
    std::string multiplayer_NamePlate = "TOVA NIX";
    int multiplayer_SpeedUL = 1, multiplayer_BrakeUL = 1, multiplayer_HandlingUL = 1;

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
    void OnDestroy() override;

    void Init();
    void SetWheels();
    void SetCarInitialBodyColor();
    void SetCarBodyColor();
    void SetCarInitialLightColor();
    void SetCarLightColor();
    void SetDirectionalLightInLandingScene();
    void PlaySpark(bool status);

    bool isOpponent() const { return opponent_; }

private:
    void FindParts();
    void DropUnneededParts();
    void ApplyPaint(float fadeSeconds);
    void ShowUnderglow(int light);
    void SetSpeedLabel();
    bool opponent_ = false;
};

}  // namespace game
