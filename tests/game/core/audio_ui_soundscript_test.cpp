/*
 * Checks how a pointer position on the volume dial becomes a level, and how the landing music
 * starts. The pointer becomes whole degrees, Snap pulls values near the top to full or empty,
 * Guard refuses some jumps, and the resulting value from 0 to 360 yields the decibels and the
 * label. The plain tests call these steps directly. One fixture wires a knob by hand to its own
 * mixer, while the other taps the real dial in the running game, so each must finish its SetUp
 * before a pointer event makes sense.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_placeholders.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/audio_object.h"
#include "game/core/audio_ui_soundscript.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/menus/landing_fixture.h"
#include "game/support/painted_ui.h"
#include "game/support/tap.h"

using namespace engine;
using namespace game;
using Knob = AudioUISoundscript;

// The left half is 360 minus the truncated angle from the top, not the truncated clockwise angle.
// The point (-1, -10) lies 174.29 degrees from the top, so it gives 360 - 174 = 186 and not 185.
// By the same rule the point straight above the centre gives 360, not 0.
TEST(VolumeKnob, PointerAngleIsWholeDegreesClockwiseFromTheTop) {
    struct Case { Vector2 pointer; float value; };
    for (Case c : {Case{{0, 10}, 360}, Case{{10, 10}, 45}, Case{{10, 0}, 90}, Case{{1, -10}, 174}, Case{{-1, -10}, 186},
                   Case{{-10, 0}, 270}, Case{{-10, 10}, 315}})
        EXPECT_EQ(Knob::PointerValue({0, 0}, c.pointer), c.value) << c.pointer.x << "," << c.pointer.y;
}

TEST(VolumeKnob, SnapAndJumpGuard) {
    struct Case { float current, pointer; bool click; float result; };
    const Case cases[] = {
        {340, 5, false, 340},    // clockwise past the top: a drop of more than 200 is refused
        {340, 355, false, 360},  // near the top snaps to full
        {20, 352, false, 360},   // from 20 past the top to the left
        {360, 8, false, 360},    // at full, the first degrees stay full
        {100, 8, false, 0},      // elsewhere they snap to empty
        {0, 30, false, 30},      // from empty a drag moves at most 30
        {0, 31, false, 0},
        {250, 60, false, 60},    // a drop of 190 is a real move
        {250, 40, false, 250},
        {300, 40, true, 40},     // a tap may jump further than a drag
        {360, 9, true, 360},
        {0, 349, true, 349},
        {0, 352, true, 0},       // snapped to 360, which a tap from empty cannot reach
    };
    for (const Case& c : cases) {
        // Snap runs first because Guard judges the snapped value. In the first row pointer 5
        // becomes 0, Guard sees a drop of 340, and the knob stays at 340. Both steps need the
        // value from before the move.
        const float snapped = Knob::Snap(c.pointer, c.current);
        EXPECT_EQ(Knob::Guard(snapped, c.current, c.click), c.result) << c.current << " -> " << c.pointer;
    }
}

// Both bands exclude their edge: 350 and 10 are kept, 351 and 9 snap. The low band depends on
// where the knob stands, so 9 means empty from 200 but still full from 360.
TEST(VolumeKnob, SnapEdgesAtTheTopAndNearEmpty) {
    struct Case { float pointer, current, snapped; };
    for (Case c : {Case{350, 200, 350}, Case{351, 200, 360}, Case{9, 200, 0}, Case{10, 200, 10},
                   Case{9, 360, 360}, Case{10, 360, 10}})
        EXPECT_EQ(Knob::Snap(c.pointer, c.current), c.snapped) << c.pointer << " from " << c.current;
}

TEST(VolumeKnob, LevelAndLabel) {
    struct Case { float value, dB; int label; };
    for (Case c : {Case{360, 0, 100}, Case{180, -6.0206f, 50}, Case{27, 20 * std::log10(27.0f / 360), 8},
                   Case{11, -30.2982f, 3}, Case{10, -80, 3}, Case{0, -80, 0}, Case{9, -80, 2}}) {
        EXPECT_NEAR(Knob::LevelDb(c.value), c.dB, 1e-3f) << c.value;
        EXPECT_EQ(Knob::Label(c.value), c.label) << c.value;
    }
}

namespace {

class VolumeKnobOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The knob obeys the mute flag of the game manager, so a manager has to exist before the
        // first step.
        gm = &SceneObject::Create("GameManager").AddComponent<GameManager>();
        mixer = AudioMixer::Create("SFXMixer");
        mixer->ExposeVolume("MainSFXVolume", *mixer->master());
        // An odd starting level: a later reading of 0 dB then proves that the knob wrote to the
        // mixer.
        mixer->SetFloat("MainSFXVolume", 5);
        SceneObject& knobObject = SceneObject::Create("Knob");
        knob = &knobObject.AddComponent<Knob>();
        SceneObject& origin = SceneObject::Create("Origin");
        origin.transform().SetPosition({500, 500, 0});
        knob->Origin = &origin.transform();
        knob->uiVolume = mixer;
        label = &SceneObject::Create("Label").AddComponent<Text>();
        fill = &SceneObject::Create("Fill").AddComponent<Image>();
        knob->Angle = label;
        knob->ImageSelected = fill;
    }
    float Db() {
        float dB = 0;
        mixer->GetFloat("MainSFXVolume", dB);
        return dB;
    }
    // The pointer at `degrees` clockwise from the top of the knob.
    void PointAt(float degrees) {
        // Angles run clockwise from the top, so sine goes to x and cosine to y: 90 degrees lands
        // at (600, 500), right of the origin.
        const float r = degrees * 3.14159265f / 180;
        Input::Get().InjectPointer(0, PointerAction::Down, {500 + 100 * std::sin(r), 500 + 100 * std::cos(r)});
        // Makes the injected pointer current without stepping the runtime, so the test decides
        // when the knob reacts by calling its methods itself.
        Input::Get().BeginFrame(0);
    }

    // Declared first, so the runtime exists before the preference store is fetched and outlives
    // the mixer handle, as members are destroyed in reverse order.
    EngineRuntime rt;
    PrefsStore& store = Prefs::Get().Store();
    GameManager* gm = nullptr;
    std::shared_ptr<AudioMixer> mixer;
    Knob* knob = nullptr;
    Text* label = nullptr;
    Image* fill = nullptr;
};

}  // namespace

TEST_F(VolumeKnobOnScreen, FirstRunShowsFullAtZeroDecibels) {
    rt.Step(0.016f);
    EXPECT_EQ(label->text, "100");
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
    EXPECT_FLOAT_EQ(Db(), 0);
}

TEST_F(VolumeKnobOnScreen, DragStoresOnlyOnReleaseAndTheEndingTapChangesNothing) {
    rt.Step(0.016f);
    PointAt(269.5f);  // left of the centre: 360 less the whole degrees from the top
    knob->DragOnCircularArea(false);
    EXPECT_FLOAT_EQ(knob->CurrentValue, 270);
    EXPECT_FALSE(keys::UiVolume.Exists());
    // A tap to 90 would be a drop of 180, which Guard allows. That the value stays at 270
    // therefore shows the tap was swallowed as the end of the drag, not refused as a jump.
    PointAt(90.5f);
    knob->DragOnCircularArea(true);  // the tap that ends the drag
    EXPECT_FLOAT_EQ(knob->CurrentValue, 270);
    EXPECT_EQ(knob->CircularButtonState, Knob::State::NOT_DRAGGING);
    knob->OnReleasePlayerPreferenceSet();
    EXPECT_FLOAT_EQ(keys::UiVolumeFillCurrentValue.GetFloat(), 270);
}

TEST_F(VolumeKnobOnScreen, MutedKnobIgnoresInputAndStaysSilent) {
    // Set before the first step, so the knob is already muted when it applies its level for the
    // first time.
    gm->settingsVolumeMuted = 1;
    rt.Step(0.016f);
    EXPECT_FLOAT_EQ(Db(), -80);
    PointAt(90.5f);
    knob->DragOnCircularArea(false);
    knob->OnClick();
    EXPECT_FLOAT_EQ(knob->CurrentValue, 360);
    EXPECT_FLOAT_EQ(Db(), -80);
    // The delayed re-application keeps it silent too.
    mixer->SetFloat("MainSFXVolume", 0);
    // Fifteen frames make 0.24 s, long enough for the delayed re-application. The mixer was just
    // raised to 0, so reading -80 shows that the level was written again.
    rt.StepFrames(15, 0.016f);
    EXPECT_FLOAT_EQ(Db(), -80);
}

// The effects dial of the settings panel in the running game, the panel opened from the header.
class EffectsDialInSettings : public ::testing::Test {
protected:
    void SetUp() override {
        TapPath(f.h, "HeaderpanelCanvas/Header_Panel/SettingsButton");
        f.h.Seconds(0.6f);
        knob = engine::SceneObject::Find(kDial)->GetComponent<Knob>();
        ASSERT_NE(knob, nullptr);
    }
    float Db() {
        float dB = 0;
        knob->uiVolume->GetFloat("MainSFXVolume", dB);
        return dB;
    }
    // A finger tap on the dial at `degrees` clockwise from its top, where it lies on screen.
    void TapAtAngle(float degrees) {
        const engine::SceneObject& dial = *engine::SceneObject::Find(kDial);
        ASSERT_TRUE(Shown(kDial));
        const engine::Vector2 centre = ScreenCentre(dial);
        // The radius is taken from the painted width, so the tap stays on the dial whatever size
        // the layout gives it.
        const float r = degrees * 3.14159265f / 180, radius = 0.35f * painted_ui::ScreenRect(dial).width;
        const engine::Vector2 at{centre.x + radius * std::sin(r), centre.y + radius * std::cos(r)};
        // A fatal assertion in a helper leaves the helper, not the test, so after a failure here
        // the caller's checks still run and may fail as well.
        ASSERT_EQ(engine::CoveringTarget(dial, at), nullptr) << "the dial is covered";
        Input::Get().InjectPointer(0, PointerAction::Down, at);
        // Press and release get a frame each, so the game sees the finger go down before it comes
        // up.
        f.h.Frames(1);
        Input::Get().InjectPointer(0, PointerAction::Up, at);
        f.h.Frames(1);
    }
    static constexpr const char* kDial = "Settings_Canvas/SettingsPanel/Settings_Group/SoundKnob/Sound_FX_Knob";
    LandingFixture f;
    Knob* knob = nullptr;
};

TEST_F(EffectsDialInSettings, TapStoresTheValueAndTheStoredValueComesBack) {
    // The extra half degree keeps rounding errors away from the whole-degree border. The move from
    // 360 to 90 is a drop of 270, which a tap may make and a drag may not.
    TapAtAngle(90.5f);
    EXPECT_FLOAT_EQ(knob->CurrentValue, 90);
    EXPECT_EQ(knob->Angle->text, "25");
    EXPECT_FLOAT_EQ(knob->ImageSelected->fillAmount(), 0.25f);
    EXPECT_NEAR(Db(), -12.0412f, 1e-3f);
    EXPECT_FLOAT_EQ(keys::UiVolumeFillCurrentValue.GetFloat(), 90);
    // The stored level is a different figure from the mixer's -12.04 dB, so neither can stand in
    // for the other.
    EXPECT_FLOAT_EQ(keys::UiVolume.GetFloat(), -60);
    // The live value and the mixer are spoiled on purpose, so that what OnStart brings back must
    // come from the preferences.
    knob->CurrentValue = 360;
    knob->uiVolume->SetFloat("MainSFXVolume", 0);
    knob->OnStart();
    EXPECT_FLOAT_EQ(knob->CurrentValue, 90);
    EXPECT_FLOAT_EQ(knob->uiVolumeLevel, -60);
    EXPECT_NEAR(Db(), -12.0412f, 1e-3f);
}

TEST_F(EffectsDialInSettings, AfterTheMuteButtonATapOnTheDialChangesNothing) {
    TapPath(f.h, "Settings_Canvas/SettingsPanel/Settings_Group/SoundKnob/Mute_Button");
    f.h.Frames(2);
    ASSERT_EQ(f.gm().settingsVolumeMuted, 1);
    EXPECT_FLOAT_EQ(Db(), -80);
    TapAtAngle(90.5f);
    EXPECT_FLOAT_EQ(knob->CurrentValue, 360);
    EXPECT_FLOAT_EQ(Db(), -80);
}

// Builds the music without a sound manager, passing null, and still expects it to play.
TEST(LandingMusic, StartsOnceAndKeepsItsFirstInstance) {
    EngineRuntime rt;
    RegisterAudioPlaceholders(Resources::Get());
    SceneObject& first = BuildAudioObject(nullptr);
    rt.Step(0.016f);
    ASSERT_TRUE(AudioObject::instance);
    AudioSource* music = AudioObject::instance->landingBGMusic.get();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->clip);
    EXPECT_EQ(music->clip, AudioObject::instance->landingBgClip);
    EXPECT_EQ(music->clip->name, "Landing_Slide");
    EXPECT_TRUE(music->isPlaying());
    AudioObject& copy = SceneObject::Create("Copy").AddComponent<AudioObject>();
    rt.Step(0.016f);
    EXPECT_EQ(AudioObject::instance.get(), first.GetComponent<AudioObject>());
    // Compared by address alone: a second AudioObject removes itself, so the reference must not be
    // used to reach the component after the step.
    EXPECT_NE(AudioObject::instance.get(), &copy);
}
