/*
 * Opens the one-player result for whichever way the race ended, and counts survival time until
 * then. Each entry returns if resultOpened is set; otherwise it calls OpenResult, fills in the
 * outcome, updates XP and records, credits the cash and leads into the tally. The tally starts
 * when the last opening animation completes, or directly where there is none to wait for.
 * OpenResult notes cashBeforeRace ahead of the credit, so the screen can show the old amount while
 * the new one is already stored. The entries read and advance counters on the shared GameManager,
 * so the order of their steps matters.
 */
#include "game/results/game_over.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/saturating_sum.h"
#include "game/core/sound_manager.h"
#include "game/results/achievement_unlock.h"

namespace game {

namespace {

// Accepts an empty reference, so an entry can show or hide widgets that were not wired without
// testing each one.
void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

GameModeId Mode() { return GameModeId(GameManager::instance->userLastSelectedGameMode); }

void StopOneShot() {
    if (SoundManager::instance) SoundManager::instance->StopPlayingOnce();
}

}  // namespace

void GameOver::Awake() { engine::ClaimSingleton(instance, this, false); }

// Three independent jobs per frame: the ad cash update runs every time, the XP count only once the
// race is over, and the survival clock only while it is not.
void GameOver::Update() {
    GameManager& gm = *GameManager::instance;
    GameOverAfterAdwatchedUpdateCash();
    if (gm.gameOver) GameOverExpLevelUpdate();
    // Counted from the screen's creation, the countdown included.
    if (survivalTimeCountStarted && !gm.isGamePaused && !gm.gameOver && Mode() != GameModeId::FreeRide)
        gm.currentSurvivalTime += engine::Time::deltaTime();
}

// ---- entries ----

void GameOver::MissionCompleted() {
    // The guard must stay ahead of everything else. OpenResult sets the flag, so a second entry in
    // the same race cannot add the score or the cash again.
    if (resultOpened) return;
    // The whole result reaches the store as one commit.
    engine::PrefsGroup group;
    OpenResult();
    raceWon_ = true;
    StopOneShot();
    HighlightNext(true);
    UserXplevelinGameOver();
    MaximumSurvivalTimeCheck();
    ChallengeMilestoneCheck();
    CashPosition();
    // The challenge progress rule has to come before the reward line below, which picks its
    // formula by missionSuccesfullyCompletedFirstTime.
    ChallengeCompletedUpdate();
    PedalToMedalCheck();
    GameManager& gm = *GameManager::instance;
    if (chaseStatus_Key) chaseStatus_Key->SetKeyForText("challenge_status_cc");
    if (missionStatus_Key) missionStatus_Key->SetKeyForText("done");
    // Challenge ids count from 0, hence the + 1: with a base of 500, id 0 shows 500 and id 3 shows
    // 2000. A replay shows one flat amount whatever the id.
    const int reward = missionSuccesfullyCompletedFirstTime ? gm.challengeSuccessfullCompleteCash * (gm.challengeId + 1)
                                                            : gm.challengeModeReplayedCash;
    if (missionValue_Text) missionValue_Text->text = std::to_string(reward);
    GameOverChallengeMissions();
    CreditRaceCash();
    ShowStamp(missionCompleted_GO.get(), 0.3f, false);
    MissionLineSlideIn(true);
    PlayPanelSound();
}

void GameOver::MissionFailed() {
    if (resultOpened) return;
    engine::PrefsGroup group;
    OpenResult();
    ChaseModeMission();
    StopOneShot();
    const bool chase = Mode() == GameModeId::Chase;
    if (chaseStatus_Key) chaseStatus_Key->SetKeyForText(chase ? "chase_status_cc" : "challenge_status_cc");
    ChallengeNextButtonRule();
    ShowStamp(chase ? chaseFailed_GO.get() : challengeFailed_GO.get(), 0.1f, false);
    MissionFailedandTimeOutCommon();
}

void GameOver::TimeOut() {
    if (resultOpened) return;
    engine::PrefsGroup group;
    OpenResult();
    HighlightNext(false);
    ChaseModeMission();
    const GameModeId mode = Mode();
    // A time trial has no status line of its own here, so its key is left as it was.
    if (chaseStatus_Key && mode != GameModeId::TimeTrial)
        chaseStatus_Key->SetKeyForText(mode == GameModeId::Chase ? "chase_status_cc" : "challenge_status_cc");
    ShowStamp(timeOut_GO.get(), 0.2f, false);
    MissionFailedandTimeOutCommon();
    ChallengeNextButtonRule();
}

// Shared ending of a failed and a timed-out race, called after OpenResult. It resets the buttons
// to "replay" itself, so a highlight chosen earlier by the caller does not survive it.
void GameOver::MissionFailedandTimeOutCommon() {
    ShowCash(cashBeforeRace);
    if (cashPanel_Rect) engine::Tweens::MoveAnchoredX(*cashPanel_Rect, 0, 0.5f).SetLink(*this);
    HighlightNext(false);
    StopOneShot();
    const GameModeId mode = Mode();
    UserXplevelinGameOver();
    MaximumSurvivalTimeCheck();
    CashPosition();
    if (missionStatus_Key) missionStatus_Key->SetKeyForText("failed");
    if (missionValue_Text) missionValue_Text->text = "-";
    // Repeated because HighlightNext(false) above has just hidden next. It brings next back for a
    // challenge completed earlier and returns without a change in the other modes.
    ChallengeNextButtonRule();
    if (mode == GameModeId::TimeTrial && challengeSummary_Key && challengeSummary_Key->CharacSelectionName)
        challengeSummary_Key->CharacSelectionName->text.clear();
    if (mode == GameModeId::Challenge) GameOverChallengeMissions();
    CreditRaceCash();
    // A time trial shows no mission line, so nothing would start the tally later; the other modes
    // start it at the end of the line's slide.
    if (mode == GameModeId::TimeTrial) StartTally();
    else MissionLineSlideIn(false);
}

void GameOver::SuccessfullyChased() {
    if (resultOpened) return;
    engine::PrefsGroup group;
    OpenResult();
    raceWon_ = true;
    ChaseModeMission();
    // Comes after ChaseModeMission, which may have hidden next according to the chase flags. A won
    // chase shows it regardless.
    HighlightNext(true);
    IsGameModeOnTrial();
    SetShown(replayButton_GO, false);
    GameManager& gm = *GameManager::instance;
    if (chaseStatus_Key) {
        chaseStatus_Key->intValues = gm.numberOfSuccessfulChases;
        chaseStatus_Key->intValues1 = gm.numberOfChaseTargets;
        chaseStatus_Key->SetKeyForText("chase_com_cc");
    }
    if (missionStatus_Key) missionStatus_Key->SetKeyForText("done");
    // Read before chaseModeLevelNumber goes up below, so the amount belongs to the level just won.
    // Moving this line after the increment would show the next level's reward.
    const int reward = gm.chaseModeReplayRace ? gm.chaseModeReplayedMission : ChaseWinAddition(gm, gm.chaseModeLevelNumber);
    if (missionValue_Text) missionValue_Text->text = std::to_string(reward);
    UserXplevelinGameOver();
    MaximumSurvivalTimeCheck();
    CreditRaceCash();
    gm.chaseModeSuccessfullCount = SaturatingAdd(gm.chaseModeSuccessfullCount, 1);
    keys::CMSCC.Store(gm.chaseModeSuccessfullCount);
    // A replayed win still counts as a successful chase above, but only a first win moves the
    // player on to the next level.
    if (!gm.chaseModeReplayRace) {
        gm.chaseModeLevelNumber = SaturatingAdd(gm.chaseModeLevelNumber, 1);
        keys::CMLN.Store(gm.chaseModeLevelNumber);
    }
    MrChaseCheck();
    CashPosition();
    ShowStamp(successfullyChased_GO.get(), 0.2f, false);
    MissionLineSlideIn(true);
}

void GameOver::Crashed() {
    if (resultOpened) return;
    engine::PrefsGroup group;
    OpenResult();
    if (missionStatus_Rect) missionStatus_Rect->SetAnchoredPosition({missionStatus_Rect->anchoredPosition().x, 253});
    // This entry never slides the mission line in, so the tally rows can rise into its space: the
    // builder leaves the panel at y 0, and 40 lifts all rows together. Its x is kept.
    if (missionProgressPanel_Rect)
        missionProgressPanel_Rect->SetAnchoredPosition({missionProgressPanel_Rect->anchoredPosition().x, 40});
    UserXplevelinGameOver();
    MaximumSurvivalTimeCheck();
    CashPosition();
    CreditRaceCash();
    // With no mission line to wait for, the stamp's own animation starts the tally.
    ShowStamp(crashed_GO.get(), 0.2f, true);
}

// ---- steps shared by the entries ----

void GameOver::OpenResult() {
    resultOpened = true;
    GameManager& gm = *GameManager::instance;
    // Must be taken before CreditRaceCash changes the balance; ShowCash displays this older
    // amount.
    cashBeforeRace = gm.userCoins;
    if (gameOverFX_Canvas) gameOverFX_Canvas->SetEnabled(true);
    ShowCash(cashBeforeRace);
    if (cashPanel_Rect) engine::Tweens::MoveAnchoredX(*cashPanel_Rect, 0, 0.5f).SetLink(*this);
    SetShown(gameOverPanel_GO, true);
    // Only the canvas component is switched off, so the object itself stays active, unlike the HUD
    // object below.
    if (gamePlayCanvas_GO)
        if (auto* canvas = gamePlayCanvas_GO->GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
    SetShown(gamePlayHud_GO, false);
    if (score_Text) score_Text->text = std::to_string(gm.userScore);
    if (currentScore_Text) currentScore_Text->text = "+" + std::to_string(gm.userScore);
    // Added once per result thanks to the resultOpened guard. The saturating sum holds a huge
    // total at the int limit, where a plain + could overflow.
    gm.totalScore = SaturatingAdd(gm.totalScore, gm.userScore);
}

void GameOver::ChaseModeMission() {
    GameManager& gm = *GameManager::instance;
    if (Mode() != GameModeId::Chase) return;
    if (challengeSummary_Key) {
        challengeSummary_Key->intValues = gm.chaseModeLevelNumber;
        challengeSummary_Key->intValues1 = gm.numberOfSuccessfulChases;
        challengeSummary_Key->intValues2 = gm.numberOfChaseTargets;
        challengeSummary_Key->SetKeyForText("chase_level_n_status");
    }
    // Timed out or failed takes precedence over completed. If none of the flags is set, the
    // buttons keep their present state.
    if (gm.chaseTimedOut || gm.chaseFailed) {
        HighlightNext(false);
    } else if (gm.chaseCompleted) {
        HighlightNext(true);
        IsGameModeOnTrial();
    }
}

// In a challenge, next stays for a challenge already Completed, except the last one.
void GameOver::ChallengeNextButtonRule() {
    GameManager& gm = *GameManager::instance;
    if (Mode() != GameModeId::Challenge) return;
    const int id = gm.challengeId;
    // The range test comes first, so an id outside 0 to 99 gives false and never indexes the
    // array. Id 99 is the last challenge and has no next one.
    const bool completed = id >= 0 && id < 100 && gm.careerStatusLocked[size_t(id)] == int(PinStatus::Completed);
    HighlightNext(completed && id != 99);
}

void GameOver::GameOverChallengeMissions() {
    if (!challengeSummary_Key || !challengeSummary_Key->CharacSelectionName) return;
    // Writes the ready-made string straight into the text behind the key component, without
    // choosing a key.
    challengeSummary_Key->CharacSelectionName->text = GameManager::instance->translatedString;
}

void GameOver::CashPosition() {
    engine::Transform* reference = nullptr;
    switch (Mode()) {
        case GameModeId::Challenge:
        case GameModeId::Chase:
        case GameModeId::TimeTrial: reference = challengeCashReference.get(); break;
        case GameModeId::Endless: reference = endlessCashReference.get(); break;
        default: return;  // free ride keeps the place the panel gives it
    }
    if (!reference || !playerCash_Rect) return;
    // Moves the one cash text under the mode's reference and then zeroes its offset, so the
    // reference alone decides where it stands.
    playerCash_Rect->SetParent(reference, false);
    playerCash_Rect->SetAnchoredPosition({0, 0});
}

// Shows or hides next and makes one of the two buttons green. Both are coloured even when next is
// hidden, so a later call starts from a known look.
void GameOver::HighlightNext(bool nextShown) {
    SetShown(nextButton_GO, nextShown);
    if (nextShown) {
        if (next_Image) next_Image->color = kButtonGreen;
        if (next_Label) next_Label->color = kButtonGreen;
        if (replay_Image) replay_Image->color = kGrey;
        if (replay_Label) replay_Label->color = kGrey;
    } else {
        if (next_Image) next_Image->color = kGrey;
        if (next_Label) next_Label->color = kGrey;
        if (replay_Image) replay_Image->color = kButtonGreen;
        if (replay_Label) replay_Label->color = kLabelGreen;
    }
}

void GameOver::ShowStamp(engine::SceneObject* stamp, float seconds, bool tallyAfter) {
    // A missing stamp must not stall the result: if the tally was to follow the animation, it
    // starts at once.
    if (!stamp) {
        if (tallyAfter) StartTally();
        return;
    }
    stamp->SetActive(true);
    // The tween grows from the current scale, so it has to be set to zero first or the stamp would
    // not pop in.
    stamp->transform().SetLocalScale({0, 0, 0});
    engine::Tween t = engine::Tweens::Scale(stamp->transform(), 1.0f, seconds).SetLink(*this);
    if (tallyAfter) t.OnComplete([this] { StartTally(); });
}

// Slides the line in and then colours the status and starts the tally. A success makes two moves
// of 0.1 s, sideways and then vertical; a failure makes only the first. Without the rectangle the
// final step runs directly, so the tally is still reached.
void GameOver::MissionLineSlideIn(bool done) {
    SetShown(missionLine_GO, true);
    auto turnColour = [this, done] {
        if (missionStatus_Text) missionStatus_Text->color = done ? kDoneGreen : kFailedRed;
        StartTally();
    };
    if (!missionLine_Rect) {
        turnColour();
        return;
    }
    engine::Tweens::MoveAnchoredX(*missionLine_Rect, 0, 0.1f).SetLink(*this).OnComplete([this, done, turnColour] {
        if (done && missionLine_Rect) {
            engine::Tweens::MoveAnchoredY(*missionLine_Rect, 0, 0.1f).SetLink(*this).OnComplete(turnColour);
        } else {
            turnColour();
        }
    });
}

void GameOver::PlayPanelSound() {
    if (panelSlide_Sound) panelSlide_Sound->Play();
}

// Changes the display only; the balance in GameManager is not touched.
void GameOver::ShowCash(int cash) {
    if (playerCash_Text) playerCash_Text->text = GroupedCash(cash);
}

}  // namespace game
