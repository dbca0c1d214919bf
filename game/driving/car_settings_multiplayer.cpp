// Another racer's car: its underglow, name and avatar above it, its lobby paint and place,
// the see-through ghost of the race with its wheel spin and horn, and the player's own name
// group in a room.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/tween/render_tweens.h"
#include "game/core/game_manager.h"
#include "game/driving/car_settings.h"
#include "game/online/network_client.h"

namespace game {

namespace {

// Seconds a request must age before it is served. Until then its flag stays set and Update tries
// again on the next frame.
constexpr float kRequestDelay = 0.5f;
constexpr float kLobbyPaintAlpha = 0.2f;
constexpr float kHornSeconds = 1.2f;
// Distance along z at which an opponent's horn has faded to nothing.
constexpr float kHornFadeDistance = 100;
constexpr float kHornShare = 0.6f;
constexpr float kWheelSpinFactor = 45;
constexpr int kGlowCar = 12, kTwoMaterialCar = 10;
// Compared for equality, so a level above or below 5 does not count as maxed.
constexpr int kMaxedLevel = 5;

bool InScene(SceneName scene) { return GameManager::instance->currentScene == scene; }
bool MultiplayerMode() { return GameManager::instance->userLastSelectedGameMode == GameModeId::Multiplayer; }
// The instance is tested first, so this is simply false while no client exists.
bool SocketConnected() { return NetworkClient::instance && NetworkClient::instance->IsConnected(); }

void Show(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

std::shared_ptr<engine::Texture> Avatar(int index) {
    // A peer's avatar number indexes the pictures: out of range shows the first.
    if (index < 0 || index >= kAvatarCount) index = 0;
    return engine::Resources::Load<engine::Texture>("ProfileLogo/" + std::to_string(index));
}

engine::Color WithAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

// White stands in for a missing material, so the stored ghost colours are always defined.
engine::Color MaterialColor(const std::shared_ptr<engine::Material>& m) {
    return m ? m->color() : engine::Color::White();
}

}  // namespace

// Fills in the name's text mesh only when none is set, so calling it again is cheap and keeps an
// assigned one. Without a group it changes nothing.
void CarSettings::FindNameGroup() {
    if (!multiplayerOpponentGroup_GO) return;
    engine::Transform& group = multiplayerOpponentGroup_GO->transform();
    if (!multiplayerOpponentName) multiplayerOpponentName = group.gameObject().GetComponentInChildren<engine::TextMesh>(true);
}

// Underglow and shadow replace each other: a valid light colours the planes and hides the shadow,
// anything else shows the shadow and destroys the underglow's parent object. Since that parent is
// destroyed and not hidden, this is no on/off switch.
void CarSettings::SetMultiplayerLightColor() {
    if (carId < 0 || !GameManager::instance->enableMultiplayerOpponent) return;
    if (lightId >= 1 && lightId < kLightCount) {
        // The range test keeps 0 out, so entry 0 of the colour table is not read here.
        const engine::Color c = GameManager::instance->carBottomLightColorCode[size_t(lightId)];
        for (auto& plane : carBottomLightRenderers)
            if (plane && plane->material()) plane->material()->SetColor("_BaseColor", c);
        Show(carShadow_GO.get(), false);
        return;
    }
    Show(carShadow_GO.get(), true);
    if (parentofBottomLight_GO) engine::SceneObject::Destroy(parentofBottomLight_GO.get());
}

// Decides the fate of the name group from mode, connection and scene. An online race shows it with
// the player's own name and avatar; an offline race in another mode, or the landing screen,
// destroys it; the rest only hide it.
void CarSettings::CarMultiplayerNameActive_Start() {
    GameManager& gm = *GameManager::instance;
    FindNameGroup();
    const bool race = InScene(SceneName::GameScene);
    if (MultiplayerMode() && SocketConnected() && race) {
        Show(multiplayerOpponentGroup_GO.get(), true);
        if (multiplayerOpponentName) multiplayerOpponentName->text = gm.playerName;
        if (logoRenderer && logoRenderer->material()) logoRenderer->material()->SetMainTexture(Avatar(gm.avatarLogo_Index));
    } else if (!MultiplayerMode() && !SocketConnected() && race) {
        if (multiplayerOpponentGroup_GO) engine::SceneObject::Destroy(multiplayerOpponentGroup_GO.get());
    } else if (InScene(SceneName::LandingScreen)) {
        if (multiplayerOpponentGroup_GO) engine::SceneObject::Destroy(multiplayerOpponentGroup_GO.get());
    } else {
        // Also reached in a race when mode and connection disagree, for example multiplayer mode
        // with the socket down. The group then survives and can be shown again later.
        Show(multiplayerOpponentGroup_GO.get(), false);
    }
}

// Update calls this each frame in multiplayer mode, so the tests at the top do the waiting:
// nothing happens until a request is set, has aged past the delay, and carNameInMesh is still
// false.
void CarSettings::CarNameMeshAssignToAllCarsInGarage(const std::string& racerId) {
    GameManager& gm = *GameManager::instance;
    if (!MultiplayerMode() || !SocketConnected() || !InScene(SceneName::Garage) || carNameInMesh ||
        !gm.enableMultiplayerOpponent || !setOpponentNameAndAvatar ||
        engine::Time::time() - setOpponentNameAndAvatarInstructionTime <= kRequestDelay)
        return;
    Show(carNameMesh_GO.get(), false);
    Show(multiplayerOpponentGroup_GO.get(), true);
    const NetworkClient& client = *NetworkClient::instance;
    const std::vector<std::string>& ids = client.userIDsArray;
    // The same slot number links the id, name and avatar arrays, hence the bound on the avatar
    // array as well. The loop does not stop at a match, so with a repeated id the last slot wins.
    for (size_t slot = 0; slot < ids.size() && slot < gm.avatarLogoArray.size(); ++slot) {
        if (ids[slot] != racerId) continue;
        // The names can be fewer than the ids; the text then stays as it was while the avatar is
        // still set.
        if (multiplayerOpponentName && slot < client.userNamesArray.size())
            multiplayerOpponentName->text = client.userNamesArray[slot];
        if (logoRenderer && logoRenderer->material())
            logoRenderer->material()->SetMainTexture(Avatar(gm.avatarLogoArray[slot]));
    }
    // From here on the guard above returns early, so the lookup is not repeated on later frames.
    carNameInMesh = true;
    LookForCarMaxedEffect();
    setOpponentNameAndAvatar = false;
}

// Makes the name glow for a fully upgraded car. With maxed false it returns without undoing an
// earlier glow, so it can add the effect but not remove it.
void CarSettings::NameGlow(bool maxed, engine::Color target) {
    if (!maxed || !multiplayerOpponentName) return;
    // The setting controls only the extra effect material; the colour change below happens either
    // way.
    if (GameManager::instance->userCarNameFireEffect) {
        carName_TextMesh_Renderer = multiplayerOpponentName.get();
        // The name's own material is read before the pair is assigned, so that the text keeps it
        // in first place with the effect second.
        carName_Mat = carName_TextMesh_Renderer->sharedMaterial();
        carMaxEffect_Mat = engine::Resources::Load<engine::Material>("CarMax_Mat/Mesh_MeshEffect");
        carName_TextMesh_Renderer->SetSharedMaterials({carName_Mat, carMaxEffect_Mat});
    }
    engine::Tweens::ColorTo(*multiplayerOpponentName, target, 1);
}

// Uses the levels sent for this opponent, not the player's upgrade arrays. Levels 5, 5 and 4 give
// no glow.
void CarSettings::LookForCarMaxedEffect() {
    NameGlow(multiplayer_SpeedUL == kMaxedLevel && multiplayer_BrakeUL == kMaxedLevel &&
                 multiplayer_HandlingUL == kMaxedLevel,
             GameManager::instance->carMaxOutEffectColor);
}

namespace {

// Looks at the player's selected car, which need not be the carId of the component that asks. The
// range test covers a selection that is not set, which would otherwise index outside the arrays.
bool SelectedCarMaxed() {
    const GameManager& gm = *GameManager::instance;
    const int car = gm.userLastSelectedCar;
    if (car < 0 || car >= kCarCount) return false;
    return gm.currentSpeedUpgradLevel[size_t(car)] == kMaxedLevel &&
           gm.currentBrakeUpgradLevel[size_t(car)] == kMaxedLevel &&
           gm.currentHandlingUpgradLevel[size_t(car)] == kMaxedLevel;
}

}  // namespace

// FindNameGroup comes first because both the text and the glow need multiplayerOpponentName;
// without it they are skipped.
void CarSettings::UserCarNameForMultiplayer() {
    GameManager& gm = *GameManager::instance;
    FindNameGroup();
    Show(carNameMesh_GO.get(), false);
    if (multiplayerOpponentName) multiplayerOpponentName->text = gm.playerName;
    if (logoRenderer && logoRenderer->material()) logoRenderer->material()->SetMainTexture(Avatar(gm.avatarLogo_Index));
    Show(multiplayerOpponentGroup_GO.get(), true);
    NameGlow(SelectedCarMaxed(), gm.carMaxOutEffectColor);
}

// Applies the same test as in the room but tweens to the gameplay colour. It does not look for the
// name mesh itself, so it has an effect only once that has been found.
void CarSettings::MultiplayerUserCarFireEffectsWhenFullUpgrade() {
    NameGlow(SelectedCarMaxed(), GameManager::instance->carMaxOutEffectColorMultiplayerGamePlay);
}

// Swaps visibility back to the car's own name mesh. The group keeps its text, avatar and any glow
// for the next time it is shown.
void CarSettings::UserCarNameDefaultPosition() {
    Show(multiplayerOpponentGroup_GO.get(), false);
    Show(carNameMesh_GO.get(), true);
}

// Paints an opponent's car and moves it to its lobby place once the request has aged. Update
// passes colorId here each frame, so the flag and delay tests decide when it acts.
void CarSettings::SetMultiplayerUserCarColor(int paint) {
    GameManager& gm = *GameManager::instance;
    if (!setOpponentColor || engine::Time::time() - setOpponentColorTime <= kRequestDelay || !MultiplayerMode()) return;
    // Clamping keeps a peer's number inside the table: the unset -1 becomes entry 0, and too large
    // a number becomes the last paint.
    const engine::Color c = gm.colorCode[size_t(std::clamp(paint, 0, kPaintCount - 1))];
    if (carId == kGlowCar && carBodyRenderer && carBodyRenderer->material()) {
        carBodyRenderer->material()->SetColor("_Color", c);
        carBodyRenderer->material()->SetColor("_EmissionColor", c);
        // Outside the garage this car takes its paint at full strength: returning here skips the
        // 0.2 alpha and the move, and leaves the request set.
        if (!InScene(SceneName::Garage)) return;
    }
    if (carBodyRenderer && carBodyRenderer->material()) carBodyRenderer->material()->SetColor(WithAlpha(c, kLobbyPaintAlpha));
    setOpponentColor = false;
    // With three places, position 5 becomes index 2. The array must not be empty, as the upper
    // bound would then be -1.
    const int place = std::clamp(opponentPlayersLobbyPosition, 0, int(gm.opponentPlayersLobbyPosition.size()) - 1);
    transform().SetPosition(gm.opponentPlayersLobbyPosition[size_t(place)]);
}

// Swaps the car to see-through materials once per race. The body renderer is required, while matte
// and glass parts are optional and are skipped when absent.
void CarSettings::GhostMaterialEnableForMultiplayerInGameplay() {
    GameManager& gm = *GameManager::instance;
    if (!MultiplayerMode() || !SocketConnected() || !InScene(SceneName::GameScene) || ghostMaterialUpdateOnce ||
        gm.gameOver || !carBodyRenderer)
        return;
    if (carId != kGlowCar) Show(tovaNixLogo.get(), false);
    // The real materials must be saved before the swap below; in the other order the ghosts would
    // be saved and the garage could not restore the car.
    previousCarbodyMaterial_Multiplayer = carBodyRenderer->material();
    previousCarMatteMaterial_Multiplayer = carMatteRenderer ? carMatteRenderer->material() : nullptr;
    previousCarGlassMaterial_Multiplayer = carGlassRenderer ? carGlassRenderer->material() : nullptr;
    // Each car has its own folder: carId 3 loads its body from GhostMaterials/Car3/CarBody.
    const std::string ghosts = "GhostMaterials/Car" + std::to_string(carId);
    carBodyRenderer->SetSharedMaterial(engine::Resources::Load<engine::Material>(ghosts + "/CarBody"));
    if (carMatteRenderer) carMatteRenderer->SetSharedMaterial(engine::Resources::Load<engine::Material>(ghosts + "/Matte"));
    if (carGlassRenderer) carGlassRenderer->SetSharedMaterial(engine::Resources::Load<engine::Material>(ghosts + "/Glass"));
    // Colours come from the saved materials and not from the ghosts, so the ghost keeps the
    // racer's paint.
    carBodyColor = MaterialColor(previousCarbodyMaterial_Multiplayer);
    carMatteColor = MaterialColor(previousCarMatteMaterial_Multiplayer);
    carGlassColor = MaterialColor(previousCarGlassMaterial_Multiplayer);
    // Only the body is coloured at once; matte and glass get their colours with the first
    // ControlGhostAlpha call.
    if (carBodyRenderer->material()) carBodyRenderer->material()->SetColor(carBodyColor);
    ghostMaterialUpdateOnce = canControlAlphaOfTheGhost = true;
    const engine::Vector3 p = transform().position();
    // Only the height changes, taken from the per-car table; x and z stay where the car is.
    transform().SetPosition({p.x, gm.carHeightAdjust[size_t(carId)], p.z});
    CarNameMeshAssignToAllCarsInGameplay();
}

void CarSettings::CarNameMeshAssignToAllCarsInGameplay() {
    if (!MultiplayerMode() || !SocketConnected() || !InScene(SceneName::GameScene)) return;
    Show(multiplayerOpponentGroup_GO.get(), true);
    Show(carNameMesh_GO.get(), false);
}

// Ignored until the ghost materials are on, so a fade cannot reach the real materials through this
// method.
void CarSettings::ControlGhostAlpha(float alpha) {
    if (!canControlAlphaOfTheGhost) return;
    if (carBodyRenderer) {
        // These two bodies have each of their materials faded with its own colour kept. The other
        // cars fade a single material from the stored body colour.
        if (carId == kTwoMaterialCar || carId == kGlowCar) {
            for (const auto& m : carBodyRenderer->materials())
                if (m) m->SetColor(WithAlpha(m->color(), alpha));
        } else if (carBodyRenderer->material()) {
            carBodyRenderer->material()->SetColor(WithAlpha(carBodyColor, alpha));
        }
    }
    if (carMatteRenderer && carMatteRenderer->material()) carMatteRenderer->material()->SetColor(WithAlpha(carMatteColor, alpha));
    if (carGlassRenderer && carGlassRenderer->material()) carGlassRenderer->material()->SetColor(WithAlpha(carGlassColor, alpha));
}

// Undoes the ghost swap back in the garage. The ghostMaterialUpdateOnce test guarantees that
// materials were saved first; without it, null ones could be assigned.
void CarSettings::GhostMaterialDisableForMultiplayerInGarage() {
    GameManager& gm = *GameManager::instance;
    if (!MultiplayerMode() || !SocketConnected() || !InScene(SceneName::Garage) || !ghostMaterialUpdateOnce) return;
    if (carId != kGlowCar) Show(tovaNixLogo.get(), true);
    if (carBodyRenderer) carBodyRenderer->SetSharedMaterial(previousCarbodyMaterial_Multiplayer);
    if (carMatteRenderer) carMatteRenderer->SetSharedMaterial(previousCarMatteMaterial_Multiplayer);
    if (carGlassRenderer) carGlassRenderer->SetSharedMaterial(previousCarGlassMaterial_Multiplayer);
    // Lets the next race swap again, saving the materials the car has by then.
    ghostMaterialUpdateOnce = false;
    const engine::Vector3 p = transform().position();
    transform().SetPosition({p.x, gm.carHeightAdjust[size_t(carId)], p.z});
    Show(multiplayerOpponentGroup_GO.get(), true);
    canControlAlphaOfTheGhost = false;
}

// Shows the current angle first and advances it last, so a new acceleration is visible on the next
// call. Spin goes to the transforms and stance camber to the wheel objects.
void CarSettings::UpdateMultiplayerWheelRotation(float accel) {
    const float w = wheelRotationAngle, s = multiplayer_StanceValue;
    if (frontLeftWheelTransform) frontLeftWheelTransform->SetLocalEulerAngles({w, 0, 0});
    if (backLeftWheelTransform) backLeftWheelTransform->SetLocalEulerAngles({w, 0, 0});
    // The right wheels stand turned by 180 degrees about y, so their spin takes the opposite sign.
    if (frontRightWheelTransform) frontRightWheelTransform->SetLocalEulerAngles({-w, 0, 0});
    if (backRightWheelTransform) backRightWheelTransform->SetLocalEulerAngles({-w, 0, 0});
    if (frontLeftWheel) frontLeftWheel->transform().SetLocalEulerAngles({0, 0, -s});
    if (frontRightWheel) frontRightWheel->transform().SetLocalEulerAngles({200, 180, s});
    if (backLeftWheel) backLeftWheel->transform().SetLocalEulerAngles({0, 0, -s});
    if (backRightWheel) backRightWheel->transform().SetLocalEulerAngles({0, 180, -s});
    // At accel 2 and a 0.02 second frame the angle grows by 2 * 45 * 0.02 = 1.8 degrees. The wrap
    // turns 360.8 into 0.8, so the float does not grow and lose precision over a long race.
    wheelRotationAngle = std::fmod(w + accel * kWheelSpinFactor * engine::Time::deltaTime(), 360.0f);
}

void CarSettings::UpdateOtherPlayerCarHorn() {
    if (!carHorn) return;
    const GameManager& gm = *GameManager::instance;
    // Both are needed: the flag says the horn was asked for, the time stamp ends it after 1.2
    // seconds. A newer stamp during that time prolongs it.
    if (engine::Time::time() - lastHornPlayedTime < kHornSeconds && playThisOpponentHorn) {
        if (!carHorn->enabled()) carHorn->SetEnabled(true);
        const float dz = gm.gameCameraTransform ? std::fabs(gm.gameCameraTransform->position().z - transform().position().z) : 0;
        // Only distance along z counts, and no camera means distance 0. At 25 units v is 0.75, so
        // the horn plays at 0.75 * 0.6 = 0.45 of its own volume; from 100 units on it is silent.
        const float v = std::clamp(1 - dz / kHornFadeDistance, 0.0f, 1.0f);
        carHorn->volume = v * hornAudioSoundVol * kHornShare;
        return;
    }
    if (carHorn->enabled()) {
        // Full volume is put back before switching off, so the distance fade does not stay on the
        // source.
        carHorn->volume = hornAudioSoundVol;
        carHorn->SetEnabled(false);
    }
    playThisOpponentHorn = false;
}

void CarSettings::MultiplayerRestartFromGameOver() { Show(multiplayerOpponentGroup_GO.get(), true); }

void CarSettings::EmojiReset() {
    if (!emojiTauntedTimeStart) return;
    // Counts only while Update runs in multiplayer mode. On expiry the timer returns to 0, so the
    // next emoji gets its full time, and the name group takes the emoji's place again.
    timePeriodForEmoji += engine::Time::deltaTime();
    if (timePeriodForEmoji < emojiDisplayDuration) return;
    timePeriodForEmoji = 0;
    Show(multiplayerOpponentGroup_GO.get(), true);
    Show(emojiPlane_GO.get(), false);
    emojiTauntedTimeStart = false;
}

}  // namespace game
