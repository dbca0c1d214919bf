// The settings panel: the language at launch, the choices it stores, the music dial's law, its
// mute and what it stores, and the panel's closing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/locale/localization.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/sound_manager.h"
#include "game/menus/circular_range_control.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/landing_fixture.h"
#include "game/menus/settings.h"
#include "game/support/tap.h"

using namespace game;
using engine::SceneObject;

namespace {

// Needs a live fixture, since the found object is used without a check. Each call searches again,
// so no pointer is carried from one fixture's scene into the next.
Settings& Panel() { return *SceneObject::Find("Settings_Canvas/SettingsPanel")->GetComponent<Settings>(); }
CircularRangeControl& Dial() {
    return *SceneObject::Find("Settings_Canvas/SettingsPanel/Settings_Group/SoundKnob/BG_Music_Knob")
                ->GetComponent<CircularRangeControl>();
}
// Reads the level back from the mixer, so the tests compare what is applied to the music and not a
// number the dial keeps for itself.
float MusicDb() {
    float dB = 0;
    SoundManager::instance->bgAudioMixer->GetFloat("MusicVol", dB);
    return dB;
}

// The header's settings button taps the panel open; it is ready once it has slid in.
void OpenThePanel(LandingFixture& f) {
    TapPath(f.h, "HeaderpanelCanvas/Header_Panel/SettingsButton");
    f.h.Seconds(0.6f);
}

// Changes only the device language and leaves the other options at their defaults.
GameHarness::Options Speaking(const char* language) {
    GameHarness::Options o;
    o.language = language;
    return o;
}

}  // namespace

TEST(Settings, LanguageOnLaunchFollowsTheDeviceUnlessAChoiceIsStored) {
    struct Case {
        const char* device;
        const char* stored;  // nullptr: nothing stored
        const char* expected;
    };
    // A stored choice wins over the device in the last two rows. Without one, an English device
    // gets English and a French one French, while a German device falls to French, not English.
    const Case cases[] = {
        {"en", nullptr, "en"}, {"de", nullptr, "fr"}, {"fr", nullptr, "fr"},
        {"en", "fr", "fr"},    {"de", "en", "en"},
    };
    for (const Case& c : cases) {
        // The callback fills the preferences that the launch reads. For a null entry it writes
        // nothing, which is a different case from storing an empty string.
        LandingFixture f([&](engine::PrefsStore& s) { if (c.stored) s.SetString("LANG", c.stored); }, Speaking(c.device));
        EXPECT_EQ(f.gm().currentLanguage, c.expected) << c.device << " " << (c.stored ? c.stored : "-");
        EXPECT_EQ(engine::Localization::Get().CurrentLocale(), c.expected) << c.device;
        // The key must exist exactly when the row put it there, so a language derived from the
        // device stays underived from storage and is worked out again at the next launch.
        EXPECT_EQ(f.h.store.HasKey("LANG"), c.stored != nullptr) << "nothing is stored at launch";
    }
}

TEST(Settings, ChoosingALanguageOrAccelerationStoresIt) {
    LandingFixture f;
    Settings& panel = Panel();
    OpenThePanel(f);
    TapControl(f.h, panel.language.second_Button->gameObject());
    // One tap has to reach the preference, the active locale and both selection marks; checking
    // only one of them would miss a half-applied switch.
    EXPECT_EQ(f.h.store.GetString("LANG"), "fr");
    EXPECT_EQ(engine::Localization::Get().CurrentLocale(), "fr");
    EXPECT_TRUE(panel.language.secondSelected->activeSelf());
    EXPECT_FALSE(panel.language.firstSelected->activeSelf());
    TapControl(f.h, panel.acceleration.second_Button->gameObject());
    EXPECT_EQ(f.gm().autoAcceleration, 1);
    EXPECT_EQ(f.h.store.GetInt("ULSCMA"), 1);
    // Going back to the first button must write 0 over the stored 1, not merely change the value
    // in memory.
    TapControl(f.h, panel.acceleration.first_Button->gameObject());
    EXPECT_EQ(f.h.store.GetInt("ULSCMA"), 0);
}

TEST(Settings, DistanceSwitchFlipsAndRaisesTheHudUnitFlagWithoutStoring) {
    LandingFixture f;
    Settings& panel = Panel();
    EXPECT_FALSE(f.gm().speedInMiles);
    OpenThePanel(f);
    TapControl(f.h, panel.distanceKm_Button->gameObject());
    EXPECT_TRUE(f.gm().speedInMiles);
    // The HUD flag is separate from the unit itself: the switch raises the one for the new unit,
    // miles here and kilometres after the second tap.
    EXPECT_TRUE(f.gm().checkSpeed_MILES);
    // Lets the switch finish its slide before it is tapped again. After the second wait the knob
    // must rest at x = 52, its kilometre position.
    f.h.Seconds(0.3f);
    TapControl(f.h, panel.distanceKm_Button->gameObject());
    EXPECT_FALSE(f.gm().speedInMiles);
    EXPECT_TRUE(f.gm().checkSpeed_KM);
    f.h.Seconds(0.3f);
    EXPECT_FLOAT_EQ(panel.milesToggle_onOff_Image->anchoredPosition().x, 52);
}

TEST(Settings, VoiceGuideTogglesAndIsStored) {
    LandingFixture f;
    // The first tap can only be expected to switch the guide off if it starts on, so a different
    // default stops the test here.
    ASSERT_EQ(f.gm().mariaVoiceEnabled, 1);
    OpenThePanel(f);
    TapControl(f.h, Panel().mariVoiceOverAudio_Button->gameObject());
    EXPECT_EQ(f.gm().mariaVoiceEnabled, 0);
    EXPECT_EQ(f.h.store.GetInt("MVE"), 0);
    EXPECT_FALSE(Panel().mariaVoiceOverAudioHLBG_GO->activeSelf());
    TapControl(f.h, Panel().mariVoiceOverAudio_Button->gameObject());
    EXPECT_EQ(f.h.store.GetInt("MVE"), 1);
}

TEST(Settings, TheHeaderOpensThePanelAndCloseParksItAndDisablesTheCanvas) {
    LandingFixture f;
    OpenThePanel(f);
    engine::RectTransform& panel = *engine::GetRectTransform(Panel().gameObject());
    engine::Canvas& canvas = *SceneObject::Find("Settings_Canvas")->GetComponent<engine::Canvas>();
    EXPECT_FLOAT_EQ(panel.anchoredPosition().x, 0);
    EXPECT_TRUE(canvas.enabled());
    EXPECT_TRUE(f.gm().settingsOpened);
    EXPECT_TRUE(f.gm().popUp);
    TapControl(f.h, Panel().settingsclose_Button->gameObject());
    // Both flags drop with the tap itself, before the panel has moved. The parked position and the
    // disabled canvas are checked after the slide, since disabling the canvas earlier would cut
    // the slide short.
    EXPECT_FALSE(f.gm().settingsOpened);
    EXPECT_FALSE(f.gm().popUp);
    f.h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(panel.anchoredPosition().x, 3300);
    EXPECT_FALSE(canvas.enabled());
}

TEST(MusicDial, TheLevelLawFromTheAngle) {
    LandingFixture f;
    CircularRangeControl& dial = Dial();
    f.h.Frames(2);
    EXPECT_EQ(dial.Angle->text, "100");  // nothing stored: full at 0 dB
    EXPECT_NEAR(MusicDb(), 0, 1e-4f);
    // The mixer level is 20 * log10(angle / 360) and the text is the rounded percentage. For 180,
    // the ratio 0.5 gives -6.0206 dB and "50"; for 200, 0.5556 gives -5.1055 dB and "56".
    const struct {
        float angle, dB;
        const char* text;
    } cases[] = {
        {180, -6.0206f, "50"}, {36, -20, "10"}, {11, -30.2982f, "3"}, {90, -12.0412f, "25"}, {200, -5.1055f, "56"},
    };
    for (const auto& c : cases) {
        dial.CurrentValue = c.angle;  // start from the same place, so the guards let it through
        dial.MoveTo(c.angle, false);
        EXPECT_NEAR(MusicDb(), c.dB, 1e-3f) << c.angle;
        EXPECT_EQ(dial.Angle->text, c.text) << c.angle;
        // This field follows a straight line from -80 to 0 and is not the mixer level: at 180 it
        // is -40 while the mixer stands at about -6 dB.
        EXPECT_NEAR(dial.musicVolumeLevel, c.angle / 360 * 80 - 80, 1e-4f) << c.angle;
    }
    // Near the bottom the law gives way to silence. The formula would give about -31.1 dB at 10,
    // but the dial sets -80, whereas 11 in the table above still follows the formula.
    dial.CurrentValue = 12;
    dial.MoveTo(10, false);
    EXPECT_FLOAT_EQ(MusicDb(), -80);
}

TEST(MusicDial, MuteSilencesAndGreysAndUnmuteRestoresTheStoredLevel) {
    LandingFixture f;
    CircularRangeControl& dial = Dial();
    dial.CurrentValue = 180;
    dial.MoveTo(180, true);
    // Moving the dial changes only the sound; the release is what stores it. Both the angle, 180,
    // and its straight-line level, 180 / 360 * 80 - 80 = -40, are written.
    dial.OnReleasePlayerPreferenceSet();
    EXPECT_FLOAT_EQ(f.h.store.GetFloat("VolumeFillCurrentValue"), 180);
    EXPECT_FLOAT_EQ(f.h.store.GetFloat("MusicVolume"), -40);
    // Puts the dial at a position that differs from the stored 180, so the checks after unmuting
    // can tell a restore from storage apart from a return to the last position.
    dial.MoveTo(200, false);  // a drag that is never released
    dial.VolumeMuteButtonInteraction();
    EXPECT_EQ(f.h.store.GetInt("VolumeMuted"), 1);
    EXPECT_FLOAT_EQ(MusicDb(), -80);
    // The mute shows in three ways that must agree: the mixer at -80 dB, the greyed ring and the
    // icon. Unmuting has to put the ring's colour back to 1.
    EXPECT_NEAR(dial.musicCircularBG_Image->color.r, 0.5188f, 1e-4f);
    EXPECT_TRUE(dial.muteIcon->activeSelf());
    dial.VolumeMuteButtonInteraction();
    f.h.Frames(2);
    EXPECT_EQ(f.h.store.GetInt("VolumeMuted"), 0);
    EXPECT_FLOAT_EQ(dial.CurrentValue, 180);
    EXPECT_NEAR(MusicDb(), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(dial.musicCircularBG_Image->color.r, 1);
}

TEST(MusicDial, AStoredLevelAndMuteComeBackAtLaunch) {
    LandingFixture f([](engine::PrefsStore& s) {
        s.SetFloat("VolumeFillCurrentValue", 90);
        // Matches the angle above by the dial's straight line: 90 / 360 * 80 - 80 = -60. The two
        // values are stored as a pair, so they are seeded as one.
        s.SetFloat("MusicVolume", -60);
        s.SetInt("VolumeMuted", 1);
    });
    CircularRangeControl& dial = Dial();
    EXPECT_FLOAT_EQ(dial.CurrentValue, 90);
    // The text keeps showing the stored level, 90 / 360 = 25 percent, although the mixer is
    // silent. Muting hides no information about where the dial will return.
    EXPECT_EQ(dial.Angle->text, "25");
    EXPECT_FLOAT_EQ(MusicDb(), -80);
    // While muted the dial ignores touches.
    OpenThePanel(f);
    // A tap on the dial's own object would normally move the value, so an unchanged 90 shows that
    // the touch was refused.
    TapControl(f.h, dial.gameObject());
    EXPECT_FLOAT_EQ(dial.CurrentValue, 90);
}

// While the settings panel covers the landing screen its camera draws nothing beyond 1 m.
TEST(SettingsPanel, TheLandingCameraIsClippedWhileThePanelIsOpen) {
    LandingFixture f;
    const auto* camera = engine::SceneObject::Find("GARAGE SET/CameraHolder/Main Camera")->GetComponent<engine::Camera>();
    ASSERT_TRUE(f.h.Tap("HeaderpanelCanvas/Header_Panel/SettingsButton"));
    f.h.Seconds(1);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 1);
    ASSERT_TRUE(f.h.Tap("Settings_Canvas/SettingsPanel/CloseButtonPArent/Close_Button"));
    f.h.Seconds(1);
    // Closing must give the far plane its full distance back; left at 1, the landing scene would
    // stay almost empty behind the closed panel.
    EXPECT_FLOAT_EQ(camera->farClipPlane, 1800);
}
