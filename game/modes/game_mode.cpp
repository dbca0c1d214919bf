#include "game/modes/game_mode.h"

#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/toast_message.h"
#include "game/garage/garage.h"
#include "game/online/network_client.h"

namespace game {

namespace {
constexpr int kUnchanged = -1;
constexpr float kPanelOutX = -3000;
}  // namespace

void GameMode::SelectMode(int mode, int nextStep, int backStep) {
    GameManager& gm = *GameManager::instance;
    gm.userLastSelectedGameMode = mode;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLastSelectedGameMode(mode);
    if (Garage* garage = Garage::instance.get()) {
        garage->nextClickCount = nextStep;
        if (backStep != kUnchanged) garage->backClickCount = backStep;
        garage->GameModeSelectionPanel();
    }
}

void GameMode::CareerButtonAction() { SelectMode(Challenge, GarageStep::ChallengeSelected, 2); }
void GameMode::EndlessButtonAction() { SelectMode(Endless, GarageStep::RoadModeSelected, kUnchanged); }
void GameMode::ChaseButtonAction() { SelectMode(Chase, GarageStep::RoadModeSelected, kUnchanged); }
void GameMode::TimeTrialButtonAction() { SelectMode(TimeTrial, GarageStep::RoadModeSelected, kUnchanged); }
void GameMode::FreeRideButtonAction() { SelectMode(FreeRide, GarageStep::RoadModeSelected, kUnchanged); }
void GameMode::CareerRaceButtonAction() { SelectMode(CareerRace, GarageStep::CareerRaceSelected, 2); }

void GameMode::MultiplayerButtonAction() {
    if (!NetworkClient::instance || !ToastMessage::instance) return;
    NetworkClient::instance->ToastMessage_String = "Please check your network connection!";
    ToastMessage::instance->ToastMessagePass();
}

void GameMode::BuyMode(int mode) {
    GameManager& gm = *GameManager::instance;
    if (gm.gameModeLocked[size_t(mode)] != 1) return;
    Garage* garage = Garage::instance.get();
    if (!garage || !garage->SpendCash(gm.gameModeMoney[size_t(mode)])) return;
    gm.SetGameModeLockStatus(mode, 0);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetGamemodeLockStattus(mode, 0);
    garage->GameModeSelectionPanel();
}

void GameMode::TimeTrialBuyButtonAction() { BuyMode(TimeTrial); }
void GameMode::ChaseModeBuyButtonAction() { BuyMode(Chase); }

void GameMode::GameModePanelSlideIn_Out() {
    if (!gameModePanel_Transform) return;
    const bool carView = GameManager::instance->garageSceneFarClip_DotweenControl;
    engine::Tweens::MoveAnchoredX(*gameModePanel_Transform, carView ? kPanelOutX : 0, 0.3f);
}

void GameMode::GameModePanelSlideOut() {
    if (gameModePanel_Transform) engine::Tweens::MoveAnchoredX(*gameModePanel_Transform, kPanelOutX, 0.3f);
}

}  // namespace game
