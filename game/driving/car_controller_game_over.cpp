// The end of a race: 1 s after a rule set GameManager.gameOver the car computes the race
// cash and opens exactly one result on GameOver. Also the multiplayer finish report and the
// idle check that pauses a race nobody drives.
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/locale/localization.h"
#include "engine/audio/engine_sound_synth.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/tween/audio_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/driving/car_controller.h"
#include "game/online/network_client.h"
#include "game/race_ui/game_pause.h"
#include "game/results/game_over.h"

namespace game {

namespace {

// During a result the camera draws nothing farther than this many units away.
constexpr float kResultFarClip = 10;
constexpr float kMusicFadeSeconds = 1.5f;
constexpr float kIdleSpeedKmh = 30;
constexpr float kIdleDistanceKm = 0.3f;
constexpr float kFinishLineHeight = 0.03f;

// Modes whose low-time warning has to be cleared when the race ends.
bool IsTimedMode(int mode) {
    return mode == GameModeId::Challenge || mode == GameModeId::Chase || mode == GameModeId::TimeTrial;
}

}  // namespace

// Runs per frame from game over until the result opens; gameOverPopupShown, set by OpenResult,
// ends it. The delay is summed from frame times, so the effects below get a chance to play before
// the result covers them.
void CarController::CheckForGameOver() {
    GameManager& gm = *GameManager::instance;
    if (gameOverPopupShown) return;
    const int mode = gm.userLastSelectedGameMode;
    const float dt = engine::Time::deltaTime();
    engine::Vector3 p = transform().position();
    // Pushes the car back along world z at postCollisionBackwardForce units per second: a value of
    // 2 over a 0.02 s frame moves it 0.04.
    transform().SetPosition({p.x, p.y, p.z - gm.postCollisionBackwardForce * dt});
    if (IsTimedMode(mode) && lowTimeGraphic) {
        // The tween has to die before the alpha is cleared, or its next step would make the
        // graphic visible again.
        engine::Tweens::Kill(static_cast<engine::Component*>(lowTimeGraphic.get()));
        lowTimeGraphic->color.a = 0;
    }
    // This block is reached in every frame of the delay, so the flag is dropped first to start the
    // sound and particles a single time.
    if (mode == GameModeId::Challenge && gm.challengeCompleted && challengeCompleteAudioParticlePlayOnce) {
        challengeCompleteAudioParticlePlayOnce = false;
        if (challengeFinishLine_Sound) challengeFinishLine_Sound->Play();
        for (auto& particles : finishLineParticles)
            if (particles) particles->Play();
    }
    // The emptiness test must stay ahead of the [0] access. With 5 opponents the sound plays only
    // if the first rank entry holds 5.
    if (mode == GameModeId::CareerRace && !careerFinishSoundPlayed && !gm.careerRacePlayersRankIndex.empty() &&
        gm.careerRacePlayersRankIndex[0] == gm.careerRaceModeNumberOfOpponents) {
        careerFinishSoundPlayed = true;
        if (challengeFinishLine_Sound) challengeFinishLine_Sound->Play();
    }
    timeSinceGameOver += dt;
    // The steps below still run in the frame that opens the result, so the sounds are stopped and
    // the stored run is cleared then too.
    if (timeSinceGameOver >= GAMEOVER_POPUP_DELAYED_TIME) OpenResult();
    StopSoundsAtGameOver();
    if (mode == GameModeId::Endless) ClearInterruptedRun();
    UnlockAchievement(0);
}

// Settles cash and records first, then picks the GameOver entry from the mode and the flags its
// rules left behind, and finally freezes the race and its sounds.
void CarController::OpenResult() {
    GameManager& gm = *GameManager::instance;
    // The records of the run and its credit reach the store as one commit.
    engine::PrefsGroup group;
    const int mode = gm.userLastSelectedGameMode;
    // Cash and high score come before the switch so that the GameOver entry starts with both
    // already worked out. A career race gets no cash from here.
    if (mode != GameModeId::CareerRace) CalculateEarnedCash();
    CheckForHighScore();
    GameOver* result = GameOver::instance.get();
    // Records type and time before calling the entry, so the entry can read them. A negative type
    // leaves both as they were. Without a GameOver instance the type is still recorded and only
    // the call is skipped.
    auto open = [&](void (GameOver::*entry)(), int type) {
        if (type >= 0) {
            typeOfGameOver = type;
            gameOverTime = engine::Time::time();
        }
        if (result) (result->*entry)();
    };
    switch (mode) {
        case GameModeId::Challenge:
            // The order of the tests decides when several flags are set: completed beats timed
            // out, and timed out beats failed. A player who finishes in the same frame as the
            // clock runs out still wins.
            if (gm.challengeCompleted) {
                gm.challengeStatus = 1;
                open(&GameOver::MissionCompleted, 0);
            } else if (gm.challengeTimedOut) {
                gm.challengeFailed = true;
                gm.challengeStatus = 3;
                open(&GameOver::TimeOut, 2);
            } else if (gm.challengeFailed) {
                gm.challengeStatus = gm.typeOfChallenge == ChallengeTypes::CrossFinishLine ? 4 : 2;
                open(&GameOver::MissionFailed, 1);
            }
            break;
        case GameModeId::Chase:
            if (gm.chaseCompleted) open(&GameOver::SuccessfullyChased, 3);
            else if (gm.chaseTimedOut) open(&GameOver::TimeOut, -1);
            else if (gm.chaseFailed) open(&GameOver::MissionFailed, 4);
            break;
        case GameModeId::TimeTrial: open(&GameOver::TimeOut, 5); break;
        // A career race calls no GameOver entry here; it only leaves the type and the time.
        case GameModeId::CareerRace:
            typeOfGameOver = 1;
            gameOverTime = engine::Time::time();
            break;
        default: open(&GameOver::Crashed, 1); break;
    }
    if (mode != GameModeId::CareerRace && mode != GameModeId::Multiplayer)
        if (engine::Camera* camera = engine::Camera::main()) camera->farClipPlane = kResultFarClip;
    // Closes CheckForGameOver for the rest of the race, which keeps the cash from being calculated
    // twice.
    gameOverPopupShown = true;
    gm.stopGameMovements = true;
    ResetCarSkidParameters();
    if (selectedCarIndex != 14 && engineSound) engineSound->SetEnabled(false);
    gm.hornButtonPressed = false;
    if (carHorn) carHorn->SetEnabled(false);
    if (SoundManager* sound = SoundManager::instance.get(); sound && sound->musicSource)
        engine::Tweens::Volume(*sound->musicSource, 0, kMusicFadeSeconds);
}

// Called again in every frame of the delay, so a sound that something else starts meanwhile is cut
// off too.
void CarController::StopSoundsAtGameOver() {
    SoundManager* sound = SoundManager::instance.get();
    if (!sound) return;
    sound->StopElectricSound();
    sound->StopTunnelTravellingSound();
    if (sound->gameTimerAudioSource && sound->gameTimerAudioSource->isPlaying()) sound->gameTimerAudioSource->Stop();
    if (sound->carSkidSource) sound->carSkidSource->Stop();
    if (sound->carLeftRightSkidSource) sound->carLeftRightSkidSource->Stop();
    sound->SetGameEndSnapShot(0);
}

// An ended endless run can no longer be resumed, whether or not it was itself a resumed one.
void CarController::ClearInterruptedRun() {
    GameManager& gm = *GameManager::instance;
    // Runs in every frame until the result opens: only a record still stored costs a commit.
    engine::Prefs& prefs = engine::Prefs::Get();
    // Both keys must exist and already hold their cleared values. A missing key counts as not
    // cleared, so the first pass writes the pair and later passes find it and skip the commit.
    const bool cleared = prefs.HasKey("UHPDG") && prefs.GetInt("UHPDG", 1) == 0 && prefs.HasKey("PUFP") &&
                         prefs.GetString("PUFP", "x").empty();
    if (!cleared) {
        engine::PrefsGroup group;
        prefs.SetString("PUFP", "");
        prefs.SetInt("UHPDG", 0);
    }
    // The stored record is cleared for any endless run, but the fields in memory matter only if
    // this run was a resumed one.
    if (!gm.userHadPreviousDiscontinuedGame) return;
    gm.userHadPreviousDiscontinuedGame = false;
    gm.gameStartInitialZPos = 0;
    gm.playerUnFinishedProgressString = "";
}

// Moves through three stages: report readiness and stop, time the race while short of the target,
// then send the result once. After the first stage gameStarted is false, so the method returns
// early until other code sets it again.
void CarController::MultiplayerUpdate() {
    GameManager& gm = *GameManager::instance;
    if (gm.userLastSelectedGameMode != GameModeId::Multiplayer || !gm.gameStarted) return;
    NetworkClient* network = NetworkClient::instance.get();
    if (canStartMultiplayerGame) {
        // The countdown is over: wait for the server's start signal with the car stopped.
        canStartMultiplayerGame = false;
        if (network) network->CameToGameSceneCanStartTheRace();
        gm.canStartRace = false;
        gm.multiplayerUserTime = 0;
        gm.gameStarted = false;
        return;
    }
    maxSpeedForThisMultiplayerRace = std::max(maxSpeedForThisMultiplayerRace, float(gm.userCarSpeed));
    if (!gm.canStartRace) return;
    // Exactly on the target still counts as racing. Distances are in kilometres and positions in
    // metres, so a 2 km target puts the line at z = 2000.
    if (gm.userTravelledDistance <= gm.multiplayerTargetDistance) {
        if (finishLine) finishLine->transform().SetPosition({0, kFinishLineHeight, gm.multiplayerTargetDistance * 1000});
        gm.multiplayerUserTime += engine::Time::deltaTime();
        return;
    }
    // canStartRace stays true for another half second after the finish, so without this latch the
    // result would be sent again in each of those frames.
    if (userCrossedMultiplayerDistance) return;
    userCrossedMultiplayerDistance = true;
    // Must come before the send below, which passes pointsEarnedInMultiplayer along.
    if (gm.inGlobalRoom) gm.CalculateTheMultiplayerPoints();
    gm.lobbyState = LobbyState::InGameOver;
    if (network) {
        network->SendGameResultData(gm.multiplayerUserTime, maxSpeedForThisMultiplayerRace, gm.pointsEarnedInMultiplayer,
                                    gm.multiplayerUserTotalTimePenalty, gm.multiplayerCleanDrive, gm.totalOvertakes);
        if (network->blocker) network->blocker->SetActive(true);
        if (network->blocker_StatusText) network->blocker_StatusText->text = engine::Localization::Get().Get("blocker_waiting_for_players");
    }
    gm.GameTipsTextAssign();
    gm.playerProfileDataUpdateOnce = true;
    gm.multiplayerCompletedTimeTrack = true;
    StartRoutine(ResetTheAfterFinishData());
    if (SoundManager* sound = SoundManager::instance.get()) sound->SetGameEndSnapShot(0);
    if (network) network->MarkOwnRaceCompleted();
}

// Lets the car roll on for half a second past the line before it is stopped. GameManager is looked
// up after the wait, so no reference is held while the routine is suspended.
engine::Routine CarController::ResetTheAfterFinishData() {
    co_await engine::WaitForSeconds{0.5f};
    GameManager& gm = *GameManager::instance;
    gm.canStartRace = false;
    gm.stopGameMovements = true;
    PlayGearShiftSpark(false);
    PlaySpark(false);
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopElectricSound();
    if (gm.lowEndDevice) co_return;
    if (mountainDayDust) mountainDayDust->emission.enabled = false;
    if (airParticles) airParticles->emission.enabled = false;
}

// Driving at exactly the minimum speed for 300 m means nobody is at the controls.
void CarController::CheckForUserInteractionUpdate() {
    GameManager& gm = *GameManager::instance;
    if (float(gm.userCarSpeed) != kIdleSpeedKmh) {
        idleFromDistance = -1;
        return;
    }
    // A negative value means that no idle stretch is being measured. A stretch that begins at 1.2
    // km triggers the pause at about 1.5 km.
    if (idleFromDistance < 0) {
        idleFromDistance = gm.userTravelledDistance;
        return;
    }
    // While the customisation flag is set the start point is kept, so the pause can follow as soon
    // as the flag drops.
    if (gm.userTravelledDistance - idleFromDistance < kIdleDistanceKm || gm.fromCustomisationButtonNotFromGamePlay) return;
    // Restarting the measurement makes the next pause wait for another full stretch.
    idleFromDistance = -1;
    if (gamePause) gamePause->UserNotInteractSooLong();
}

}  // namespace game
