#pragma once

namespace game {

// The player's XP state beside the global game state. One per runtime, so that every test
// and every restart begins from the defaults.
struct CONTROLLER {
    int userCurrentXpLevelProgress = 1;
    int userSubXpLevelPoints = 1400;  // how far the header's XP slider animates per step
    int userCurrentScore = 0;

    static CONTROLLER& Get();
};

}  // namespace game
