#pragma once
// A new player's way into the first race: the first-run guide's welcome card, its two intro
// pages, the install bonus, the cash tip and the first-drive tip, tapped where the player taps them.
#include <gtest/gtest.h>

#include "game/menus/landing_fixture.h"
#include "game/support/tap.h"

namespace first_drive {

constexpr const char* kCard = "Onboarding_Canvas/Instruction/WomenInstruction/WelcomeGotit_Button";
constexpr const char* kNext = "Onboarding_Canvas/AllGameModeIntro/NextButton_Button";
constexpr const char* kOk = "Onboarding_Canvas/OnboardinInstructionLandingScene/TipsBox/OnBoardingInstructionOk_Button";

// From a new player's landing screen to the guide's last OK ("go"); false when a step is not there.
inline bool TapThroughTheGuide(LandingFixture& f) {
    if (!f.h.RunUntil([] { return Shown("Onboarding_Canvas/Instruction/WomenInstruction"); }, 5)) return false;
    f.h.Seconds(0.6f);
    for (const char* path : {kCard, kNext, kNext, kCard, kOk, kOk}) {
        if (!Shown(path)) return false;
        TapPath(f.h, path);
    }
    return true;
}

// On from the guide into the race: the challenge's start pop-up and the first-launch
// control-layout panel confirmed, then the 3-2-1-GO.
inline bool IntoTheFirstRace(LandingFixture& f) {
    if (!TapThroughTheGuide(f) || !f.InScene("Green_Highway")) return false;
    for (const char* button : {"Challenge_OK_Button", "controlLayout_CloseBtn"}) {
        if (!f.h.RunUntil([button] { return GameHarness::Shown(button); }, 10)) return false;
        f.h.Seconds(0.5f);
        if (!f.h.Tap(button)) return false;
    }
    f.h.Seconds(5);
    return f.gm().gameStarted;
}

// A crash ends the first race, and the result's garage button opens the garage.
inline bool FromTheFirstRaceToTheGarage(LandingFixture& f) {
    if (!IntoTheFirstRace(f)) return false;
    f.gm().carCollision = f.gm().majorCollision = true;
    if (!f.h.RunUntil([] { return GameHarness::Shown("Garage_Button"); }, 20)) return false;
    f.h.Seconds(1);
    if (!f.h.Tap("Garage_Button") || !f.InScene("Garage")) return false;
    return f.h.RunUntil([] { return !GameHarness::Shown("Preloading Canvas/LoadScene/loadingScreen"); }, 5);
}

}  // namespace first_drive
