/*
 * Declares a component whose public fields hold its settings, its running flags and its handles to
 * the vehicle's scene parts. The engine drives it through the overridden callbacks, while the
 * setup steps and the separate updates for wheels, lights, siren and collider stay private.
 * RecomputeDistances is the one public method that is not an engine callback.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
// Declarations are enough here because the class holds these types only through Ref, shared_ptr,
// pointers and references. Color is stored by value, so its full header is included.
class AudioSource;
class Collider;
class Material;
class Renderer;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

// Presents one traffic vehicle that TrafficManager moves: wheels, indicators, brake lights,
// headlight flashes, sirens, parts switched off with distance, the collider near the camera,
// and the overtake report when the player's overtake box leaves it.
class TrafficVehicleController : public engine::Component {
public:
    template <class T> using Ref = engine::Ref<T>;
    using MaterialPtr = std::shared_ptr<engine::Material>;

    // ---- template settings ----
    int extraWheelSets = 0;
    float wheelRotationSpeed = 3;
    bool tailLights = false;
    bool hasBrakeLightMaterial = true;
    bool hasSierene = false;

    // Matches a wheel radius of about 0.33, since 2 * pi * 0.33 is roughly 2.073.
    static constexpr float WHEEL_CIRCUMFERENCE = 2.07339f;
    // These distances are starting values. With them, a vehicle 100 away is beyond the limits for
    // wheels (35), lights (60) and small parts (80), but still within the one for lens flares
    // (200).
    float wheelRotationVisibleDistance = 35;
    float lensFlareVisibleDistance = 200;
    float smallRenderPartsDistance = 80;
    float lightsRenderDistance = 60;
    float upwardVehicleHeadLightsRenderDistance = 120;
    float blinkDuration = 0.8f;
    float frontLightBlinkDuration = 0.05f;
    // The lowest common multiple of the three is 1.2, so lamps toggled at these intervals fall
    // back into step only every 1.2.
    float siereneRedBlinkDuration = 0.2f, siereneWhiteBlinkDuration = 0.3f, siereneBlueBlinkDuration = 0.4f;
    int cachedCameraType = -1;
    int thisVehicleNumber = -1;

    // ---- state ----
    std::string thisVehicleName, thisVehicleTag;
    bool thisVehicleInOppositeLane = false;
    float forwardDistance = 0;
    float wheelRotationXAngle = 0;
    bool onObjectLODmode = false, onLightLODmode = false, onLightEffectsLODmode = false;
    bool canEnableLensFlares = false, blinkFrontLight = false;
    bool indicatorLightsOn = true, brakeLightsOn = true;
    bool blinkRedSierene = false, blinkWhiteSierene = false, blinkBlueSierene = false, playSiereneSound = false;
    bool canOffRigidbody = false;
    engine::Color _indicatorFlareColor{1, 0.62f, 0.1f, 0};

    // ---- parts ----
    Ref<engine::Transform> frontRightWheel, frontLeftWheel, rearRightWheel, rearLeftWheel;
    std::vector<Ref<engine::Transform>> extraWheelSetsArray;
    Ref<engine::SceneObject> namePlateGO;
    Ref<engine::Renderer> leftIndicator, rightIndicator, leftBrakeLight, rightBrakeLight;
    Ref<engine::SceneObject> leftIndicatorReflection, rightIndicatorReflection, brakeFloorReflection;
    Ref<engine::SceneObject> headLightEffects, headLampTorch, outerLightsGO, innerLightsGO, shadowHolderGO;
    // Shared ownership keeps these materials alive while the controller holds them. A change made
    // through one pointer shows wherever the same material is used.
    std::vector<MaterialPtr> brakeFlares;
    Ref<engine::SceneObject> brakeHolder, frontHeadHolder, indicatorHolder;
    MaterialPtr leftIndicatorFlare, rightIndicatorFlare;
    Ref<engine::SceneObject> leftIndicatorObject, rightIndicatorObject;
    Ref<engine::SceneObject> siereneHolder, siereneRed, siereneWhite, siereneBlue;
    Ref<engine::AudioSource> siereneSound;

    void Start() override;
    void Update() override;
    // Enter and stay share one handler, so the response repeats for as long as contact lasts.
    void OnCollisionEnter(const engine::Collision& c) override { MoveAwayFrom(c); }
    void OnCollisionStay(const engine::Collision& c) override { MoveAwayFrom(c); }
    void OnCollisionExit(const engine::Collision& c) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The level-of-detail distances for a camera type (recomputed when it changes).
    void RecomputeDistances(int cameraType);

private:
    void FindWheels();
    void SetUpChaseCarParts();
    void SetUpLights();
    void SetUpFlares(bool night);
    void TurnWheels(float dt);
    void UpdateLevelOfDetail();
    void UpdateHeadlightFlash(bool night, float now);
    void UpdateIndicators(bool night, float now);
    void LightIndicator(int side, bool night);
    void SwitchIndicatorsOff();
    void UpdateBrakeLights(bool night);
    void UpdateSiren(float now);
    void UpdateLensFlares(bool night);
    void UpdateCollider();
    void MoveAwayFrom(const engine::Collision& c);
    // Tells the car this vehicle left the overtake box `box`.
    void ReportPassed(const engine::Collider* box);
    bool Night() const;

    // A plain pointer that owns nothing and is null until assigned, so code that may run earlier
    // has to test it.
    engine::Collider* collider_ = nullptr;
};

}  // namespace game
