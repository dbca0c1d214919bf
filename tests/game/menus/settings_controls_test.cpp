// The settings panel's control rows: scheme and hand layout, the layout editor's entry, the
// tilt calibration and the help panel.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/sound_manager.h"
#include "game/menus/landing_fixture.h"
#include "game/menus/settings.h"
#include "game/support/tap.h"

using namespace game;
using engine::SceneObject;

namespace {

// Looks the panel up on every call, so each test gets the instance of its own fixture's scene. The
// result is dereferenced straight away, so a LandingFixture must already exist when this is
// called.
Settings& Panel() { return *SceneObject::Find("Settings_Canvas/SettingsPanel")->GetComponent<Settings>(); }
// Inactive objects too, below the panel's group.
bool Active(std::string path) {
    // The prefix is cut off by length and never compared, so every path passed in must start with
    // this group. For the tilt mark, what remains is "Controls_BG/Tilt_Button/Tilt_Selected".
    const std::string group = "Settings_Canvas/SettingsPanel/Settings_Group/";
    path.erase(0, group.size());
    // The group is found by its own path without the trailing slash, then the rest is resolved
    // from its transform. activeSelf reads the object's own flag, so the answer does not depend on
    // whether the panel above it is showing.
    return SceneObject::Find(group.substr(0, group.size() - 1))->transform().Find(path)->gameObject().activeSelf();
}
// Both prefixes end in a slash so that a button's name can be appended directly to make a path for
// TapPath.
constexpr const char* kHand = "Settings_Canvas/SettingsPanel/Settings_Group/ControlCustomization/";
constexpr const char* kControls = "Settings_Canvas/SettingsPanel/Settings_Group/Controls_BG/";

// Which hand layout the switch shows selected: 0 left, 1 right, 2 custom; -1 none or several.
int ShownHand() {
    const bool left = Active("Settings_Canvas/SettingsPanel/Settings_Group/ControlCustomization/Left_Button/LEFT HAND_Selected");
    const bool right = Active("Settings_Canvas/SettingsPanel/Settings_Group/ControlCustomization/Right_Button/Right_Selected");
    const bool custom = Active("Settings_Canvas/SettingsPanel/Settings_Group/ControlCustomization/Customize_Button/Custom_Selected");
    // The three flags add up as integers, so exactly one selected mark gives 1. Left and custom
    // together give 2, none gives 0, and both cases return -1, which matches no expected layout.
    if (left + right + custom != 1) return -1;
    return left ? 0 : right ? 1 : 2;
}

// The header's settings button taps the panel open; it is ready once it has slid in.
void OpenThePanel(LandingFixture& f) {
    TapPath(f.h, "HeaderpanelCanvas/Header_Panel/SettingsButton");
    // The wait outlasts the slide; a tap sent earlier would aim at a control that is still moving.
    f.h.Seconds(0.6f);
}

}  // namespace

TEST(SettingsControls, OnAndroidTheSchemeTurnsToButtonsWhileTheSwitchKeepsItsFirstLook) {
    LandingFixture f;
    ASSERT_EQ(f.gm().platform, GameManager::Platform::Android);
    EXPECT_EQ(f.gm().mobilePlayUserControl, 1);
    // The mark is checked without opening the panel or tapping a scheme. The stored state is
    // already the button scheme, 1, while the switch still marks tilt; the two agree only after a
    // choice is made.
    EXPECT_TRUE(Active("Settings_Canvas/SettingsPanel/Settings_Group/Controls_BG/Tilt_Button/Tilt_Selected"));
}

TEST(SettingsControls, TheSchemeChoosesItsHandLayoutInMemoryOnly) {
    LandingFixture f;
    struct Case {
        const char* button;
        int scheme, hand;
        bool tiltShown, buttonsShown;
    };
    // The order of the rows matters. Steering expects hand 0 only because the button row before it
    // left 0 there; placed straight after the tilt row it would find 1.
    const Case cases[] = {
        {"Tilt_Button", 0, 1, true, false},
        {"Button_Button", 1, 0, false, true},
        {"Steering_Button", 2, 0, false, false},  // the wheel keeps the hand layout
    };
    OpenThePanel(f);
    // One fixture serves all rows, so each tap starts from the state the previous one left, and
    // the marks must be switched off as well as on.
    for (const Case& c : cases) {
        TapPath(f.h, std::string(kControls) + c.button);
        EXPECT_EQ(f.gm().mobilePlayUserControl, c.scheme) << c.button;
        EXPECT_EQ(f.gm().lastSelectedControl, c.hand) << c.button;
        // Compares the selected mark with the value in the game manager, so a layout that changes
        // in memory without its mark following is caught here.
        EXPECT_EQ(ShownHand(), c.hand) << c.button;
        EXPECT_EQ(Active("Settings_Canvas/SettingsPanel/Settings_Group/Controls_BG/Tilt_Button/Tilt_Selected"), c.tiltShown) << c.button;
        EXPECT_EQ(Active("Settings_Canvas/SettingsPanel/Settings_Group/Controls_BG/Button_Button/Button_Selected"), c.buttonsShown) << c.button;
        // A scheme tap sets the hand layout in the game manager but must not write it to the
        // preferences, so the key has to stay absent after every row.
        EXPECT_FALSE(f.h.store.HasKey("controls")) << c.button;
        EXPECT_EQ(f.gm().holdDifferentPlayDifferent, 0) << "outside a race no hint is due";
    }
}

TEST(SettingsControls, ASchemeChangedInARaceAsksForTheVoiceHint) {
    LandingFixture f;
    // Only the scene marker is changed; no race is loaded. That is enough for the scheme button to
    // treat the change as made during a race and raise the flag that stays 0 in the test above.
    f.gm().currentScene = SceneName::GameScene;
    Panel().ControlsButton();
    EXPECT_EQ(f.gm().holdDifferentPlayDifferent, 1);
}

TEST(SettingsControls, TheSteeringWheelsVoiceLineNeverInterruptsAnother) {
    // Each pass builds its own fixture, so the clip left on the voice source by the idle pass
    // cannot affect the busy one.
    for (bool busy : {false, true}) {
        LandingFixture f;
        engine::AudioSource& voice = *SoundManager::instance->onBoardingVoiceOverAudioSource;
        // Silences whatever the launch may have started, so that only the branch below decides
        // whether the source is busy.
        voice.Stop();
        if (busy) {
            voice.clip = engine::Resources::Load<engine::AudioClip>("Sounds/VoiceOver/OnBoarding/WelcomeTovaNix");
            voice.Play();
        }
        Panel().ControlsStearing();
        const auto steering = engine::Resources::Load<engine::AudioClip>("Sounds/VoiceOver/General/ArtOfPerfectSteering");
        // With an idle source the steering clip must be assigned; with one playing, the welcome
        // clip must stay. The expected result is therefore the opposite of busy in both passes.
        EXPECT_EQ(voice.clip == steering, !busy) << busy;
    }
}

TEST(SettingsControls, OnlyTheCustomLayoutIsStoredAndComesBackAtLaunch) {
    {
        LandingFixture f;
        OpenThePanel(f);
        TapPath(f.h, std::string(kHand) + "Customize_Button");
        EXPECT_EQ(f.h.store.GetInt("controls"), 2);
        EXPECT_TRUE(Active("Settings_Canvas/SettingsPanel/Settings_Group/ControlCustomization/Edit"));
        // Going back to the left hand changes the layout in memory and hides the edit entry, but
        // the preference keeps 2. The next launch would therefore bring back the custom layout,
        // not the left hand.
        TapPath(f.h, std::string(kHand) + "Left_Button");
        EXPECT_EQ(f.gm().lastSelectedControl, 0);
        EXPECT_EQ(f.h.store.GetInt("controls"), 2);
        EXPECT_FALSE(Active("Settings_Canvas/SettingsPanel/Settings_Group/ControlCustomization/Edit"));
    }
    for (int stored : {2, 5}) {  // anything but left or right hand is the custom layout
        // The value is put into the store through the fixture's callback so that the launch itself
        // has to read it; setting it afterwards would not exercise the restore.
        LandingFixture f([stored](engine::PrefsStore& s) { s.SetInt("controls", stored); });
        f.h.Seconds(0.6f);
        EXPECT_EQ(f.gm().lastSelectedControl, 2) << stored;
        EXPECT_EQ(ShownHand(), 2) << stored;
        // A stored 5 is not only treated as custom, it is also written back as 2, so the
        // preference holds a regular value after one launch.
        EXPECT_EQ(f.h.store.GetInt("controls"), 2) << stored;
    }
}

TEST(SettingsControls, TheEditEntryHidesWhileAMultiplayerRoomIsOpen) {
    LandingFixture f;
    // The flag has to be set before the custom layout is chosen, because that choice is what
    // decides whether the edit entry appears. The layout is still selected; only the entry stays
    // hidden.
    f.gm().inGlobalRoom = true;
    Panel().CustomizeButtonWhileTap();
    EXPECT_EQ(f.gm().lastSelectedControl, 2);
    EXPECT_FALSE(Active("Settings_Canvas/SettingsPanel/Settings_Group/ControlCustomization/Edit"));
}

TEST(SettingsControls, TheEditEntryOutsideARaceLoadsAFreeRideOnGreen) {
    LandingFixture f;
    // The three starting values all differ from the expected ones: location 3 must become 0, mode
    // 1 must become 4 and oneWay must turn true. None of the checks below can pass by the value
    // merely staying as it was.
    f.gm().userLastSelectedLocation = 3;
    f.gm().userLastSelectedGameMode = 1;
    f.gm().oneWay = false;
    OpenThePanel(f);
    TapPath(f.h, std::string(kHand) + "Customize_Button");
    // The entry becomes active only once the custom layout is selected, so the two taps cannot
    // change places.
    TapPath(f.h, std::string(kHand) + "Edit/Edit_Button");
    EXPECT_EQ(f.gm().userLastSelectedLocation, 0);
    EXPECT_EQ(f.gm().userLastSelectedGameMode, 4);
    EXPECT_TRUE(f.gm().oneWay);
    EXPECT_TRUE(f.gm().fromCustomisationButtonNotFromGamePlay);
    EXPECT_EQ(f.gm().currentScene, SceneName::GameScene);
    EXPECT_FALSE(f.gm().settingsOpened);
    EXPECT_TRUE(f.InScene("Green_Highway"));
}

TEST(SettingsControls, TheEditEntryInARaceResumesItInEditingMode) {
    LandingFixture f;
    // Stands in for a paused race: the scene marker says race and time is stopped, while the
    // landing scene stays loaded. The action must take its in-race branch and set the time scale
    // back to 1.
    f.gm().currentScene = SceneName::GameScene;
    engine::Time::SetTimeScale(0);
    Panel().CustomizeButtonAction();
    EXPECT_TRUE(f.gm().fromCustomisationInGameplay);
    EXPECT_TRUE(f.gm().customisationEditButtonInteracted);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // The two entries raise different flags. This one belongs to the entry from outside a race and
    // must stay down, or the editor would be taken for one opened from the menus.
    EXPECT_FALSE(f.gm().fromCustomisationButtonNotFromGamePlay);
    // A scene change would need some frames to show, so a second passes before checking that the
    // landing scene is still active and nothing was loaded.
    f.h.Seconds(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), std::string(kLandingScene));
}

TEST(SettingsControls, CalibrationStoresTheAccelerometerAndResetStoresZero) {
    LandingFixture f;
    Settings& panel = Panel();
    engine::Input::Get().InjectAcceleration({0.25f, -0.9f, 0.1f});
    // The injected reading needs a frame to reach the input state that the calibration reads. Of
    // the three axes, x is the one whose value is checked as stored.
    f.h.Frames(1);
    panel.CalibrateConfirmationButton();
    EXPECT_FLOAT_EQ(f.gm().calibrationAccelerationX, 0.25f);
    EXPECT_FLOAT_EQ(f.h.store.GetFloat("ACXV"), 0.25f);
    // The dimming behind the panel fades in over time, so its alpha is read only after the wait.
    // While dimmed it also takes raycasts, which keeps touches from reaching what lies beneath.
    f.h.Seconds(0.4f);
    EXPECT_NEAR(panel.gameLoadBG_Image->color.a, 0.7f, 1e-3f);
    EXPECT_TRUE(panel.gameLoadBG_Image->raycastTarget);
    panel.CalibrateResetButtonAction();
    EXPECT_FLOAT_EQ(f.gm().calibrationAccelerationX, 0);
    // The presence of the key is checked separately because a missing float could also read as 0.
    // Together the two checks show that the reset writes a zero instead of deleting the entry.
    EXPECT_TRUE(f.h.store.HasKey("ACXV"));
    EXPECT_FLOAT_EQ(f.h.store.GetFloat("ACXV"), 0);
    f.h.Seconds(0.4f);
    EXPECT_NEAR(panel.gameLoadBG_Image->color.a, 0, 1e-3f);
    // Once the dimming is gone it must stop taking raycasts as well, or an invisible image would
    // keep swallowing taps.
    EXPECT_FALSE(panel.gameLoadBG_Image->raycastTarget);
}

TEST(SettingsControls, HelpSlidesInAndOutWhileTheGameIsPaused) {
    LandingFixture f;
    Settings& panel = Panel();
    // With the time scale at 0, any animation driven by scaled time would never move. Both the
    // slide in and the slide out below must therefore run on unscaled time.
    engine::Time::SetTimeScale(0);
    panel.HelpButtonAction();
    f.h.Seconds(0.3f);
    EXPECT_TRUE(panel.controlLayoutPanel_GO->activeSelf());
    EXPECT_FLOAT_EQ(panel.controlLayoutPanel_Rect->anchoredPosition().x, 0);
    EXPECT_NEAR(panel.controlLayoutPanel_BgFade->color.a, 0.6f, 1e-3f);
    // The game counts as Android: its picture shows, the other's is hidden.
    EXPECT_FALSE(panel.controlLayoutImage[0]->activeSelf());
    EXPECT_TRUE(panel.controlLayoutImage[1]->activeSelf());
    panel.CloseControlLayout();
    f.h.Seconds(0.3f);
    // The help panel is parked at x = 2000 first and deactivated as well, so the object must stay
    // active until its slide has finished.
    EXPECT_FLOAT_EQ(panel.controlLayoutPanel_Rect->anchoredPosition().x, 2000);
    EXPECT_FALSE(panel.controlLayoutPanel_GO->activeSelf());
    EXPECT_NEAR(panel.controlLayoutPanel_BgFade->color.a, 0, 1e-3f);
}

TEST(SettingsControls, ClosingTheHelpOpensTheSettingsAgainThroughTheHeader) {
    LandingFixture f;
    Settings& panel = Panel();
    OpenThePanel(f);
    TapControl(f.h, panel.helpButton->gameObject());
    f.h.Seconds(0.3f);
    // Leaves the help open above a settings panel that is already closed, so the close button has
    // to bring the settings back and not just uncover them.
    panel.SettingsCloseButton();  // as if something had closed the panel under the help
    TapControl(f.h, panel.helpCloseButton->gameObject());
    f.h.Seconds(0.6f);
    EXPECT_FALSE(panel.controlLayoutPanel_GO->activeSelf());
    EXPECT_TRUE(f.gm().settingsOpened);
    EXPECT_TRUE(f.gm().popUp);
    // An x of 0 is the panel's open position. Checking it along with the two flags shows that the
    // panel really slid in again, not only that the state says so.
    EXPECT_FLOAT_EQ(engine::GetRectTransform(panel.gameObject())->anchoredPosition().x, 0);
}
