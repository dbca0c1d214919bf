// The assistant's lines in a race and the race music, heard through the hub's sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/prefs/prefs.h"
#include "game/core/audio_object.h"
#include "game/core/sound_manager.h"
#include "game/core/voice_clip_names.h"
#include "race_fixture.h"

using namespace game;

namespace {

using Clip = std::shared_ptr<engine::AudioClip>;

// The tests compare the returned pointer with a source's clip, not the names, so they rely on the
// same path giving the same clip object on each load.
Clip Line(const std::string& folderAndName) {
    return engine::Resources::Load<engine::AudioClip>("Sounds/VoiceOver/" + folderAndName);
}

// These three need a SoundManager, so a race must have been entered. Start lines and most lines
// during the race are read from the first, the end-of-race lines from the second, and the praise
// for double overtakes from the effects source.
engine::AudioSource& RunTimeVoice() { return *SoundManager::instance->gamePlayVoiceOverAudioSource; }
engine::AudioSource& GameOverVoice() { return *SoundManager::instance->voiceOverFailed; }
engine::AudioSource& Effects() { return *SoundManager::instance->soundFxSource; }

// The order of the fields matters: the tests fill them by position and leave the trailing ones at
// these defaults, so {GameModeId::Chase} is a one-way chase at Green.
struct Race {
    int mode = GameModeId::Endless;
    bool oneWay = true;
    int location = LocationId::Green;
};

// The extra settings run last, inside the same callback, so a test can add to or override what is
// set here.
void Enter(RaceFixture& race, Race r, const std::function<void(GameManager&)>& more = {}) {
    race.Enter(0, [&](GameManager& gm) {
        gm.userLastSelectedGameMode = r.mode;
        gm.oneWay = r.oneWay;
        // Keeps the race from counting as the player's first, for which the game-over test expects
        // silence.
        gm.totalNumberofRaces = 5;
        // A player who has seen the in-race tips, which would pause the race.
        gm.onBoardingInstructionCarGamePlaySpeed = gm.onBoardingInstructionOverTakeCombo = gm.onBoardingInstructionForHorn = 1;
        if (more) more(gm);
    }, r.location);
}

// A second race in the same run, with the store as the first one left it.
void Again(RaceFixture& race, Race r) {
    // The GameManager carries over from the first race, so the new settings are written before the
    // scene loads and are in place when its objects start.
    race.gm().currentScene = SceneName::GameScene;
    race.gm().userLastSelectedGameMode = r.mode;
    race.gm().oneWay = r.oneWay;
    race.gm().userLastSelectedLocation = r.location;
    race.h.runtime->LoadSceneImmediate(kRaceScenes[size_t(r.location)]);
    engine::SceneObject::Destroy(engine::SceneObject::Find("TrafficManager"));
    race.Frames(1);
}

// The start line heard once the countdown is over, or null.
Clip StartLine(RaceFixture& race) {
    race.ConfirmStartPopup();
    // Only an expectation: if the race has not started after 8 s the failure is recorded and the
    // helper still goes on to return what it finds.
    EXPECT_TRUE(race.h.RunUntil([&] { return race.gm().gameStarted; }, 8));
    race.Seconds(1.2f);
    // A clip on the source does not prove that it is being spoken, as it may be left from an
    // earlier line. Only a playing source counts, so a caller gets null for silence.
    return RunTimeVoice().isPlaying() ? RunTimeVoice().clip : nullptr;
}

// Makes failure messages work for a silent race too, where the clip is null.
std::string NameOf(const Clip& clip) { return clip ? clip->name : "(none)"; }

}  // namespace

TEST(VoiceOver, StartLineByModeAndHistory) {
    struct Case {
        const char* name;
        Race race;
        std::vector<std::string> heard;  // folder/name of the lines it may be; empty: none
    };
    const std::vector<std::string> challenge = {"General/BeFastAsLighting", "General/GoGoGo", "General/GoodLuck",
                                                "OnBoarding/GreatnessAwaits", "OnBoarding/YouCanDoIt",
                                                "OnBoarding/YouCanMakeIt"};
    const std::vector<std::string> chase = {"General/BeFastToBeFirst", "General/GoodLuck", "General/GoGoGo",
                                            "Apreciate/TimeToLead", "Failed/YouAreToRaceMore", "OnBoarding/LetsRace",
                                            "Chase/BeatHim", "Chase/FinishHim", "Chase/LetsChaseHim", "Chase/LetsChase"};
    // Only the two-way cases name the direction. The free ride, challenge and chase entries leave
    // it out and so run one-way.
    const Case cases[] = {
        {"endless two-way, first time", {GameModeId::Endless, false}, {"General/BewareOfOppositeSiders"}},
        {"time trial two-way, first time", {GameModeId::TimeTrial, false}, {"General/BewareOfOppositeSiders"}},
        {"endless one-way", {GameModeId::Endless, true}, {}},
        {"first free ride", {GameModeId::FreeRide}, {"Crashed/TrainYourself", "OnBoarding/NoWorriesJustEatSleepFreeRideRepeat"}},
        {"challenge", {GameModeId::Challenge}, challenge},
        {"chase", {GameModeId::Chase}, chase},
    };
    for (const Case& c : cases) {
        // Where several lines are allowed the pick depends on the seed, so each case runs three
        // times and checks membership in the list. A new fixture per run also gives every run a
        // fresh history, which the first-time cases need.
        for (uint64_t seed : {7u, 8u, 9u}) {
            GameHarness::Options options;
            options.seed = seed;
            RaceFixture race(options);
            Enter(race, c.race);
            const Clip heard = StartLine(race);
            // An empty list demands silence. The membership check below would fail on it whatever
            // was heard, so the case ends here.
            if (c.heard.empty()) {
                EXPECT_EQ(heard, nullptr) << c.name << ": " << NameOf(heard);
                continue;
            }
            const bool known = std::any_of(c.heard.begin(), c.heard.end(), [&](const std::string& l) { return Line(l) == heard; });
            EXPECT_TRUE(known) << c.name << ": " << NameOf(heard);
        }
    }
}

TEST(VoiceOver, TwoWayWarningOnlyTheFirstTime) {
    RaceFixture race;
    Enter(race, {GameModeId::Endless, false});
    EXPECT_EQ(StartLine(race), Line("General/BewareOfOppositeSiders"));
    // The first race leaves this key in the store. The second race has the same mode and
    // direction, so the stored key is what tells the two apart.
    EXPECT_TRUE(engine::Prefs::Get().HasKey("IPTWFFT"));
    Again(race, {GameModeId::Endless, false});
    EXPECT_EQ(StartLine(race), nullptr);
}

TEST(VoiceOver, WelcomeBackToEndlessAfterAnotherMode) {
    RaceFixture race;
    Enter(race, {GameModeId::Chase});
    // The line itself does not matter here; the chase race is played up to its start so that its
    // mode is recorded as the last one.
    StartLine(race);
    EXPECT_EQ(engine::Prefs::Get().GetInt("LPGMFVO", -1), GameModeId::Chase);
    // At Green at once.
    Again(race, {GameModeId::Endless, true, LocationId::Green});
    EXPECT_EQ(StartLine(race), Line("OnBoarding/WelcomeBack"));
    // At City only from the second return on.
    Again(race, {GameModeId::Chase, true, LocationId::City});
    Again(race, {GameModeId::Endless, true, LocationId::City});
    // The first return to endless at City stays silent but leaves its own key, checked next, and
    // that lets the second return speak.
    EXPECT_EQ(StartLine(race), nullptr);
    EXPECT_TRUE(engine::Prefs::Get().HasKey("FTIC"));
    // This chase race gets a single frame and is never started, yet that has to be enough to count
    // as another mode in between, or the welcome expected below would not come.
    Again(race, {GameModeId::Chase, true, LocationId::City});
    Again(race, {GameModeId::Endless, true, LocationId::City});
    EXPECT_EQ(StartLine(race), Line("OnBoarding/WelcomeBack"));
    // Endless after Endless says nothing.
    Again(race, {GameModeId::Endless, true, LocationId::Green});
    // At Green a return from another mode is welcomed at once, so the silence here comes from the
    // previous race having been endless as well.
    EXPECT_EQ(StartLine(race), nullptr);
}

TEST(VoiceOver, VoiceGuideOffIsSilent) {
    RaceFixture race;
    Enter(race, {GameModeId::Endless, false}, [](GameManager& gm) {
        // The stored setting and the sound manager are changed separately, as a player's switch
        // would have to affect both.
        gm.mariaVoiceEnabled = 0;
        SoundManager::instance->DisableMariaVoice(0);
    });
    const Clip heard = StartLine(race);
    // Switching the voice off does not stop lines from being chosen and played. The start line
    // still runs on its source, and silence comes from a gain of 0, checked on both voice sources.
    ASSERT_NE(heard, nullptr);
    EXPECT_FLOAT_EQ(RunTimeVoice().EffectiveGain(), 0);
    EXPECT_FLOAT_EQ(GameOverVoice().EffectiveGain(), 0);
}

TEST(VoiceOver, DoubleOvertakesNeedThreeSecondsBetweenLines) {
    RaceFixture race;
    Enter(race, {GameModeId::Endless});
    StartLine(race);
    // Puts the whole three-second gap behind the start of the race, so the first pass is free to
    // speak.
    race.Seconds(3);
    // Reports two cars passed within one frame, which makes a double overtake. Each lies 2 units
    // to the side of the player's car and 1 unit behind the overtake box. The speed is written
    // anew for every pass because the frames run in between may change it.
    auto doublePass = [&] {
        race.gm().userCarSpeed = 150;
        const float boxZ = engine::SceneObject::Find("OverTakeMonitor")->transform().position().z;
        const float x = race.carTransform().position().x + 2;
        race.car().CrossedUserCar(x, boxZ - 1, "Untagged");
        race.car().CrossedUserCar(x, boxZ - 1, "Untagged");
        race.Frames(1);
    };
    // The lines that may praise a pass while driving (all but entries 4, 5, 24 to 27).
    const std::vector<std::string> praise = {
        "Amazing", "Awesome", "BestOfTheBest", "BornToPerform", "CoolUnderPressure", "FastAndFurious", "GoodShow",
        "GreeeeeaaaattttJob", "Greeeeeaaaatttt", "Impressive", "Incredible", "ItsAnArt", "ItsYourDay", "MmmThatGood",
        "NoOneCanStopYou", "Outstanding", "Perfect", "Stunning", "TodayYourDay", "Unstoppable", "Wonderful",
        "YouAreBornToPerform", "ItsEndlessFun"};
    doublePass();
    const Clip first = Effects().clip;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(std::any_of(praise.begin(), praise.end(), [&](const std::string& n) { return Line("Apreciate/" + n) == first; }))
        << first->name;
    // The second pass comes 2 s after the first line, inside the gap. The third comes 1.5 s later,
    // about 3.5 s after the first line but only 1.5 s after the dropped one, so it speaks only if
    // a dropped event does not restart the wait.
    race.Seconds(2);
    doublePass();
    EXPECT_EQ(Effects().clip, first) << "a second line within 3 s";
    // If the event were kept, its line would come late, after the gap, for a pass long gone.
    EXPECT_FALSE(race.car().runTimeEventHappened) << "the early event is dropped, not kept";
    race.Seconds(1.5f);
    doublePass();
    ASSERT_NE(Effects().clip, nullptr);
    EXPECT_NE(Effects().clip, first) << "the next line never repeats the last";
}

TEST(VoiceOver, ComboLines) {
    struct Case {
        const char* name;
        int scheme, night;
        // The order of the combo list below therefore matters: by day the first 11 may be heard,
        // and the last two only at night.
        int entries;  // how many of the combo list's first entries may speak
    };
    const Case cases[] = {{"by day", ControlMode::Tilt, 0, 11}, {"at night", ControlMode::Tilt, 1, 13},
                          {"steering wheel", ControlMode::SteeringWheel, 0, 11}};
    const std::vector<std::string> combo = {"Apreciate/Amazing",  "Apreciate/Awesome", "Apreciate/FastAndFurious",
                                            "Apreciate/GoodShow", "Apreciate/Greeeeeaaaatttt", "Apreciate/Sweet",
                                            "Apreciate/Wow",      "Apreciate/Wonderful", "Apreciate/ItsEndlessFun",
                                            "Apreciate/YouAreSweet", "General/BeLightAndHaveLongRide",
                                            "General/DontBlinkYourEyes", "OnBoarding/EatSleepNightDriveRepeat"};
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            GameHarness::Options options;
            options.seed = seed;
            RaceFixture race(options);
            Enter(race, {GameModeId::Endless}, [&](GameManager& gm) { gm.mobilePlayUserControl = c.scheme; });
            StartLine(race);
            // Written after the start, directly before the combo, so it has to be read when the
            // line is picked and not when the race loads.
            race.gm().nightMode = c.night;
            race.gm().overtakeCombos = 5;
            race.Frames(1);
            // One-way endless has no start line, so a clip found here belongs to the combo.
            const Clip heard = RunTimeVoice().clip;
            bool known = std::any_of(combo.begin(), combo.begin() + c.entries, [&](const std::string& l) { return Line(l) == heard; });
            // The steering wheel adds one line of its own to the daytime choice.
            if (c.scheme == ControlMode::SteeringWheel) known = known || heard == Line("General/ArtOfPerfectSteering");
            EXPECT_TRUE(known) << c.name << " seed " << seed << ": " << NameOf(heard);
            // Shows that the car has taken note of this combo count.
            EXPECT_EQ(race.car().eventCombos, 5);
        }
    }
}

TEST(VoiceOver, EightyPercentOfTopSpeedSpeaksOncePerRace) {
    RaceFixture race;
    Enter(race, {GameModeId::Endless});
    StartLine(race);
    int lines = 0;
    // The clip stays the same from one line to the next, so it cannot show a repeat. The time of
    // the last event can: each change of it is counted as one line, starting from its present
    // value.
    float lastLine = race.car().gamePlayEventHappenedTime;
    for (int i = 0; i < 60; ++i) {
        // The mark is moved instead of the car: 0 puts the current speed above it and a million
        // puts it far below, so every round is a new upward crossing.
        race.car().thisCar80PercentSpeed = 0;  // above the mark
        race.Frames(1);
        race.car().thisCar80PercentSpeed = 1e6f;  // back below it
        race.Frames(1);
        // Longer than the three-second gap, so a missing second line is due to the once-per-race
        // rule and not to the spacing.
        race.Seconds(3.1f);
        if (race.car().gamePlayEventHappenedTime != lastLine) {
            ++lines;
            lastLine = race.car().gamePlayEventHappenedTime;
            EXPECT_EQ(RunTimeVoice().clip, Line("General/FullThrottle"));
        }
    }
    EXPECT_EQ(lines, 1);
}

TEST(VoiceOver, ChaseHalfTimeByTargetsCaught) {
    struct Case {
        int caught;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {0, {"General/HurryUp"}},
        {1, {"General/SeeYouAtTheFinishLine", "OnBoarding/NeverLookBack", "General/DoYourBestBeatTheRest"}},
        {2, {"General/BelieveInTheAcceleratorNotInBrakes"}},
        {3, {"General/BelieveInTheAcceleratorNotInBrakes"}},
    };
    for (const Case& c : cases) {
        RaceFixture race;
        Enter(race, {GameModeId::Chase});
        StartLine(race);
        // Chase has a start line, so the gap after it must pass before the half-time line can be
        // heard.
        race.Seconds(3);
        // With four targets the cases stand for none, a quarter, half and three quarters caught.
        // The last two share a line, so half is already enough for the best one.
        race.gm().numberOfChaseTargets = 4;
        race.gm().numberOfSuccessfulChases = c.caught;
        race.gm().chaseModeTimer = 31;  // not yet half-way
        race.Seconds(1);
        EXPECT_FALSE(race.car().chaseModeMiddleEventHappened);
        race.gm().chaseModeTimer = 30;
        // Setting the timer does not raise the event at once, so the test waits for the flag and
        // then gives the line one more frame to start.
        EXPECT_TRUE(race.h.RunUntil([&] { return race.car().chaseModeMiddleEventHappened; }, 5));
        race.Frames(1);
        const Clip heard = RunTimeVoice().clip;
        EXPECT_TRUE(std::any_of(c.heard.begin(), c.heard.end(), [&](const std::string& l) { return Line(l) == heard; }))
            << c.caught << ": " << NameOf(heard);
    }
}

TEST(VoiceOver, DistanceChallengeHalfWayAndLowTime) {
    RaceFixture race;
    Enter(race, {GameModeId::Challenge}, [](GameManager& gm) { gm.challengeId = 1; });  // drive 2 km in 100 s
    StartLine(race);
    race.Seconds(3);
    CarController& car = race.car();
    ASSERT_TRUE(car.isChallengeTypeIsDistanceBased);
    // The car holds its own copies of the challenge's time and distance for these events. The test
    // later changes the distance copy alone.
    EXPECT_FLOAT_EQ(car.timeForTheChallengeForTheRunTimeEvent, 100);
    EXPECT_FLOAT_EQ(car.distanceOfChallengeForTheRunTimeEvent, 2);
    // Half the time gone but too little of the way: nothing.
    race.gm().challengeModeTimer = 50;
    race.Frames(2);
    EXPECT_FALSE(car.challengeModeMiddleUserComfortEventHappened);
    // Between 55 % and 75 % of the way.
    car.distanceOfChallengeForTheRunTimeEvent = race.gm().userTravelledDistance / 0.6f;
    // Rather than driving on, the target is shrunk to fit the distance covered: after 0.3 km it
    // becomes 0.3 / 0.6 = 0.5 km, which puts the car at 60 % of the way. The timer is still about
    // half-way, so both conditions now hold.
    race.Frames(1);
    EXPECT_TRUE(car.challengeModeMiddleUserComfortEventHappened);
    EXPECT_EQ(RunTimeVoice().clip, Line("OnBoarding/YouCanCrossTheLine"));

    // The closing seconds' line, raised by the challenge's timer.
    const std::vector<std::string> closing = {"BelieveInTheAcceleratorNotInBrakes", "FewSecondsAwayV2", "GoGoGo",
                                              "GoodLuck", "HurryUp", "RunningOutOfTime", "SpeedUp"};
    // The half-way line has just been spoken, so the gap has to pass again.
    race.Seconds(3.1f);
    // The event is raised by hand, flag and type together, instead of waiting for the timer to run
    // down. Type 2 is the one answered from the closing list.
    car.runTimeEventHappened = true;
    car.runtimeEventType = 2;
    race.Frames(1);
    const Clip heard = RunTimeVoice().clip;
    EXPECT_TRUE(std::any_of(closing.begin(), closing.end(), [&](const std::string& n) { return Line("General/" + n) == heard; }))
        << NameOf(heard);
}

TEST(VoiceOver, GameOverLines) {
    struct Case {
        const char* name;
        Race race;
        // Goes into the car's typeOfGameOver. In these cases 1 is a crash, 3 a chase won, 4 a
        // chase lost and 5 the end of a time trial.
        int type;
        // Applied when the race ends and again before each later frame, since the running game may
        // change the same fields. It may be empty, so it is tested before each call.
        std::function<void(GameManager&)> before;
        std::vector<std::string> heard;  // empty: no line
    };
    const std::vector<std::string> chaseWon = {"Apreciate/GreeeeeaaaattttJob", "Apreciate/MmmThatGood",
                                               "Apreciate/BestOfTheBest",      "Apreciate/YouWon",
                                               "Apreciate/BornToPerform",      "Apreciate/CoolUnderPressure",
                                               "Apreciate/YouDidIt"};
    const std::vector<std::string> chaseLost = {"Crashed/KeepTrying", "Crashed/BetterLuckNextTime", "Crashed/YouLost"};
    // Entries 1, 3, 4, 5, 6, 8, 10, 11 of the losing list, the ones the eight sets name.
    const std::vector<std::string> crashed = {"Crashed/Crashed", "Crashed/KeepTrying", "Crashed/LetsTryAgain",
                                              "Crashed/NeverStop", "Crashed/OhMyGod", "Crashed/ThatsSad",
                                              "Crashed/TryAgain", "Crashed/Retry"};
    // Puts the finish 0.04 km, or 40 m, past the distance travelled at the moment of the call.
    // Repeated for each frame, it keeps the car 40 m short even if it rolls on. The type is
    // captured by value because the returned function outlives this one's parameter.
    auto nearFinish = [](ChallengeTypes type) {
        return [type](GameManager& gm) {
            gm.typeOfChallenge = type;
            gm.challengeDistance = gm.userTravelledDistance + 0.04f;
        };
    };
    // The three near-finish cases differ only in the challenge type: finish-line and
    // drive-distance challenges get the near-miss line, while a clean drive gets an ordinary crash
    // line. The four silent crashes at the end each change one thing from the short endless crash.
    const Case cases[] = {
        {"challenge 99 won", {GameModeId::Challenge}, 0, [](GameManager& gm) { gm.challengeId = 99; }, {"Apreciate/YouAreAnAchiever"}},
        {"chase won", {GameModeId::Chase}, 3, {}, chaseWon},
        {"chase lost", {GameModeId::Chase}, 4, {}, chaseLost},
        {"time trial over", {GameModeId::TimeTrial}, 5, {}, {"Failed/TimeOver", "Failed/TimesUp"}},
        {"crash 40 m before the finish", {GameModeId::Challenge}, 1, nearFinish(ChallengeTypes::ReachFinishLine), {"Failed/JustMiss"}},
        {"drive-distance crash 40 m short", {GameModeId::Challenge}, 1, nearFinish(ChallengeTypes::DriveDistance), {"Failed/JustMiss"}},
        {"clean-drive crash near the end", {GameModeId::Challenge}, 1, nearFinish(ChallengeTypes::CleanDrive), crashed},
        {"short endless crash", {GameModeId::Endless}, 1, {}, crashed},
        {"endless crash after 1 km", {GameModeId::Endless}, 1, [](GameManager& gm) { gm.userTravelledDistance = 1.01f; }, {}},
        {"new high score", {GameModeId::Endless}, 1, [](GameManager& gm) { gm.isHighScore = true; }, {}},
        {"first race ever", {GameModeId::Endless}, 1, [](GameManager& gm) { gm.totalNumberofRaces = 1; }, {}},
        {"career race", {GameModeId::CareerRace}, 1, {}, {}},
    };
    for (const Case& c : cases) {
        RaceFixture race;
        Enter(race, c.race);
        StartLine(race);
        race.Seconds(4);
        // No frame runs between here and the game-over time, so the car sees the flag, the case's
        // settings, the type and the time together.
        race.gm().gameOver = true;
        if (c.before) c.before(race.gm());
        const std::function<void(GameManager&)> hold = c.before;
        race.car().typeOfGameOver = c.type;
        race.car().gameOverTime = engine::Time::time();
        // Checks the delay: 1.4 s after the end the voice must still be silent. The loop below
        // then listens for 480 frames, 8 s at 60 a second.
        race.Seconds(1.4f);
        if (hold) hold(race.gm());
        EXPECT_FALSE(GameOverVoice().isPlaying()) << c.name << ": too early";
        std::vector<Clip> heard;
        for (int i = 0; i < 60 * 8; ++i) {
            if (hold) hold(race.gm());
            race.Frames(1);
            // Adds a clip only when it differs from the last one noted, so a line playing over
            // many frames is listed once and a different line after it is caught as well.
            if (GameOverVoice().isPlaying() && (heard.empty() || heard.back() != GameOverVoice().clip))
                heard.push_back(GameOverVoice().clip);
        }
        if (c.heard.empty()) {
            EXPECT_TRUE(heard.empty()) << c.name << ": " << NameOf(heard.empty() ? nullptr : heard[0]);
            continue;
        }
        ASSERT_FALSE(heard.empty()) << c.name;
        // Every line heard has to be allowed, not just the first, so an unsuitable follow-up fails
        // the case.
        for (const Clip& h : heard)
            EXPECT_TRUE(std::any_of(c.heard.begin(), c.heard.end(), [&](const std::string& l) { return Line(l) == h; }))
                << c.name << ": " << NameOf(h);
    }
}

TEST(RaceMusic, TakesOverFromTheLandingMusicAndRestartsEvery45Seconds) {
    RaceFixture race;
    // The car keeps moving, so the idle prompt never pauses the race.
    Enter(race, {GameModeId::Endless}, [](GameManager& gm) { gm.autoAcceleration = AccelerationMode::Automatic; });
    // Fetched before the race starts, so that the same source can be checked again once the race
    // music has taken over.
    engine::AudioSource* landing = AudioObject::instance ? AudioObject::instance->landingBGMusic.get() : nullptr;
    ASSERT_NE(landing, nullptr);
    ASSERT_TRUE(race.h.RunUntil([&] { return race.gm().gameStarted; }, 8));
    race.Seconds(1.5f);
    EXPECT_FALSE(landing->enabled());
    engine::AudioSource& music = *SoundManager::instance->musicSource;
    ASSERT_TRUE(music.isPlaying());
    const std::vector<std::string> tracks = {"DoWhatYaLike", "ForeverInstrumental_Artlist", "Inspirational_Beat"};
    // The track is one of three, so the test accepts any of them.
    EXPECT_TRUE(std::any_of(tracks.begin(), tracks.end(), [&](const std::string& t) {
        return engine::Resources::Load<engine::AudioClip>("Sounds/BGM/GamePlayBGM/" + t) == music.clip;
    }));
    EXPECT_NEAR(music.volume, 0.4f, 1e-3f);
    const float started = race.car().bgMusicPlayedTime;
    // A time above 0 shows that the car recorded the start of the music; the 45 s are measured
    // from it.
    ASSERT_GT(started, 0);
    // Stops just short of the restart to prove that it does not come early. The second wait allows
    // one more second, and the tolerance of 0.05 s covers the frame in which the restart falls.
    race.h.RunUntil([&] { return engine::Time::time() - started >= 44.9f; }, 50);
    EXPECT_EQ(race.car().bgMusicPlayedTime, started);
    race.h.RunUntil([&] { return race.car().bgMusicPlayedTime != started; }, 1);
    EXPECT_NEAR(race.car().bgMusicPlayedTime - started, 45, 0.05f);
    race.Frames(1);
    // The recorded time alone would not show that the track was rewound, so the play position is
    // read one frame after the restart.
    EXPECT_LT(music.time(), 0.1f) << "from its beginning";
}

TEST(VoiceOver, EveryLineNamedByPathIsSpokenByTheBuild) {
    const std::vector<std::string> names = VoiceClipNames();
    // The names are given without their folders. The binary search needs VoiceClipNames to return
    // them sorted; in an unsorted list a name that is present could be missed.
    for (const char* line : {"NoWorriesJustEatSleepFreeRideRepeat", "TrainYourself", "BeFastAsLighting",
                             "BewareOfOppositeSiders", "WelcomeBack", "ChallengeCompleted", "SeeYouAtTheFinishLine",
                             "NeverLookBack", "DoYourBestBeatTheRest", "HurryUp", "BelieveInTheAcceleratorNotInBrakes",
                             "FullThrottle", "ArtOfPerfectSteering", "YouCanCrossTheLine", "YouAreAnAchiever", "JustMiss",
                             "TimeOver", "TimesUp", "HoldDifferentPlayDifferent"})
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), line)) << line;
}
