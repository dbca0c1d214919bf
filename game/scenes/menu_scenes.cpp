// The landing screen and the garage. Their screens are built by the menus and garage code;
// for now the landing screen has its camera and a canvas.
#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "game/scenes/game_scenes.h"
#include "game/world/landing_screen_rotation.h"
#include "game/world/landing_traffic_manager.h"
#include "game/core/ui_build.h"
#include "game/garage/garage.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/main_menu.h"
#include "game/menus/qvid_ui.h"
#include "game/modes/career_race_mode_ui.h"
#include "game/modes/challenge_mode.h"
#include "game/modes/game_mode.h"
#include "game/online/multiplayer_ui.h"
#include "game/online/server_time_out_popup_control.h"
#include "game/results/daily_rewards_twenty_four_hours.h"
#include "game/results/onboarding_instruction.h"

namespace game {

namespace {

void BuildSun() {
    engine::SceneObject& sun = engine::SceneObject::Create("Directional Light");
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::Light::Type::Directional;
    sun.transform().SetEulerAngles({50, -30, 0});
}

void BuildTitledCanvas(const char* title, float y = 420) {
    using namespace ui_build;
    engine::SceneObject& canvas = MakeCanvas("Canvas", 0);
    engine::SceneObject& label = MakeBox("Title", &canvas.transform(), {0, y}, {1200, 120});
    AddText(label, title, 72);
}

}  // namespace

void BuildLandingScene() {
    UseSceneSky(false);
    BuildSun();
    BuildShowroom();
    BuildLandingTraffic();
    BuildTitledCanvas("OVERLANE", 320);
    BuildHeaderPanel();
    MainMenu& menu = BuildMainMenu();
    BuildDailyRewards(menu);
    BuildOnboardingInstruction(menu.dailyBonus_Button.get(), menu.dailyRewardsClose_Button.get());
}

void BuildGarageScene() {
    Garage& garage = BuildGarage();
    HeaderPanelUI& header = BuildHeaderPanel();
    QVID_UI& account = BuildQvidUI(ui_build::MakeCanvas("QVID_Canvas", 40));
    account.QVID_Button_PlayerProfile = header.signOut_Button;
    account.backButton_GO = engine::SceneObject::Find("Canvas/BackBUttonPanelBG");
    garage.registrationOrLoginBlock_GO = account.registrationOrLoginBlock_GO;
    garage.verificationCodeBlock_GO = account.verificationCodeBlock_GO;
    garage.userHasAccountBlock_GO = account.userHasAccountBlock_GO;
    garage.verificationMailID_TMPKey = account.information_TextKey;
    garage.resendCode_Button = account.resendCode_Button;
    garage.sendVerificationCode_Btn_Recttransform = account.sendVerificationCode_Btn_Recttransform;
    // Across the view, well beyond the camera's orbit round the shown car: never between them.
    BuildLandingTraffic({2.74f, 0, 26}, 90);
    if (engine::SceneObject* fx = engine::SceneObject::Find("FX_Canvas")) {
        BuildGameModePicker(fx->transform());
        BuildMultiplayerUI(fx->transform(), garage, header, account);
    }
    // The garage's own "Canvas" (the one with Next), not another scene's that is still loaded.
    if (engine::SceneObject* next = engine::SceneObject::Find("Canvas/NextBUttonPanelBG")) {
        BuildChallengeMap(*next->transform().parent());
        if (engine::SceneObject* fx = engine::SceneObject::Find("FX_Canvas"))
            BuildCareerMap(*next->transform().parent(), fx->transform());
    }
    BuildServerTimeOutPopupControl();
}

}  // namespace game
