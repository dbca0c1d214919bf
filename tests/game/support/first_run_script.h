#pragma once
// A new player's way, as script lines, from the first start through the first-run guide into
// the first drive, and on through its result to the landing screen.
#include <string>

namespace first_run {

inline const std::string kIntoTheFirstRace =
    "wait-scene LandingScreen\n"
    "wait-for Onboarding_Canvas/Instruction/WomenInstruction 6\nwait 0.6\n"
    "tap Onboarding_Canvas/Instruction/WomenInstruction/WelcomeGotit_Button\n"
    "wait-for Onboarding_Canvas/AllGameModeIntro/GameModeGroup 1\n"
    "tap Onboarding_Canvas/AllGameModeIntro/SlideButton_Right\n"
    "wait-for Onboarding_Canvas/AllGameModeIntro/LocationGroup 1\n"
    "tap Onboarding_Canvas/AllGameModeIntro/NextButton_Button\nwait 0.5\n"
    "tap Onboarding_Canvas/Instruction/WomenInstruction/WelcomeGotit_Button\nwait 1.5\n"
    "tap Onboarding_Canvas/OnboardinInstructionLandingScene/TipsBox/OnBoardingInstructionOk_Button\nwait 0.5\n"
    "tap Onboarding_Canvas/OnboardinInstructionLandingScene/TipsBox/OnBoardingInstructionOk_Button\n"
    "wait-scene Green_Highway 20\nwait 1\ntap Challenge_OK_Button\nwait 5\ntap controlLayout_CloseBtn\n";

inline const std::string kToTheLandingScreen =
    kIntoTheFirstRace +
    "key up down\nwait-for GameOver_FX_Canvas/GameOver/BottomPanel/Home_Button 150\nkey up up\nwait 8\n"
    "tap GameOver_FX_Canvas/GameOver/BottomPanel/Home_Button\nwait-scene LandingScreen 20\nwait 2.5\n";

}  // namespace first_run
