// The layout editor's opacity panel, opened from a paused race through the settings panel and
// driven by the player's finger: the slider shows the tapped control's opacity, fades it while
// dragged, stores it only on release, keeps each layout cell apart, and the race applies it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/race_ui/game_pause.h"
#include "game/race_ui/game_play_ui.h"
#include "game/race_ui/pointer.h"
#include "tests/engine/prefs/temp_dir.h"

using namespace game;

namespace {

constexpr const char* kGroup = "Settings_Canvas/SettingsPanel/Settings_Group/";

struct EditorRace {
    explicit EditorRace(GameHarness::Options options = {}) : race(options) {}
    RaceFixture race;
    Pointer finger{race};

    GamePause& pause() { return *GamePause::instance; }
    GamePlayUI& hud() { return *GamePlayUI::instance; }
    GameManager& gm() { return race.gm(); }

    void Start() {
        race.Enter(0, [](GameManager& gm) {
            gm.lastSelectedControl = HandLayout::Custom;
            gm.mobilePlayUserControl = ControlMode::Buttons;
            gm.autoAcceleration = AccelerationMode::Manual;
            gm.onboardingCustomiseControl = 1;
            gm.userLastSelectedGameMode = GameModeId::Endless;
        });
        race.Seconds(3.5f);
    }
    void Press(const engine::Component& c) {
        finger.Tap(*engine::GetRectTransform(c.gameObject()));
        race.Seconds(0.6f);
    }
    void PressPath(const std::string& path) {
        ASSERT_TRUE(finger.Tap(path.c_str())) << path;
        race.Seconds(0.6f);
    }
    void OpenSettings() {
        Press(*pause().pauseButton);
        Press(*pause().settings_Button);
    }
    void CloseSettingsAndContinue() {
        PressPath("Settings_Canvas/SettingsPanel/CloseButtonPArent/Close_Button");
        Press(*pause().continue_Button);
    }
    // Pause, settings, the custom layout's edit button: the editor opens over the frozen race.
    void OpenEditor() {
        OpenSettings();
        PressPath(std::string(kGroup) + "ControlCustomization/Customize_Button");
        PressPath(std::string(kGroup) + "ControlCustomization/Edit/Edit_Button");
        race.Seconds(1.5f);
    }
    std::string ValueText() { return hud().opacitySlider_Value->text; }
    std::string NameText() { return hud().selectedButtonName_Text->CharacSelectionName->text; }
    // The slider pressed at `value` of its length.
    engine::Vector2 SliderAt(float value) {
        engine::Vector3 c[4];
        engine::GetRectTransform(hud().buttonOpacity_Slider->gameObject())->GetWorldCorners(c);
        return {c[0].x + (c[2].x - c[0].x) * value, (c[0].y + c[2].y) / 2};
    }
    float Alpha(const engine::Ref<engine::Image>& image) { return image->color.a; }
};

}  // namespace

TEST(OpacityEditor, FromThePauseMenuTheSliderFadesOneControlAndStoresItOnRelease) {
    TempDir dir;
    GameHarness::Options options;
    options.storeFile = dir / "prefs.sqlite";
    {
        EditorRace r(options);
        r.Start();
        r.OpenEditor();
        ASSERT_TRUE(r.gm().fromCustomisationInGameplay);
        EXPECT_EQ(engine::Time::timeScale(), 0) << "the race waits while the player edits";
        EXPECT_EQ(r.hud().opacityGroup_Recttransform->anchoredPosition().y, 0) << "the panel is in view";
        EXPECT_EQ(r.ValueText(), "70 %") << "a fresh store's 0.7";
        EXPECT_EQ(r.NameText(), "(Brake Button)");
        // The editor forbids the pause menu's restart, camera and home.
        EXPECT_FALSE(r.pause().restart_Button->interactable());
        EXPECT_FALSE(r.pause().mainmenu_Button->interactable());
        EXPECT_TRUE(r.pause().restartImageGrey_GO->activeSelf());
        EXPECT_FALSE(r.pause().leftHandControl_Button->interactable()) << "the settings panel's hand buttons too";

        r.finger.Tap(*r.pause().leftButton_Recttransform);
        EXPECT_EQ(r.NameText(), "(Left Button)");
        r.finger.Tap(*r.pause().horn_Recttransform);
        EXPECT_EQ(r.NameText(), "(Horn Button)");
        EXPECT_EQ(r.ValueText(), "70 %");
        r.finger.Down(r.SliderAt(0.3f));
        r.finger.Move(r.SliderAt(0.25f));
        const float dragged = r.hud().buttonOpacity_Slider->value();
        EXPECT_NEAR(dragged, 0.25f, 0.01f);
        EXPECT_FLOAT_EQ(r.Alpha(r.hud().horn_Image), dragged) << "faded while dragged";
        EXPECT_FLOAT_EQ(r.gm().controlsOpacityLevel_Manual_Button[2], dragged);
        EXPECT_FALSE(r.race.h.store.HasKey("HornOpacity_Custom_Manual_Button")) << "stored only on release";
        r.finger.Up(r.SliderAt(0.25f));
        EXPECT_FLOAT_EQ(r.race.h.store.GetFloat("HornOpacity_Custom_Manual_Button", -1), dragged);
        EXPECT_EQ(r.ValueText(), std::to_string(int(dragged * 100.0f)) + " %");
        // Other cells keep theirs.
        EXPECT_FLOAT_EQ(r.gm().controlsOpacityLevel_Manual_Tilt[2], 0.7f);
        EXPECT_FALSE(r.race.h.store.HasKey("HornOpacity_Custom_Manual_Tilt"));
        EXPECT_FLOAT_EQ(r.Alpha(r.hud().brake_Image), 0.7f);

        // The drawing order is saved by the panel's save button, the tapped control last.
        r.Press(*r.hud().editorSave_Button);
        const std::string order = r.race.h.store.GetString("customisation_Controls_Order_Button_Manual");
        EXPECT_NE(order.find("horn_Steering_Button_Custom|||"), std::string::npos) << order;

        // Leaving goes on with the race at once, no countdown.
        r.Press(*r.hud().opactiyExit_Button);
        EXPECT_FALSE(r.gm().fromCustomisationInGameplay);
        EXPECT_FALSE(r.gm().isGamePaused);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(r.gm().lastSelectedButtonName, "Brake");
        EXPECT_EQ(r.NameText(), "(Brake Button)");
        r.race.Seconds(0.5f);
        EXPECT_GT(r.hud().opacityGroup_Recttransform->anchoredPosition().y, 1000) << "the panel went";
        // The controls drive again.
        const engine::Vector2 brake = Pointer::Centre(*r.pause().brake_Recttransform);
        r.finger.Down(brake);
        EXPECT_TRUE(r.gm().brakeButtonPressed);
        r.finger.Up(brake);

        // At continue the current cell's values: automatic acceleration has its own horn.
        r.OpenSettings();
        EXPECT_TRUE(r.pause().restart_Button->interactable()) << "usable again outside the editor";
        EXPECT_FALSE(r.pause().restartImageGrey_GO->activeSelf());
        r.PressPath(std::string(kGroup) + "AUTOMATIC_Button");
        r.CloseSettingsAndContinue();
        EXPECT_FLOAT_EQ(r.Alpha(r.hud().horn_Image), 0.7f);
        r.race.Seconds(3);
        r.OpenSettings();
        r.PressPath(std::string(kGroup) + "MANUAL_Button");
        r.CloseSettingsAndContinue();
        EXPECT_FLOAT_EQ(r.Alpha(r.hud().horn_Image), dragged);
    }
    // The next race, after a restart of the game.
    EditorRace next(options);
    next.Start();
    EXPECT_FLOAT_EQ(next.Alpha(next.hud().horn_Image), next.gm().controlsOpacityLevel_Manual_Button[2]);
    EXPECT_NEAR(next.Alpha(next.hud().horn_Image), 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(next.Alpha(next.hud().brake_Image), 0.7f);
}

TEST(OpacityEditor, ValueTextDropsTheFraction) {
    EditorRace r;
    r.Start();
    for (const auto& [value, text] : {std::pair{0.7f, "70 %"}, {0.999f, "99 %"}, {0.0f, "0 %"}, {1.0f, "100 %"}}) {
        r.hud().buttonOpacity_Slider->SetValue(value);
        EXPECT_EQ(r.ValueText(), text) << value;
    }
}
