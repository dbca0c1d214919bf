// A control scheme, hand or acceleration changed on the pause menu's settings panel takes
// effect when the race continues: the drive buttons shown are those of the new scheme, the
// assistant's hint about changed controls plays once, and the first race's control-layout
// panel closes with the pause menu. Driven by presses where the player sees the buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "game/core/sound_manager.h"
#include "game/race_ui/game_pause.h"
#include "game/race_ui/game_play_ui.h"
#include "game/race_ui/pointer.h"
#include "game/support/tap.h"

using namespace game;

namespace {

// Both prefixes end in a slash, so a path below the panel is made by plain joining: kGroup
// followed by "Controls_BG/Tilt_Button" names the tilt choice.
constexpr const char* kSettings = "Settings_Canvas/SettingsPanel/";
constexpr const char* kGroup = "Settings_Canvas/SettingsPanel/Settings_Group/";

// One race together with the presses that lead through its pause menu. Start enters the race with
// a given scheme, ChooseInPause changes the scheme and continues, and the test then compares what
// Shown, the manager and the store report.
struct SchemeRace {
    RaceFixture race;
    // The pointer is built from the race, so it must stay declared after it: members are
    // initialised in the order of their declaration.
    Pointer finger{race};

    GamePause& pause() { return *GamePause::instance; }
    GameManager& gm() { return race.gm(); }

    // The scheme is written in the callback handed to Enter, so it belongs to the race's entry and
    // not to a change made while driving. The 3.5 seconds then let the start countdown pass, as a
    // race can be paused after that.
    void Start(int scheme, int hand, int acceleration = AccelerationMode::Manual) {
        race.Enter(0, [&](GameManager& gm) {
            gm.mobilePlayUserControl = scheme;
            gm.lastSelectedControl = hand;
            gm.autoAcceleration = acceleration;
            gm.userLastSelectedGameMode = GameModeId::Endless;
        });
        race.Seconds(3.5f);
    }
    // Half a second after the tap lets a panel slide into place before the next press looks for
    // its buttons.
    void Press(const engine::Ref<engine::Button>& button) {
        TapControl(race.h, button->gameObject());
        race.Seconds(0.5f);
    }
    void PressPath(const std::string& path) {
        TapPath(race.h, path);
        race.Seconds(0.6f);
    }
    // Pause, settings, the choice, close, continue: the player's way through the menu.
    void ChooseInPause(const std::string& choice) {
        // An ASSERT that fails in here returns from this helper alone; the calling test still runs
        // its own checks.
        Press(pause().pauseButton);
        ASSERT_TRUE(gm().isGamePaused);
        Press(pause().settings_Button);
        ASSERT_TRUE(gm().popUp) << "the settings panel opened";
        PressPath(kGroup + choice);
        // One side of the sum has to be a std::string, since two character pointers can't be
        // added.
        PressPath(std::string(kSettings) + "CloseButtonPArent/Close_Button");
        ASSERT_FALSE(gm().popUp) << "the settings panel closed";
        // On return about half a second of the resume countdown has gone. Checks made straight
        // afterwards therefore see the buttons during the countdown, and a caller that needs the
        // running race waits another three seconds.
        Press(pause().continue_Button);
    }
    static bool Shown(const char* name) {
        // Find does not return a hidden object, so null counts as not shown. The second test
        // catches an object that is found but inactive through itself or a parent.
        engine::SceneObject* o = engine::SceneObject::Find(name);
        return o && o->activeInHierarchy();
    }
};

}  // namespace

TEST(ControlSchemeAtResume, ButtonsToTiltAndBackShowEachSchemesButtonsAfterContinue) {
    SchemeRace r;
    // The race starts with the left hand so that the right-hand frames found after choosing tilt
    // must come from that choice.
    r.Start(ControlMode::Buttons, HandLayout::LeftHand);
    ASSERT_TRUE(SchemeRace::Shown("LeftButton"));
    ASSERT_TRUE(SchemeRace::Shown("RightButton"));

    r.ChooseInPause("Controls_BG/Tilt_Button");
    EXPECT_EQ(r.gm().mobilePlayUserControl, ControlMode::Tilt);
    for (const char* name : {"LeftButton", "RightButton", "Steering_Image"})
        EXPECT_FALSE(SchemeRace::Shown(name)) << name << " with tilt";
    // Manual acceleration is Start's default, which is why the accelerator stays beside the brake
    // with tilt. With automatic acceleration it would be hidden, as the table in
    // EachSchemeShowsItsOwnButtons has it.
    for (const char* name : {"Accelerator", "Brake"}) EXPECT_TRUE(SchemeRace::Shown(name)) << name << " on a phone";
    r.race.Seconds(3);
    EXPECT_FALSE(r.gm().isGamePaused);
    EXPECT_FALSE(SchemeRace::Shown("LeftButton")) << "still after the countdown";
    // Tilt chooses the right hand: the pedals stand on its frames.
    EXPECT_EQ(r.pause().accelerator_Recttransform->parent()->gameObject().name(), "accelerator_RightHandUser_Reference");

    // Going back in the same race shows that the menu works a second time and that hidden side
    // buttons return.
    r.ChooseInPause("Controls_BG/Button_Button");
    EXPECT_EQ(r.gm().mobilePlayUserControl, ControlMode::Buttons);
    for (const char* name : {"LeftButton", "RightButton", "Accelerator", "Brake"})
        EXPECT_TRUE(SchemeRace::Shown(name)) << name << " with buttons";
    EXPECT_FALSE(SchemeRace::Shown("Steering_Image"));
    r.race.Seconds(3);
    // The shown buttons drive: a press on the left button steers.
    const engine::Vector2 left = Pointer::Centre(*r.pause().leftButton_Recttransform);
    // The flag has to be read between Down and Up, because it holds only while the finger rests on
    // the button.
    r.finger.Down(left);
    EXPECT_TRUE(r.gm().leftButtonPressed);
    r.finger.Up(left);
    EXPECT_FALSE(r.gm().leftButtonPressed);
}

TEST(ControlSchemeAtResume, TheCustomLayoutChosenInThePauseMenuShowsTheStoredPlacesAfterContinue) {
    SchemeRace r;
    // Enter is called directly because Start takes no stored button places. The hand begins as
    // RightHand, so the custom layout can only come from the choice in the menu.
    r.race.Enter(0, [](GameManager& gm) {
        gm.mobilePlayUserControl = ControlMode::Buttons;
        gm.lastSelectedControl = HandLayout::RightHand;
        gm.userLastSelectedGameMode = GameModeId::Endless;
        gm.onboardingCustomiseControl = 1;
        gm.customiseControls_Manual_Button[0] = {400, 300};  // the accelerator
    });
    r.race.Seconds(3.5f);
    // Before the choice the stored place has no effect: the pedal still stands on its right-hand
    // frame.
    EXPECT_EQ(r.pause().accelerator_Recttransform->parent()->gameObject().name(), "accelerator_RightHandUser_Reference");
    r.ChooseInPause("ControlCustomization/Customize_Button");
    // The default of -1 tells a missing key from a stored layout.
    EXPECT_EQ(r.race.h.store.GetInt("controls", -1), HandLayout::Custom);
    r.race.Seconds(3);
    const engine::Vector3 at = r.pause().accelerator_Recttransform->position();
    // Only x and y are compared with the stored 400 and 300; the depth is left out.
    EXPECT_EQ(engine::Vector2(at.x, at.y), engine::Vector2(400, 300));
    // The frame names don't match the pedals here: the brake is expected on the horn's frame, and
    // the next test expects the accelerator on the brake's frame.
    EXPECT_EQ(r.pause().brake_Recttransform->parent()->gameObject().name(), "hornTransform_Customisation");
}

TEST(ControlSchemeAtResume, TheCameraMenusBackKeepsTheCustomLayoutsExtraButtonsAfterItsCountdown) {
    SchemeRace r;
    r.Start(ControlMode::Buttons, HandLayout::Custom);
    ASSERT_TRUE(r.pause().horn_GO->activeSelf());
    r.Press(r.pause().pauseButton);
    r.Press(r.pause().camera_Button);
    // Back in the camera menu resumes the race directly, without the continue button, so the
    // layout is applied on a second route.
    r.Press(r.pause().back_Button);
    // Where the layout puts them, also while the countdown runs.
    EXPECT_EQ(r.pause().accelerator_Recttransform->parent()->gameObject().name(), "brakeTransform_Customisation");
    r.race.Seconds(3);
    EXPECT_FALSE(r.gm().isGamePaused);
    EXPECT_TRUE(r.pause().horn_GO->activeSelf());
    EXPECT_TRUE(r.pause().camera_GO->activeSelf());
    EXPECT_EQ(r.pause().secondTimeAssing, 0);
}

TEST(ControlSchemeAtResume, EachSchemeShowsItsOwnButtons) {
    // The three flags are the expected visibility. Brake and Horn have no column because they are
    // expected in all the rows.
    struct Case {
        const char* name;
        int scheme, acceleration;
        bool accelerator, sideButtons, wheel;
    };
    const Case cases[] = {
        {"tilt manual", ControlMode::Tilt, AccelerationMode::Manual, true, false, false},
        {"tilt automatic", ControlMode::Tilt, AccelerationMode::Automatic, false, false, false},
        {"buttons automatic", ControlMode::Buttons, AccelerationMode::Automatic, false, true, false},
        {"wheel manual", ControlMode::SteeringWheel, AccelerationMode::Manual, true, false, true},
    };
    // Each row builds its own race, so no scheme or hidden button carries over from the row
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchemeRace r;
        r.Start(c.scheme, HandLayout::RightHand, c.acceleration);
        EXPECT_EQ(SchemeRace::Shown("Accelerator"), c.accelerator);
        EXPECT_TRUE(SchemeRace::Shown("Brake"));
        EXPECT_EQ(SchemeRace::Shown("LeftButton"), c.sideButtons);
        EXPECT_EQ(SchemeRace::Shown("RightButton"), c.sideButtons);
        EXPECT_EQ(SchemeRace::Shown("Steering_Image"), c.wheel);
        EXPECT_TRUE(SchemeRace::Shown("Horn"));
    }
}

TEST(ControlSchemeAtResume, TheHintAboutChangedControlsPlaysOnceASecondAfterTheResume) {
    SchemeRace r;
    r.Start(ControlMode::Buttons, HandLayout::LeftHand);
    engine::AudioSource& voice = *SoundManager::instance->onBoardingVoiceOverAudioSource;
    // Silence first: a clip still playing from the race's start would otherwise pass for the hint.
    voice.Stop();
    r.ChooseInPause("Controls_BG/Tilt_Button");
    EXPECT_FALSE(r.gm().playedHoldDifferentPlayDifferentClip) << "not during the countdown";
    // The limit of 6 leaves room for the three-second countdown and the one-second delay after it.
    ASSERT_TRUE(r.race.h.RunUntil([&] { return r.gm().playedHoldDifferentPlayDifferentClip; }, 6));
    ASSERT_TRUE(voice.clip);
    EXPECT_NE(voice.clip->name.find("HoldDifferentPlayDifferent"), std::string::npos) << voice.clip->name;
    EXPECT_TRUE(voice.isPlaying());
    // Stopped again so that a voice heard after the second change could only be a new start of the
    // clip.
    voice.Stop();
    r.ChooseInPause("Controls_BG/Button_Button");
    // Five seconds outlast the countdown and the delay, the point at which the first hint had
    // already begun.
    r.race.Seconds(5);
    EXPECT_FALSE(voice.isPlaying()) << "once per launch";
}

TEST(ControlSchemeAtResume, ContinueAndCameraBackCloseTheFirstLaunchLayoutPanel) {
    for (const bool camera : {false, true}) {
        SCOPED_TRACE(camera ? "camera back" : "continue");
        SchemeRace r;
        r.race.Enter(0, [](GameManager& gm) {
            // The first launch is what brings up the control-layout panel.
            gm.numberOfGameLaunches = 1;
            gm.userLastSelectedGameMode = GameModeId::Endless;
        });
        GamePlayUI& hud = *GamePlayUI::instance;
        ASSERT_TRUE(r.race.h.RunUntil([&] { return hud.controlLayoutPanel_GO->activeSelf(); }, 8));
        ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
        // The panel covers the pause button; the back key pauses.
        engine::Input::Get().InjectKey(engine::KeyCode::Escape, true);
        // The key is down for a single frame and then released, which makes one press.
        r.race.Frames(1);
        engine::Input::Get().InjectKey(engine::KeyCode::Escape, false);
        r.race.Seconds(0.5f);
        ASSERT_TRUE(r.gm().isGamePaused);
        if (camera) {
            r.Press(r.pause().camera_Button);
            r.Press(r.pause().back_Button);
        } else {
            r.Press(r.pause().continue_Button);
        }
        // The flag and the stored key are checked before the countdown ends; the panel and the
        // time scale are checked after it.
        EXPECT_FALSE(r.gm().gamePauseAutoPopupNotOnBoardingInstruction);
        EXPECT_EQ(r.race.h.store.GetInt("CLOI", 0), 1);
        r.race.Seconds(3.5f);
        EXPECT_FALSE(hud.controlLayoutPanel_GO->activeSelf());
        // The race must run at 1, not return to the 0.01 that was in force when the pause began.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    }
}
