#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

// The race's start: until the pause screen and its countdown are built, this holds the race
// for the 3-2-1-GO time and then starts it, and cycles the camera views for the camera button.
class GamePause : public engine::Component {
public:
    static inline engine::Ref<GamePause> instance;
    float countdownSeconds = 3;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The end of the countdown and of any pause; the first time it starts the race.
    void Resume();
    // Cycles GameManager.cameraType 1 -> 2 -> 3 -> 1 through the race camera.
    void CameraToggle();
    // The idle prompt the car opens when the player seems to be away.
    void UserNotInteractSooLong();
    // Puts the on-screen controls onto the player's layout.
    void AssignControls();
    // Endless only: the interrupted-run record kept for the landing screen's resume offer.
    void SaveTheUserIntermediateProgress();

private:
    engine::Routine Countdown();
};

// "GamePauseUI" on the race canvas, wired to the camera button when there is one.
GamePause& BuildGamePause();

}  // namespace game
