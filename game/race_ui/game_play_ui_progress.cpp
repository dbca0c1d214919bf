// The HUD's race strips: the career and room progress map, the chase strip's place for the
// camera, and the career place of the camera button.
#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/online/network_client.h"
#include "game/race_ui/game_pause.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

// Pins on the progress map are switched on shortly after the start and then placed from each
// racer's distance, with separate paths for career and multiplayer because racers are identified
// differently. A pin hangs from the map's top edge, so y 0 is the finish and more negative values
// are further back. The chase strip moves between a top and a bottom panel with the camera, using
// the panel size recorded by its start-up routine.
constexpr engine::Color kOwnPin{0.3846f, 1, 0, 0.5019f};
// Above the finish line, where a pin rests once its racer is well past the end.
constexpr float kParkedPinY = 30;

void SetAlpha(engine::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

}  // namespace

engine::Routine GamePlayUI::PreviewMapSlotAssign() {
    // Waits a moment before reading the racer list, so the list can be filled after this routine
    // is started.
    co_await engine::WaitForSeconds{0.1f};
    const size_t racers = std::min(GameManager::instance->careerRaceModeCarsZPos.size(), careerRaceModePin_GO.size());
    for (size_t i = 0; i < racers; ++i)
        if (careerRaceModePin_GO[i]) careerRaceModePin_GO[i]->SetActive(true);
    // Without this, racers - 1 would wrap round to a huge index.
    if (racers == 0) co_return;
    // The player is the last entry: with 4 racers the own pin is number 3.
    if (engine::Image* own = careerRaceModePin_Image[racers - 1].get()) {
        own->color = kOwnPin;
        // Replaces the 0.5019 alpha that comes with kOwnPin, so the pin is as solid as the others.
        own->color.a = 0.8f;
    }
}

engine::Routine GamePlayUI::PreviewMapSlotAssignForMultiplayer() {
    co_await engine::WaitForSeconds{0.1f};
    const NetworkClient* client = NetworkClient::instance.get();
    if (!client) co_return;
    const auto& ids = client->userIDsArray;
    const auto& present = client->networkStatusCodeArray;
    // Bounded by both the ids and the pins, and the status array is checked separately because it
    // may be shorter.
    for (size_t i = 0; i < ids.size() && i < careerRaceModePin_GO.size(); ++i) {
        // A racer who left keeps its name and id in the room's table, not its pin.
        if (careerRaceModePin_GO[i]) careerRaceModePin_GO[i]->SetActive(i < present.size() && present[i] == 1);
        if (ids[i] == NetworkClient::clientID) {
            if (careerRaceModePin_Image[i]) careerRaceModePin_Image[i]->color = kOwnPin;
        } else {
            SetAlpha(careerRaceModePin_Image[i].get(), 0.8f);
        }
    }
}

void GamePlayUI::PreviewMapAllign(int s) {
    const GameManager& gm = *GameManager::instance;
    // The race distance is in kilometres and the car positions in metres.
    const float d = gm.careerRaceModeDistance * 1000;
    // The last test also keeps the division below from dividing by zero.
    if (s < 0 || size_t(s) >= gm.careerRaceModeCarsZPos.size() || size_t(s) >= gm.careerRacePlayersRankIndex.size() ||
        d <= 0)
        return;
    // s picks an entry in the position and rank lists; the rank list tells which racer's pin that
    // entry moves.
    const int racer = gm.careerRacePlayersRankIndex[size_t(s)];
    if (racer < 0 || size_t(racer) >= careerRacePreviewMapModePins_Recttransform.size()) return;
    engine::RectTransform* pin = careerRacePreviewMapModePins_Recttransform[size_t(racer)].get();
    if (!pin) return;
    // The distance left, scaled to the map. With a height of 400, a 5000 m race and a car at 1250
    // m, this is 400 * 3750 / 5000 = 300, so the pin sits at y -300.
    targetPosition = previewMapHeight * (d - gm.careerRaceModeCarsZPos[size_t(s)]) / d;
    const engine::Vector2 at = pin->anchoredPosition();
    // Past the line the pin climbs above the top edge until it is 20 units over, then jumps to its
    // parked place. In the same example that is 250 m beyond the finish.
    pin->SetAnchoredPosition({at.x, targetPosition <= -20 ? kParkedPinY : -targetPosition});
}

void GamePlayUI::PreviewMapAllignInMultiplayer(int playerIndex, float distanceZ) {
    const GameManager& gm = *GameManager::instance;
    const float d = gm.multiplayerTargetDistance * 1000;
    if (playerIndex < 0 || size_t(playerIndex) >= careerRacePreviewMapModePins_Recttransform.size() || d <= 0) return;
    engine::RectTransform* pin = careerRacePreviewMapModePins_Recttransform[size_t(playerIndex)].get();
    if (!pin) return;
    targetPosition = previewMapHeight * (d - distanceZ) / d;
    bool ownFinished = false;
    if (const NetworkClient* client = NetworkClient::instance.get()) {
        const size_t s = size_t(playerIndex);
        // Each array is checked for length before it is read, as the room's lists can be shorter
        // than the pin list.
        ownFinished = s < client->userIDsArray.size() && client->userIDsArray[s] == NetworkClient::clientID &&
                      s < client->playerCompletedTheRaceArray.size() && client->playerCompletedTheRaceArray[s];
    }
    // The player's own pin parks at the line as soon as the race is marked complete; the others
    // park only after the 20 unit margin.
    const bool parked = targetPosition <= -20 || (targetPosition <= 0 && ownFinished);
    const engine::Vector2 at = pin->anchoredPosition();
    pin->SetAnchoredPosition({at.x, parked ? kParkedPinY : -targetPosition});
}

engine::Routine GamePlayUI::ChaseModeUIgetInStartUpDelay() {
    if (chaseModeTopPanel_UI) {
        // Read before the wait, so the size is recorded before ChaseModeUICameraView can restore
        // it.
        chasePanelWidth = chaseModeTopPanel_UI->sizeDelta().x;
        chasePanelHeight = chaseModeTopPanel_UI->sizeDelta().y;
    }
    co_await engine::WaitForSeconds{2.3f};
    ChaseModeUICameraView();
}

void GamePlayUI::ChaseModeUICameraView() {
    engine::RectTransform* strip = chaseTargetCars_UI_Transform.get();
    if (!strip) return;
    const GameManager& gm = *GameManager::instance;
    if (gm.cameraType != CameraTypeId::TopDown) {
        if (!chaseModeTopPanel_UI) return;
        // Keeps the strip's place on screen when the parent changes, so the tween slides it from
        // there instead of letting it jump.
        strip->SetParent(chaseModeTopPanel_UI.get(), true);
        engine::Tweens::MoveAnchoredY(*strip, -36, 0.5f).SetLink(*this);
        return;
    }
    if (!chaseModeBottomPanel_UI) return;
    strip->SetParent(chaseModeBottomPanel_UI.get(), true);
    engine::Tweens::MoveAnchoredY(*strip, 0, 0.3f).SetLink(*this);
    const int targets = gm.numberOfChaseTargets;
    // Uses the size recorded at start-up, so ChaseModeUIgetInStartUpDelay has to run before a
    // switch to the top-down view.
    if (targets != 1 && targets != 2 && chaseModeTopPanel_UI)
        chaseModeTopPanel_UI->SetSizeDelta({chasePanelWidth, chasePanelHeight});
}

void GamePlayUI::PlaceCameraButtonForCareer() {
    if (!gamePause_Script || !gamePause_Script->cameraButton_rectTransform_ReferenceForCareerMode) return;
    engine::SceneObject* camera = engine::SceneObject::Find("Camera_Button");
    engine::RectTransform* rect = camera ? engine::GetRectTransform(*camera) : nullptr;
    if (!rect) return;
    // The parent is changed first because the anchored position is relative to it; zero then puts
    // the button on the reference, and it moves along with it.
    rect->SetParent(gamePause_Script->cameraButton_rectTransform_ReferenceForCareerMode.get(), true);
    rect->SetAnchoredPosition({0, 0});
}

}  // namespace game
