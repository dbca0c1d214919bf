// The assistant's voice in a race and the race music: a start line chosen from the mode and
// what the player did before, short lines on events while driving, the lines after the race,
// the music that follows the landing music and the tunnel rumble.
#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/audio_tweens.h"
#include "game/core/audio_object.h"
#include "game/core/game_manager.h"
#include "game/core/music_clip_paths.h"
#include "game/core/sound_manager.h"
#include "game/driving/car_controller.h"

namespace game {

namespace {

using Clip = std::shared_ptr<engine::AudioClip>;

// Index into GameManager.voiceOverFolderNames.
enum Folder { kGeneral = 0, kOnBoarding = 1, kApreciate = 2, kFailed = 3, kChase = 4, kCrashed = 5 };

// Stored flags: only their presence counts.
constexpr const char* kTwoWayPlayedKey = "IPTWFFT";
constexpr const char* kFreeRidePlayedKey = "IFTPFR";
// Unlike the keys above, this one is read for its value: the mode of the previous start, compared
// before SaveGameStatsForVoiceOver overwrites it.
constexpr const char* kLastModeKey = "LPGMFVO";
// Endless played at a location, by LocationId; Green needs none.
constexpr const char* kEndlessPlayedKeys[] = {"", "FTIC", "FTIMD", "FTIMN", "FTIS"};

constexpr int kLastChallenge = 99;
constexpr float kEndlessLongRunKm = 1;
constexpr float kCloseCallKm = 0.05f;
constexpr float kGameOverLineDelay = 1.5f;
constexpr float kLandingMusicOff = 0.2f;

// Loads a line by folder and name. The folder must be a valid index into voiceOverFolderNames, as
// it is not checked here.
Clip Voice(int folder, const std::string& name) {
    const GameManager& gm = *GameManager::instance;
    return engine::Resources::Load<engine::AudioClip>("Sounds/VoiceOver/" + gm.voiceOverFolderNames[size_t(folder)] +
                                                      "/" + name);
}

// Gives 0 to 99, as the upper bound is excluded. A test of "<= 50" therefore holds for 51 of the
// 100 values.
int Percent() { return engine::Random::Range(0, 100); }

// The list must not be empty, since an element is read in any case. The result refers into the
// list and is valid only as long as the list is unchanged.
template <class List>
const auto& AnyOf(const List& list) {
    return list[size_t(engine::Random::Range(0, int(list.size())))];
}

bool Stored(const char* key) { return engine::Prefs::Get().HasKey(key); }
void Store(const char* key) { engine::Prefs::Get().SetInt(key, 0); }

// Takes a pointer to the SoundManager member, so callers name the role they want. Without a
// SoundManager the result is null, which PlayOn accepts.
engine::AudioSource* Source(SoundManager::Source SoundManager::*role) {
    SoundManager* hub = SoundManager::instance.get();
    return hub ? (hub->*role).get() : nullptr;
}

// Assigning the clip replaces what the source was set to play, so two lines sent to the same
// source do not overlap.
void PlayOn(engine::AudioSource* source, Clip clip) {
    if (!source) return;
    source->clip = std::move(clip);
    source->Play();
}

engine::AudioSource* LandingMusic() {
    return AudioObject::instance ? AudioObject::instance->landingBGMusic.get() : nullptr;
}

bool EventMode(int mode) {
    return mode == GameModeId::Challenge || mode == GameModeId::Endless || mode == GameModeId::Chase ||
           mode == GameModeId::TimeTrial;
}

// The types for which RaiseRunTimeEvents may give the halfway encouragement. ReachFinishLine is
// not among them, although StartChallengeModeFinishTimer counts it as a distance type.
bool DistanceChallenge(ChallengeTypes type) {
    return type == ChallengeTypes::DriveDistance || type == ChallengeTypes::CleanDrive ||
           type == ChallengeTypes::CrossFinishLine;
}

}  // namespace

// Two separate draws: 70 in 100 take a line from the praise list, about 4.5 take
// "ChallengeCompleted" and the remaining 25.5 a line from the onboarding list. The clip is loaded
// at the start of the race, and GameOverLine hands it out at the end.
void CarController::ChooseChallengeSuccessClip() {
    const GameManager& gm = *GameManager::instance;
    if (Percent() >= 30) {
        // Draws an index from 0 to 24, so the list needs at least 25 entries.
        challengeVoiceOverForApreciating =
            Voice(kApreciate, gm.voiceOverArrayForApreciating[size_t(engine::Random::Range(0, 25))]);
    } else if (Percent() < 15) {
        challengeVoiceOverForApreciating = Voice(kApreciate, "ChallengeCompleted");
    } else {
        const int line = AnyOf(gm.challengeTryChallengeVoiceIndexes);
        challengeVoiceOverForApreciating = Voice(kOnBoarding, gm.onBoardingVoiceOver[size_t(line)]);
    }
}

// Picks the start line and records the figures for later events. It has to run before the
// challenge clock starts, because it takes the clock's value as the full time. There is one
// runTimeVoiceOverClip for all cases, so a later assignment replaces an earlier one;
// PLayGameStartVoiceOver plays what is left.
void CarController::SaveGameStatsForVoiceOver() {
    GameManager& gm = *GameManager::instance;
    const int mode = gm.userLastSelectedGameMode;
    const int location = gm.userLastSelectedLocation;
    if (mode == GameModeId::Challenge) {
        ChooseChallengeSuccessClip();
        isChallengeTypeIsDistanceBased = DistanceChallenge(gm.typeOfChallenge);
        distanceOfChallengeForTheRunTimeEvent = gm.challengeDistance;
        timeForTheChallengeForTheRunTimeEvent = gm.challengeModeTimer;
    }
    // Loaded once and kept for the following runs. At Green it is not loaded from here.
    if (location != LocationId::Green && !tunnelTravellingClip)
        tunnelTravellingClip = engine::Resources::Load<engine::AudioClip>("Sounds/TunnelTravellingSound");

    if ((mode == GameModeId::Endless || mode == GameModeId::TimeTrial) && !gm.oneWay && !Stored(kTwoWayPlayedKey)) {
        // gonnaPlayGameStartVoiceOver also blocks the welcome-back branch below, so this
        // first-time line has priority.
        playingTwoWayForTheFirstTime = gonnaPlayGameStartVoiceOver = true;
        Store(kTwoWayPlayedKey);
    }
    if (mode == GameModeId::FreeRide) {
        const Clip eatSleep = Voice(kOnBoarding, "NoWorriesJustEatSleepFreeRideRepeat");
        const Clip trainYourself = Voice(kCrashed, "TrainYourself");
        if (Stored(kFreeRidePlayedKey)) {
            const int r = Percent();
            // For a returning player, 0 to 25 picks trainYourself, 26 to 50 eatSleep, and 51 to 99
            // leaves the start silent. The very first free ride always gets one of the two lines.
            if (r <= 50) {
                playFreeRideStartVoiceOver = gonnaPlayGameStartVoiceOver = true;
                runTimeVoiceOverClip = r > 25 ? eatSleep : trainYourself;
            }
        } else {
            Store(kFreeRidePlayedKey);
            playFreeRideStartVoiceOver = gonnaPlayGameStartVoiceOver = true;
            runTimeVoiceOverClip = Percent() <= 50 ? trainYourself : eatSleep;
        }
    }
    // A return to Endless counts when the last stored mode was a different one and no other start
    // line is planned.
    if (Stored(kLastModeKey) && engine::Prefs::Get().GetInt(kLastModeKey) != GameModeId::Endless &&
        mode == GameModeId::Endless && !gonnaPlayGameStartVoiceOver) {
        if (location == LocationId::Green) {
            userPlayedOtherGameModeAndCameBackToEndless = gonnaPlayGameStartVoiceOver = true;
        } else if (location > LocationId::Green && location <= LocationId::Snow) {
            const char* key = kEndlessPlayedKeys[location];
            // At a location other than Green, the first such visit only stores the key; the
            // welcome-back line comes from the second one on.
            if (Stored(key)) userPlayedOtherGameModeAndCameBackToEndless = gonnaPlayGameStartVoiceOver = true;
            else Store(key);
        }
        gm.endlessRewardedGivenInTheSession = 0;
    }
    // Written after the comparison above. Any earlier and that test would see the present mode and
    // never find a change.
    engine::Prefs::Get().SetInt(kLastModeKey, mode);

    if (mode == GameModeId::Challenge) {
        // Draws 1 to 6. A 6 becomes index 0 with its own clip, 1 and 2 come from the general
        // folder, 3 to 5 from the onboarding folder.
        gm.challengeStartLinearIndex = engine::Random::Range(1, 7);
        playChallengeModeStartVoiceOver = gonnaPlayGameStartVoiceOver = true;
        if (gm.challengeStartLinearIndex == 6) {
            gm.challengeStartLinearIndex = 0;
            runTimeVoiceOverClip = Voice(kGeneral, "BeFastAsLighting");
        } else {
            const int folder = gm.challengeStartLinearIndex <= 2 ? kGeneral : kOnBoarding;
            runTimeVoiceOverClip = Voice(folder, gm.challengeModeStartVoice[size_t(gm.challengeStartLinearIndex)]);
        }
    }
    if (mode == GameModeId::Chase) {
        // Entry r's folder: 0-2 General, 3 Apreciate, 4 Failed, 5 OnBoarding, 6-9 Chase.
        static constexpr int kChaseFolders[] = {kGeneral, kGeneral, kGeneral, kApreciate, kFailed,
                                                kOnBoarding, kChase, kChase, kChase, kChase};
        const int r = engine::Random::Range(0, 10);
        playChaseModeStartVoiceOver = gonnaPlayGameStartVoiceOver = true;
        runTimeVoiceOverClip = Voice(kChaseFolders[r], gm.chaseModeStartingVoiceOver[size_t(r)]);
    }
    // Within one call at most one of these two flags is newly set, because the first-time line
    // rules out the welcome-back branch.
    if (playingTwoWayForTheFirstTime) runTimeVoiceOverClip = Voice(kGeneral, "BewareOfOppositeSiders");
    if (userPlayedOtherGameModeAndCameBackToEndless) runTimeVoiceOverClip = Voice(kOnBoarding, "WelcomeBack");
}

// Meant to be called repeatedly: it waits until the race has started and no ad is shown. Reading a
// flag also clears it, so the line is started once.
void CarController::PLayGameStartVoiceOver() {
    const GameManager& gm = *GameManager::instance;
    if (!gm.gameStarted || gm.isAdShown) return;
    const int mode = gm.userLastSelectedGameMode;
    bool play = false;
    auto take = [&play](bool& flag) {
        // The flag is cleared even when another one has already asked for the line; two flags
        // still give one line.
        play = play || flag;
        flag = false;
    };
    take(userPlayedOtherGameModeAndCameBackToEndless);
    take(playingTwoWayForTheFirstTime);
    if (mode == GameModeId::Chase) take(playChaseModeStartVoiceOver);
    if (mode == GameModeId::Challenge) take(playChallengeModeStartVoiceOver);
    if (!gm.fromCustomisationButtonNotFromGamePlay) take(playFreeRideStartVoiceOver);
    // The flags are gone by now, so a missing source means that the start line is dropped and not
    // tried again.
    engine::AudioSource* source = Source(&SoundManager::gamePlayVoiceOverAudioSource);
    if (!play || !source) return;
    source->clip = runTimeVoiceOverClip;
    source->PlayDelayed(1);
}

// Handles at most one event per call, whether raised here or by the low-time warning. The event is
// cleared before the time check, so a line that comes too soon is not played late.
void CarController::CheckForGamePlayEventsForVoiceOver() {
    GameManager& gm = *GameManager::instance;
    if (EventMode(gm.userLastSelectedGameMode)) RaiseRunTimeEvents(gm);
    if (!runTimeEventHappened) return;
    runTimeEventHappened = false;
    // Lines need room between them; an event that comes too soon is lost.
    if (engine::Time::time() - gamePlayEventHappenedTime <= gamePlayEventBufferTime) return;
    PlayRunTimeEvent(gm);
}

// Each test requires that no event is waiting, so the first one to match wins and one raised
// elsewhere is not overwritten. The type selects the case in PlayRunTimeEvent, the second number
// the one in PlayGeneralLine.
void CarController::RaiseRunTimeEvents(GameManager& gm) {
    auto raise = [this](int type, int general) {
        runTimeEventHappened = true;
        runtimeEventType = type;
        eventForVoiceOver = general;
    };
    if (!runTimeEventHappened && gm.overtakeCombos >= eventCombos + 5) {
        // The mark moves on even if the draw is lost: with combos at 5 the next chance comes at
        // 10.
        eventCombos = gm.overtakeCombos;
        if (Percent() <= comboApreciatePercentage) raise(1, 0);
    }
    if (float(gm.userCarSpeed) < thisCar80PercentSpeed) {
        userCrossed80PercentOfSpeed = false;
    } else if (!runTimeEventHappened && !userCrossed80PercentOfSpeed && speed80PercentCrossedCount == 0) {
        // Set before the draw, so each crossing gets one try. After a lost draw the car must fall
        // below 80 percent and cross again; after a spoken line the count ends it.
        userCrossed80PercentOfSpeed = true;
        if (Percent() <= 50) {
            raise(1, 1);
            ++speed80PercentCrossedCount;
        }
    }
    // A lost draw sets no flag, so the next call draws again and the line usually follows soon
    // after half time.
    if (!runTimeEventHappened && gm.userLastSelectedGameMode == GameModeId::Chase && !chaseModeMiddleEventHappened &&
        gm.chaseModeTimer <= chaseModeHalfTime && Percent() <= 20) {
        chaseModeMiddleEventHappened = true;
        raise(1, 3);
    }
    const float travelled = gm.userTravelledDistance, distance = distanceOfChallengeForTheRunTimeEvent;
    // Needs half the time gone and 55 to 75 percent of the way done. For 4 km in 120 s that is a
    // clock at 60 s or less and 2.2 to 3 km driven.
    if (!runTimeEventHappened && gm.userLastSelectedGameMode == GameModeId::Challenge &&
        isChallengeTypeIsDistanceBased && !challengeModeMiddleUserComfortEventHappened &&
        gm.challengeModeTimer <= timeForTheChallengeForTheRunTimeEvent / 2 && travelled >= 0.55f * distance &&
        travelled <= 0.75f * distance) {
        challengeModeMiddleUserComfortEventHappened = true;
        raise(3, -1);
    }
}

// Plays the line for the noted event. The time stamp at the end starts the pause between lines; a
// dropped line returns before it, so it does not hold back the next event.
void CarController::PlayRunTimeEvent(GameManager& gm) {
    // A line that repeats the last one is drawn once more, and dropped if it repeats again.
    auto fresh = [this](auto draw, std::string& name) {
        name = draw();
        if (name == lastPlayedVoiceOverClip) name = draw();
        return name != lastPlayedVoiceOverClip;
    };
    std::string name;
    switch (runtimeEventType) {
        case 0: {
            // The drawn value is itself an index: one list names the entries of the other that
            // suit this event.
            auto draw = [&gm] { return gm.voiceOverArrayForApreciating[size_t(AnyOf(gm.runTimeApreciatingVoiceIndex))]; };
            if (!fresh(draw, name)) return;
            overtakeApreciatingClip = Voice(kApreciate, name);
            if (SoundManager* hub = SoundManager::instance.get()) hub->PlayOnce(overtakeApreciatingClip);
            lastPlayedVoiceOverClip = name;
            break;
        }
        case 1:
            if (!PlayGeneralLine(gm)) return;
            break;
        case 2: {
            auto draw = [&gm] { return gm.generalVoiceOver[size_t(AnyOf(gm.challengeEndTimerVoiceOver))]; };
            if (!fresh(draw, name)) return;
            PlayOn(Source(&SoundManager::gamePlayVoiceOverAudioSource), Voice(kGeneral, name));
            lastPlayedVoiceOverClip = name;
            break;
        }
        case 3:
            PlayOn(Source(&SoundManager::gamePlayVoiceOverAudioSource), Voice(kOnBoarding, "YouCanCrossTheLine"));
            break;
        default: return;
    }
    gamePlayEventHappenedTime = engine::Time::time();
}

// Returns false when there is nothing to play, and PlayRunTimeEvent then leaves the pause between
// lines unchanged.
bool CarController::PlayGeneralLine(GameManager& gm) {
    switch (eventForVoiceOver) {
        case 0: runTimeVoiceOverClip = ComboLine(gm); break;
        case 1: runTimeVoiceOverClip = Voice(kGeneral, "FullThrottle"); break;
        case 3:
            if (gm.numberOfSuccessfulChases == 1) {
                const int r = Percent();
                // 0 to 15 gives the first line, 16 to 30 the second, and the remaining 69 values
                // the third.
                runTimeVoiceOverClip = r < 16    ? Voice(kGeneral, "SeeYouAtTheFinishLine")
                                       : r <= 30 ? Voice(kOnBoarding, "NeverLookBack")
                                                 : Voice(kGeneral, "DoYourBestBeatTheRest");
            } else {
                runTimeVoiceOverClip = gm.numberOfSuccessfulChases == 0 ? Voice(kGeneral, "HurryUp")
                                                                        : Voice(kGeneral, "BelieveInTheAcceleratorNotInBrakes");
            }
            break;
        default: return false;
    }
    if (!runTimeVoiceOverClip) return false;
    PlayOn(Source(&SoundManager::gamePlayVoiceOverAudioSource), runTimeVoiceOverClip);
    // The clip's own name is remembered, and ComboLine and PlayRunTimeEvent compare the names they
    // draw with it.
    lastPlayedVoiceOverClip = runTimeVoiceOverClip->name;
    return true;
}

std::shared_ptr<engine::AudioClip> CarController::ComboLine(GameManager& gm) {
    // The last entries speak of the night; the first eleven suit any time.
    const int count = gm.nightMode == 1 ? 13 : 11;
    int entry = engine::Random::Range(0, count);
    // Drawn again once only, so a repeat is less likely but still possible.
    if (gm.comboOvertakeApreciateVoiceOver[size_t(entry)] == lastPlayedVoiceOverClip)
        entry = engine::Random::Range(0, count);
    // The position in the list decides the folder: 0 to 9 praise, 10 and 11 general, 12
    // onboarding. Entries added or moved in the list need a matching change here.
    const int folder = entry == 12 ? kOnBoarding : entry >= 10 ? kGeneral : kApreciate;
    Clip line = Voice(folder, gm.comboOvertakeApreciateVoiceOver[size_t(entry)]);
    // With the steering wheel, 11 of 100 draws replace the chosen line.
    if (gm.mobilePlayUserControl == ControlMode::SteeringWheel && Percent() <= 10)
        line = Voice(kGeneral, "ArtOfPerfectSteering");
    return line;
}

// Starts the end-of-race voice once, more than 1.5 s after gameOverTime. A negative gameOverTime
// means nothing is waiting, and setting it to -1 keeps later calls from starting a second routine.
void CarController::PlayVoiceOverQueue() {
    const GameManager& gm = *GameManager::instance;
    if (gameOverTime < 0 || engine::Time::time() - gameOverTime <= kGameOverLineDelay) return;
    if (gm.isHighScore || gm.totalNumberofRaces == 1 || gm.userLastSelectedGameMode == GameModeId::CareerRace) return;
    gameOverTime = -1;
    // Chosen here and used by FillGameOverLines as the number of the set to play, 0 to 7.
    queueRandomNumberForFailed = float(engine::Random::Range(0, 8));
    StartRoutine(StartPlayingQueuedVoiceOver());
}

// Turns the kind of ending into a list of indexes for GameOverLine. Where the clip is fixed
// beforehand, as in cases 0, 2 and 5, the single 0 is only there to make the playing loop run
// once.
void CarController::FillGameOverLines(GameManager& gm) {
    const std::vector<int>* sets[] = {&gm.setOneVoiceOverIndex,   &gm.setTwoVoiceOverIndex, &gm.setThreeVoiceOverIndex,
                                      &gm.setFourVoiceOverIndex,  &gm.setFiveVoiceOverIndex, &gm.setSixVoiceOverIndex,
                                      &gm.setSevenVoiceOverIndex, &gm.setEightVoiceOverIndex};
    std::vector<int>& lines = gm.mainVoiceOverIndex;
    lines.clear();
    switch (typeOfGameOver) {
        case 0: lines = {0}; break;
        case 1: {
            const ChallengeTypes type = gm.typeOfChallenge;
            // Leaves the list empty, so an Endless run of more than 1 km ends without a line.
            if (gm.userLastSelectedGameMode == GameModeId::Endless && gm.userTravelledDistance > kEndlessLongRunKm) break;
            if (gm.userLastSelectedGameMode == GameModeId::Challenge &&
                (type == ChallengeTypes::ReachFinishLine || type == ChallengeTypes::DriveDistance) &&
                gm.challengeDistance - gm.userTravelledDistance <= kCloseCallKm) {
                lines = {0};
                playCloseCallAudioInChallengeModeFailure = true;
                break;
            }
            lines = *sets[std::clamp(int(queueRandomNumberForFailed), 0, 7)];
            break;
        }
        case 2:
            lines = {0};
            failedClip = Voice(kFailed, AnyOf(gm.failed));
            break;
        // Cases 3 and 4 share one list: 0 to 7 here, 8 to 10 for case 4. GameOverLine looks for
        // them in different folders.
        case 3: lines = {engine::Random::Range(0, 8)}; break;
        case 4: lines = {engine::Random::Range(8, 11)}; break;
        case 5:
            lines = {0};
            failedClip = Voice(kFailed, engine::Random::Range(0, 2) == 0 ? "TimeOver" : "TimesUp");
            break;
        default: break;
    }
}

// An index past the end of its list gives null, and the playing loop skips that entry.
std::shared_ptr<engine::AudioClip> CarController::GameOverLine(GameManager& gm, int index) const {
    const size_t i = size_t(index);
    switch (typeOfGameOver) {
        case 0:
            return gm.challengeId == kLastChallenge ? Voice(kApreciate, "YouAreAnAchiever") : challengeVoiceOverForApreciating;
        case 1:
            if (playCloseCallAudioInChallengeModeFailure) return Voice(kFailed, "JustMiss");
            return i < gm.voiceOverArrayForLoosing.size() ? Voice(kCrashed, gm.voiceOverArrayForLoosing[i]) : nullptr;
        case 3: return i < gm.chaseEndScreenVoiceOver.size() ? Voice(kApreciate, gm.chaseEndScreenVoiceOver[i]) : nullptr;
        case 4: return i < gm.chaseEndScreenVoiceOver.size() ? Voice(kCrashed, gm.chaseEndScreenVoiceOver[i]) : nullptr;
        case 2:
        case 5: return failedClip;
        default: return nullptr;
    }
}

engine::Routine CarController::StartPlayingQueuedVoiceOver() {
    GameManager& gm = *GameManager::instance;
    FillGameOverLines(gm);
    co_await engine::NextFrame{};
    // A copy, because the loop waits across frames and the shared list may be refilled meanwhile,
    // which would invalidate the iteration.
    const std::vector<int> lines = gm.mainVoiceOverIndex;
    for (int index : lines) {
        // Looked up again for each line, since frames pass between two lines.
        engine::AudioSource* source = Source(&SoundManager::voiceOverFailed);
        Clip line = GameOverLine(gm, index);
        if (!source || !line) continue;
        PlayOn(source, std::move(line));
        while (source->isPlaying()) co_await engine::NextFrame{};
    }
}

// Does nothing while the landing music is still enabled, because EnableBGMusic then handles the
// change itself. Otherwise the race music is stopped and a restart is noted.
void CarController::CheckForRestartToPlayBG() {
    engine::AudioSource* landing = LandingMusic();
    if (!landing || landing->enabled()) return;
    restartPlayMusic = true;
    if (engine::AudioSource* music = Source(&SoundManager::musicSource)) music->Stop();
}

// Called repeatedly. It fades the landing music out, disables its source at a volume of 0.2 and
// leaves the race music to LoadBackGroundMusic.
void CarController::EnableBGMusic() {
    if (engine::AudioSource* landing = LandingMusic(); landing && landing->enabled()) {
        // The check for a running fade keeps each call from starting another one.
        if (!landingMusicFade.IsActive()) landingMusicFade = engine::Tweens::Volume(*landing, 0, 1).SetUpdate(true);
        if (landing->volume <= kLandingMusicOff) {
            // The fade is ended first, so it no longer changes the volume of the source that is
            // being disabled.
            landingMusicFade.Kill();
            landing->SetEnabled(false);
            LoadBackGroundMusic();
        }
    }
    engine::AudioSource* music = Source(&SoundManager::musicSource);
    if (restartPlayMusic && music && music->volume >= gamePLayMusicVolume) {
        restartPlayMusic = false;
        LoadBackGroundMusic();
    }
    LoadBackGroundMusic();
}

// May be called on each frame: bgMusicPlayedTime decides whether anything starts. The clip is
// drawn once and kept, even before the race starts, so later repeats play the same piece.
void CarController::LoadBackGroundMusic() {
    const GameManager& gm = *GameManager::instance;
    if (!bgClip) bgClip = engine::Resources::Load<engine::AudioClip>(std::string(kRaceMusicFolder) + AnyOf(gm.bgMusicArrayList));
    if (!gm.gameStarted || gm.fromCustomisationButtonNotFromGamePlay || gm.fromCustomisationInGameplay) return;
    engine::AudioSource* music = Source(&SoundManager::musicSource);
    if (!music) return;
    const float now = engine::Time::time();
    // 0 means not played yet. Only this first start moves the volume to the race level over 1 s;
    // repeats keep the volume as it is.
    if (bgMusicPlayedTime == 0) {
        PlayOn(music, bgClip);
        engine::Tweens::Volume(*music, gamePLayMusicVolume, 1);
        bgMusicPlayedTime = now;
    } else if (now - bgMusicPlayedTime >= bgAudioClipPlayBackTime) {
        PlayOn(music, bgClip);
        bgMusicPlayedTime = now;
    }
}

// Inside a tunnel the volume follows brakeSoundFactor. Outside it falls by 1 per second, so a
// rumble at 0.6 fades in 0.6 s, and it is stopped only once it has reached 0.
void CarController::PlayTunnelTravelSound() {
    const GameManager& gm = *GameManager::instance;
    SoundManager* hub = SoundManager::instance.get();
    engine::AudioSource* tunnel = hub ? hub->tunnelTravellingSound.get() : nullptr;
    if (!tunnel) return;
    if (gm.insideTunnel) {
        hub->PlayTunnelTravellingSound(tunnelTravellingClip);
        tunnel->volume = gm.brakeSoundFactor;
    } else if (tunnel->volume > 0) {
        tunnel->volume = std::max(0.0f, tunnel->volume - engine::Time::deltaTime());
    } else {
        hub->StopTunnelTravellingSound();
    }
}

}  // namespace game
