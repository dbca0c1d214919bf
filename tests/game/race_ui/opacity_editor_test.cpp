// The layout editor's opacity panel, opened from a paused race through the settings panel and
// driven by the player's finger: the slider shows the tapped control's opacity, fades it while
// dragged, stores it only on release, keeps each layout cell apart, and the race applies it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/race_ui/game_pause.h"
#include "game/race_ui/game_play_ui.h"
#include "game/race_ui/pointer.h"
#include "game/support/tap.h"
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

    void Start(int scheme = ControlMode::Buttons, int acceleration = AccelerationMode::Manual) {
        race.Enter(0, [scheme, acceleration](GameManager& gm) {
            gm.lastSelectedControl = HandLayout::Custom;
            gm.mobilePlayUserControl = scheme;
            gm.autoAcceleration = acceleration;
            gm.onboardingCustomiseControl = 1;
            gm.userLastSelectedGameMode = GameModeId::Endless;
        });
        race.Seconds(3.5f);
    }
    void Press(const engine::Component& c) {
        TapControl(race.h, c.gameObject());
        race.Seconds(0.6f);
    }
    void PressPath(const std::string& path) {
        TapPath(race.h, path);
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

// Every stored opacity of the six cells, by its key; each cell's brake has a value of its own
// and every other control 0.9, so a slider set from any other entry shows otherwise.
struct StoredCell {
    const char* name;
    int scheme, acceleration;
    const char* brakeKey;
    float brake;
    const char* brakeText;
    std::vector<const char*> otherKeys;
};

const StoredCell kStoredCells[] = {
    {"tilt, manual", ControlMode::Tilt, AccelerationMode::Manual, "BrakeOpacity_Custom_Manual_Tilt", 0.11f, "11 %",
     {"AcceleratorOpacity_Custom_Manual_Tilt", "HornOpacity_Custom_Manual_Tilt", "CameraOpacity_Custom_Manual_Tilt",
      "BoosterOpacity_Custom_Manual_Tilt", "EmojiOpacity_Custom_Manual_Tilt"}},
    {"tilt, automatic", ControlMode::Tilt, AccelerationMode::Automatic, "BrakeOpacity_Custom_Auto_Tilt", 0.22f, "22 %",
     {"HornOpacity_Custom_Auto_Tilt", "CameraOpacity_Custom_Auto_Tilt", "BoosterOpacity_Custom_Auto_Tilt",
      "EmojiOpacity_Custom_Auto_Tilt"}},
    {"buttons, manual", ControlMode::Buttons, AccelerationMode::Manual, "BrakeOpacity_Custom_Manual_Button", 0.33f, "33 %",
     {"AcceleratorOpacity_Custom_Manual_Button", "HornOpacity_Custom_Manual_Button", "CameraOpacity_Custom_Manual_Button",
      "LeftOpacity_Custom_Manual_Button", "Rightpacity_Custom_Manual_Button", "BoosterOpacity_Custom_Manual_Button",
      "EmojiOpacity_Custom_Manual_Button"}},
    {"buttons, automatic", ControlMode::Buttons, AccelerationMode::Automatic, "BrakeOpacity_Custom_Auto_Button", 0.44f, "44 %",
     {"HornOpacity_Custom_Auto_Button", "CameraOpacity_Custom_Auto_Button", "LeftOpacity_Custom_Auto_Button",
      "Rightpacity_Custom_Auto_Button", "BoosterOpacity_Custom_Auto_Button", "EmojiOpacity_Custom_Auto_Button"}},
    {"steering wheel, manual", ControlMode::SteeringWheel, AccelerationMode::Manual, "BrakeOpacity_Custom_Manual_Steering",
     0.55f, "55 %",
     {"AcceleratorOpacity_Custom_Manual_Steering", "HornOpacity_Custom_Manual_Steering",
      "CameraOpacity_Custom_Manual_Steering", "SteeringOpacity_Custom_Manual_Steering",
      "BoosterOpacity_Custom_Manual_Steering", "EmojiOpacity_Custom_Manual_Steering"}},
    {"steering wheel, automatic", ControlMode::SteeringWheel, AccelerationMode::Automatic,
     "BrakeOpacity_Custom_Auto_Steering", 0.66f, "66 %",
     {"HornOpacity_Custom_Auto_Steering", "CameraOpacity_Custom_Auto_Steering", "SteeringOpacity_Custom_Auto_Steering",
      "BoosterOpacity_Custom_Auto_Steering", "EmojiOpacity_Custom_Auto_Steering"}},
};

// The editor opens at the brake, the selection its exit goes back to: at the race's start and
// after a continue, the slider shows the brake's stored entry of the current cell.
TEST(OpacityEditor, TheSliderOpensAtTheBrakeOfTheCurrentCellFromTheStore) {
    for (const StoredCell& c : kStoredCells) {
        SCOPED_TRACE(c.name);
        EditorRace r;
        for (const StoredCell& cell : kStoredCells) {
            r.race.h.store.SetFloat(cell.brakeKey, cell.brake);
            for (const char* key : cell.otherKeys) r.race.h.store.SetFloat(key, 0.9f);
        }
        r.Start(c.scheme, c.acceleration);
        EXPECT_FLOAT_EQ(r.Alpha(r.hud().brake_Image), c.brake) << "the race applied the cell";
        r.OpenEditor();
        ASSERT_TRUE(r.gm().fromCustomisationInGameplay);
        EXPECT_EQ(r.NameText(), "(Brake Button)");
        EXPECT_EQ(r.ValueText(), c.brakeText) << "on entering the editor";
        // Another control moves the slider; leaving and continuing the race brings the brake back.
        r.finger.Tap(*r.pause().horn_Recttransform);
        EXPECT_EQ(r.ValueText(), "90 %");
        r.Press(*r.hud().opactiyExit_Button);
        r.OpenSettings();
        r.CloseSettingsAndContinue();
        EXPECT_EQ(r.ValueText(), c.brakeText) << "the slider waits at the brake after the continue";
    }
}
