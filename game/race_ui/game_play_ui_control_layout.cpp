// The control-layout panel of the very first race: it shows where the controls are while the
// race runs on at a hundredth of its speed, until the player closes it.
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

constexpr float kPanelSeconds = 0.1f;
constexpr float kSlowMotion = 0.01f;
constexpr float kPanelAwayX = 2000;

}  // namespace

bool GamePlayUI::ShowsControlLayoutPanel() {
    const GameManager& gm = *GameManager::instance;
    return gm.onBoardingControlLayout_int == 0 && gm.autoAcceleration == AccelerationMode::Manual &&
           gm.numberOfGameLaunches == 1 && gm.userLastSelectedGameMode != GameModeId::Multiplayer;
}

engine::Routine GamePlayUI::OnBoardingControlLayout() {
    co_await engine::WaitForSeconds{3};
    GameManager& gm = *GameManager::instance;
    // The guide flag only stands for a panel that is really on screen, or it would hold back the
    // landing screen's pop-ups for the rest of the launch.
    if (gm.onBoardingControlLayout_int != 0 || gm.autoAcceleration == AccelerationMode::Automatic) co_return;
    if (gm.numberOfGameLaunches != 1 || !controlLayoutPanel_GO) co_return;
    gm.onboardingIsOnscreen = true;
    gm.gamePauseAutoPopupNotOnBoardingInstruction = true;
    engine::Time::SetTimeScale(kSlowMotion);
    if (controlLayout_CloseBtn) engine::EventSystem::Get().SetSelected(controlLayout_CloseBtn.get());
    const bool android = gm.platform == GameManager::Platform::Android;
    for (size_t i = 0; i < controlLayoutImage.size(); ++i)
        if (controlLayoutImage[i]) controlLayoutImage[i]->SetActive(i != (android ? 0u : 1u));
    controlLayoutPanel_GO->SetActive(true);
    if (controlLayoutPanel_BgFade) engine::Tweens::Fade(*controlLayoutPanel_BgFade, 0.5f, kPanelSeconds).SetUpdate(true);
    if (controlLayoutPanel_Rect) engine::Tweens::MoveAnchoredX(*controlLayoutPanel_Rect, 0, kPanelSeconds).SetUpdate(true);
}

void GamePlayUI::ControlLayoutCloseAction() {
    GameManager& gm = *GameManager::instance;
    engine::Time::SetTimeScale(1);
    gm.isGamePaused = false;
    gm.gamePauseAutoPopupNotOnBoardingInstruction = false;
    gm.onboardingIsOnscreen = false;
    if (controlLayoutPanel_BgFade) engine::Tweens::Fade(*controlLayoutPanel_BgFade, 0, kPanelSeconds).SetUpdate(true);
    if (controlLayoutPanel_Rect) {
        engine::Ref<engine::SceneObject> panel = controlLayoutPanel_GO;
        engine::Tweens::MoveAnchoredX(*controlLayoutPanel_Rect, kPanelAwayX, kPanelSeconds).SetUpdate(true).OnComplete([panel] {
            if (panel) panel->SetActive(false);
        });
    } else if (controlLayoutPanel_GO) {
        controlLayoutPanel_GO->SetActive(false);
    }
    if (gm.onBoardingControlLayout_int == 0) {
        gm.onBoardingControlLayout_int = 1;
        if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetControlLayoutOnboardingInstruction(1);
    }
}

}  // namespace game
