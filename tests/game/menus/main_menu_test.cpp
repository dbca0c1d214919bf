// The landing screen: its way to the garage, the quit pop-up, the welcome-back voice and the
// launch counter, driven in the real game.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/device/application.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/load_scene_controller.h"
#include "game/core/sound_manager.h"
#include "game/driving/car_settings.h"
#include "game/menus/header_panel_ui.h"
#include "game/online/network_client.h"
#include "game/menus/landing_fixture.h"
#include "game/menus/settings.h"
#include "game/support/tap.h"

using namespace game;
using engine::SceneObject;

namespace {

// The key is down for one frame and up for the next, so a second call counts as a new press rather
// than one long hold.
void PressBack(GameHarness& h) {
    engine::Input::Get().InjectKey(engine::KeyCode::Escape, true);
    h.Frames(1);
    engine::Input::Get().InjectKey(engine::KeyCode::Escape, false);
    h.Frames(1);
}

// The pop-up is moved rather than switched on and off: x is 0 when it is open and -1700 when it is
// parked off the screen.
float QuitPopupX(MainMenu& menu) { return menu.exitPopUp_Transform->anchoredPosition().x; }

}  // namespace

TEST(MainMenu, FindsTheHeaderAndItsSharedObjectsByPath) {
    LandingFixture f;
    MainMenu& menu = f.menu();
    EXPECT_EQ(menu.headerPanelUI.get(), SceneObject::Find("HeaderpanelCanvas/Header_Panel")->GetComponent<HeaderPanelUI>());
    EXPECT_TRUE(menu.loadSceneController);
    ASSERT_TRUE(menu.settingsUI);
    // The link runs both ways: the menu finds the settings, and the settings point back at this
    // same menu.
    EXPECT_EQ(menu.settingsUI->mainMenu.get(), &menu);
    EXPECT_EQ(f.gm().landingScreenVisitedCount, 1);
    EXPECT_FALSE(menu.quitPopup);
    EXPECT_FLOAT_EQ(QuitPopupX(menu), -1700);
}

TEST(MainMenu, NextLoadsTheGarageAndStoresTheLandingGuideAsDone) {
    LandingFixture f;
    // Set by hand so that the check for false below proves that Next clears it.
    f.gm().popUp = true;
    TapControl(f.h, f.menu().next_Button->gameObject());
    EXPECT_EQ(f.gm().currentScene, SceneName::Garage);
    EXPECT_FALSE(f.gm().popUp);
    EXPECT_EQ(engine::Prefs::Get().GetInt("OBICILS"), 1);
    // Next and the mode shortcut both lead to the garage; this flag is what tells the two ways
    // apart.
    EXPECT_FALSE(f.gm().landingSceneGameModeSelectionButtonInteracted);
    EXPECT_TRUE(f.InScene(kGarageScene));
}

TEST(MainMenu, TheModeShortcutAsksTheGarageForItsModePanel) {
    LandingFixture f;
    TapControl(f.h, f.menu().gameModeSelection_Button->gameObject());
    EXPECT_TRUE(f.gm().landingSceneGameModeSelectionButtonInteracted);
    EXPECT_FALSE(f.gm().landingSceneMultiplayerButtonInteracted);
    // Unlike Next, the shortcut leaves the landing guide's key unwritten.
    EXPECT_FALSE(engine::Prefs::Get().HasKey("OBICILS"));
    EXPECT_TRUE(f.InScene(kGarageScene));
}

TEST(MainMenu, OnlyAMultiplayerConfigurationThatArrivedLeadsToTheLobby) {
    struct Case {
        const char* name;
        bool maintenance, forcedUpdate, failed, expectLeave;
    };
    const Case cases[] = {
        {"answer", false, false, false, true},
        {"answer in maintenance", true, false, false, false},
        {"answer with a forced update", false, true, false, false},
        {"failure", false, false, true, false},
    };
    for (const Case& c : cases) {
        // A new game for each case, because the flags and the scene change of one case would
        // otherwise carry over into the next.
        LandingFixture f;
        f.gm().multiplayerMaintenance = c.maintenance;
        f.gm().forcedUpdate = c.forcedUpdate;
        // Switched on first, so finding it off after a failure shows that MultiplayerConfigFailed
        // released it.
        if (NetworkClient::instance && NetworkClient::instance->blocker) NetworkClient::instance->blocker->SetActive(true);
        // The handlers are called directly, so the outcome depends on the flags set above and not
        // on a server's answer.
        if (c.failed) f.menu().MultiplayerConfigFailed();
        else f.menu().NavigateToMultiplayerMode();
        EXPECT_EQ(f.gm().landingSceneMultiplayerButtonInteracted, c.expectLeave) << c.name;
        EXPECT_EQ(f.gm().currentScene == SceneName::Garage, c.expectLeave) << c.name;
        if (c.failed && NetworkClient::instance && NetworkClient::instance->blocker) {
            EXPECT_FALSE(NetworkClient::instance->blocker->activeSelf()) << c.name;
        }
    }
}

TEST(MainMenu, TheBackKeyOpensTheQuitPopupOnlyWhenNothingElseHoldsTheScreen) {
    struct Case {
        const char* name;
        int guidePage;
        bool popUp, onboarding, rewardedVideo, expectOpen;
    };
    // Each row after the first differs from the free screen in just one condition, so a failing
    // row names the condition that was ignored.
    const Case cases[] = {
        {"free screen", 1, false, false, false, true},
        {"a pop-up is open", 1, true, false, false, false},
        {"the guide shows", 1, false, true, false, false},
        {"a rewarded video holds the key", 1, false, false, true, false},
        {"the guide's first page not passed", 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        LandingFixture f;
        f.gm().onboardingNewUpdateInformation = c.guidePage;
        f.gm().popUp = c.popUp;
        f.gm().onboardingIsOnscreen = c.onboarding;
        f.gm().rewardedVideoPopupOSkeyControl = c.rewardedVideo;
        PressBack(f.h);
        // Long enough for the slide to end: the position is compared with exactly 0, not with a
        // point on the way.
        f.h.Seconds(0.3f);
        EXPECT_EQ(f.menu().quitPopup, c.expectOpen) << c.name;
        EXPECT_FLOAT_EQ(QuitPopupX(f.menu()), c.expectOpen ? 0 : -1700) << c.name;
        // Checked only when the prompt opens, because the row with an open pop-up sets this flag
        // itself.
        if (c.expectOpen) {
            EXPECT_TRUE(f.gm().popUp) << c.name;
        }
    }
}

TEST(MainMenu, QuitPopupIgnoresASecondBackKeyAndNoClosesIt) {
    LandingFixture f;
    f.gm().onboardingNewUpdateInformation = 1;
    PressBack(f.h);
    f.h.Seconds(0.4f);
    MainMenu& menu = f.menu();
    EXPECT_TRUE(menu.feedBack_Blocker_Image->raycastTarget);
    // Two backdrops dim together, the landing screen's and the header's, each to half opacity.
    EXPECT_NEAR(menu.feedBack_Blocker_Image->color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(menu.headerPanelUI->dailyrewardsBG_Image->color.a, 0.5f, 1e-3f);
    // The second press must neither close the pop-up nor start its slide again, so x has to be 0
    // straight away, with no wait.
    PressBack(f.h);
    EXPECT_TRUE(menu.quitPopup);
    EXPECT_FLOAT_EQ(QuitPopupX(menu), 0);

    TapControl(f.h, menu.exitNo_Button->gameObject());
    f.h.Seconds(0.4f);
    EXPECT_FALSE(menu.quitPopup);
    EXPECT_FALSE(f.gm().popUp);
    EXPECT_FLOAT_EQ(QuitPopupX(menu), -1700);
    // Closing also moves the blocker away and stops it catching taps; a blocker that was merely
    // transparent would still cover the buttons.
    EXPECT_FLOAT_EQ(menu.feedBack_Blocker_Transform->anchoredPosition().x, -2000);
    EXPECT_FALSE(menu.feedBack_Blocker_Image->raycastTarget);
    EXPECT_NEAR(menu.feedBack_Blocker_Image->color.a, 0, 1e-3f);
}

TEST(MainMenu, YesQuitsExceptOnThePhoneSystemThatForbidsIt) {
    struct Case {
        GameManager::Platform platform;
        bool quits;
    };
    for (const Case& c : {Case{GameManager::Platform::Computer, true}, Case{GameManager::Platform::Android, true},
                          Case{GameManager::Platform::iOS, false}}) {
        LandingFixture f;
        f.gm().platform = c.platform;
        // With the guide's page at 0 the back key would open nothing, and there would be no Yes
        // button to tap.
        f.gm().onboardingNewUpdateInformation = 1;
        PressBack(f.h);
        f.h.Seconds(0.4f);
        TapControl(f.h, f.menu().exitYes_Button->gameObject());
        EXPECT_EQ(engine::Runtime::Current().quitRequested(), c.quits) << int(c.platform);
    }
}

TEST(MainMenu, WelcomeBackVoiceAfterMoreThanFiveDaysAndTheVisitStoredEitherWay) {
    // The harness's clock stands at 2026-06-01 09:00:00 local time.
    struct Case {
        const char* stored;
        bool voice;
    };
    const Case cases[] = {
        {"26:05:27:09:00:00", false},  // exactly five days ago
        {"26:05:27:08:59:59", true},   // five days and a second
        {"25:06:01:09:00:00", true},   // a year before: the two-digit year is 2025, not 0025 or 1925
        {"not a date", false},
    };
    for (const Case& c : cases) {
        // The date is written to the store before the game starts, as if left by an earlier run.
        LandingFixture f([&](engine::PrefsStore& s) { s.SetString("ULVD", c.stored); });
        // The stored date turning into the harness's present time marks the visit check as done,
        // so the voice is looked at only after that. It is rewritten even when the old value
        // cannot be read as a date.
        EXPECT_TRUE(f.h.RunUntil([] { return engine::Prefs::Get().GetString("ULVD") == "26:06:01:09:00:00"; }, 3))
            << c.stored;
        engine::AudioSource* voice = SoundManager::instance->onBoardingVoiceOverAudioSource.get();
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->isPlaying(), c.voice) << c.stored;
        // Compares two truths: the welcome clip must be set when the voice is expected, and must
        // not be set when it is not.
        EXPECT_EQ(voice->clip == engine::Resources::Load<engine::AudioClip>("Sounds/VoiceOver/OnBoarding/WelcomeTovaNix"),
                  c.voice)
            << c.stored;
    }
}

TEST(MainMenu, WelcomeBackVoiceWaitsForAnOnboardingVoiceThatPlays) {
    LandingFixture f([](engine::PrefsStore& s) { s.SetString("ULVD", "26:01:01:00:00:00"); });
    engine::AudioSource& voice = *SoundManager::instance->onBoardingVoiceOverAudioSource;
    auto other = engine::Resources::Load<engine::AudioClip>("Sounds/VoiceOver/OnBoarding/Other");
    voice.clip = other;
    // Looping keeps the other voice playing through the whole wait, however short its clip is.
    voice.loop = true;
    voice.Play();
    f.h.Seconds(2.2f);
    EXPECT_EQ(voice.clip, other);
    // The visit is stored even though the welcome was skipped.
    EXPECT_EQ(engine::Prefs::Get().GetString("ULVD"), "26:06:01:09:00:00");
}

TEST(MainMenu, LaunchCounterCountsOncePerRunAfterTheInstallBonus) {
    {
        // The inner block ends the first game before the second starts; both begin with 4
        // launches, but only the second has the bonus claimed (OBIMC at 1), so it counts to 5.
        LandingFixture f([](engine::PrefsStore& s) { s.SetInt("NOGL", 4); });
        EXPECT_EQ(f.gm().numberOfGameLaunches, 4);  // bonus not claimed: not counted
        EXPECT_EQ(f.h.store.GetInt("NOGL"), 4);
    }
    LandingFixture f([](engine::PrefsStore& s) {
        s.SetInt("NOGL", 4);
        s.SetInt("OBIMC", 1);
    });
    EXPECT_EQ(f.gm().numberOfGameLaunches, 5);
    EXPECT_EQ(engine::Prefs::Get().GetInt("NOGL"), 5);
    TapControl(f.h, f.menu().next_Button->gameObject());
    ASSERT_TRUE(f.InScene(kGarageScene));
    f.gm().currentScene = SceneName::LandingScreen;
    // The move to the garage may still be finishing, so the loader has to be idle before it is
    // asked for the next scene.
    ASSERT_TRUE(f.h.RunUntil([] { return !LandingFixture::Loader().switching(); }));
    LandingFixture::Loader().LoadLevel(kLandingScene);
    ASSERT_TRUE(f.InScene(kLandingScene));
    f.h.Frames(3);
    // Coming back adds a visit to the landing screen but no launch: visits go to 2 and launches
    // stay at 5.
    EXPECT_EQ(f.gm().landingScreenVisitedCount, 2);
    EXPECT_EQ(f.gm().numberOfGameLaunches, 5);
}

TEST(MainMenu, TheThousandthLaunchUnlocksItsAchievementOnce) {
    LandingFixture f;
    GameManager& gm = f.gm();
    MainMenu& menu = f.menu();
    // This and the claimed bonus below put the counter back in the state where a call counts, so
    // 999 becomes 1000.
    gm.gameLaunchTemporaryCacheForAchievements = 0;
    gm.onboardingInstructionMoneyClaimed = 1;
    gm.numberOfGameLaunches = 999;
    const int completed = gm.achievementsCompletedCount;
    menu.NumberOfGameLaunched();
    EXPECT_EQ(gm.numberOfGameLaunches, 1000);
    EXPECT_EQ(gm.achievementLockStatusArray[24], 1);
    EXPECT_EQ(gm.achievementsForCashList, std::vector<int>{24});
    EXPECT_EQ(engine::Prefs::Get().GetString("ACFC"), "24");
    EXPECT_EQ(gm.achievementsCompletedCount, completed + 1);
    // Cleared again so that the second call is not held back by the once-per-run rule; the list
    // must still hold a single 24 and the completed count must not rise again.
    gm.gameLaunchTemporaryCacheForAchievements = 0;
    menu.NumberOfGameLaunched();
    EXPECT_EQ(gm.achievementsForCashList, std::vector<int>{24});
    EXPECT_EQ(gm.achievementsCompletedCount, completed + 1);
}

// The showroom car is the stored car, placed and named as the landing screen makes it, so its
// own looks component reads its index from the name and dresses it in the stored paint and rims.
TEST(MainMenu, TheShowroomCarIsTheStoredCarInItsStoredPaintAndRims) {
    LandingFixture f([](engine::PrefsStore& s) {
        // ULSC picks the car, and the paint and rim keys carry the car's number: C5LSP and C5LSW
        // belong to car 5.
        s.SetInt("ULSC", 5);
        s.SetInt("C5LSP", 7);
        s.SetInt("C5LSW", 3);
    });
    engine::SceneObject* car = engine::SceneObject::Find("Car5");
    ASSERT_NE(car, nullptr);
    const engine::Vector3 at = car->transform().position();
    EXPECT_NEAR(at.x, -15.85f, 1e-3f);
    EXPECT_NEAR(at.z, 9.87f, 1e-3f);
    EXPECT_NEAR(at.y, f.gm().carHeightAdjust[5], 1e-3f);
    float yaw = car->transform().eulerAngles().y;
    // The same turn can be given as -133.716 or 226.284 degrees; adding 360 to a negative value
    // leaves one form to compare, 360 - 133.716 = 226.284.
    if (yaw < 0) yaw += 360;
    EXPECT_NEAR(yaw, 360 - 133.716f, 0.01f);
    const auto* looks = car->GetComponent<game::CarSettings>();
    ASSERT_NE(looks, nullptr);
    EXPECT_EQ(looks->carId, 5);
    EXPECT_EQ(looks->colorId, 7);
    EXPECT_EQ(looks->wheelId, 3);
}

// The pop-up flag reached as the player sets it: with the profile panel opened by a tap, the
// back key brings no quit prompt over it.
TEST(MainMenu, TheBackKeyOverTheOpenedProfileBringsNoQuitPrompt) {
    LandingFixture f;
    f.gm().onboardingNewUpdateInformation = 1;  // the first-run guide's page is behind us
    ASSERT_TRUE(f.h.Tap("HeaderpanelCanvas/Header_Panel/PlayerProfile_Button"));
    f.h.Seconds(1);
    // The flag must come from the tap itself. Without this check the test could pass with the
    // profile closed and some other reason for the missing prompt.
    ASSERT_TRUE(f.gm().popUp);
    PressBack(f.h);
    f.h.Seconds(0.3f);
    EXPECT_FALSE(f.menu().quitPopup);
    EXPECT_FLOAT_EQ(QuitPopupX(f.menu()), -1700);
}
