// The layout editor of the custom control layout, driven by the player's finger: controls
// dragged into place are stored at the drop, taps bring controls to the front, the save button
// stores the drawing order afresh each time, and a restarted game shows both as saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "game/driving/sorting_control_customisation.h"
#include "game/race_ui/game_pause.h"
#include "game/race_ui/game_play_ui.h"
#include "game/race_ui/pointer.h"
#include "tests/engine/prefs/temp_dir.h"

using namespace game;

namespace {

constexpr const char* kOrderKey = "customisation_Controls_Order_Button_Manual";

// The buttons layout with manual acceleration, its editor guide already dismissed; `editor`:
// opened from the settings panel outside a race.
void Enter(RaceFixture& race, bool editor) {
    race.Enter(0, [editor](GameManager& gm) {
        gm.lastSelectedControl = HandLayout::Custom;
        gm.mobilePlayUserControl = ControlMode::Buttons;
        gm.autoAcceleration = AccelerationMode::Manual;
        gm.onboardingCustomiseControl = 1;
        gm.fromCustomisationButtonNotFromGamePlay = editor;
    });
    // The editor mode comes with the HUD's slide-in; in a race the saved order comes back 1 s
    // in and the countdown's end places the controls.
    race.Seconds(editor ? 2 : 3.5f);
}

void EnterEditor(RaceFixture& race) { Enter(race, true); }
void EnterRace(RaceFixture& race) { Enter(race, false); }

engine::RectTransform& Placed(const char* name) {
    GamePause& p = *GamePause::instance;
    for (engine::RectTransform* c : {p.accelerator_Recttransform.get(), p.brake_Recttransform.get(), p.horn_Recttransform.get(),
                                     p.camera_Recttransform.get(), p.leftButton_Recttransform.get(),
                                     p.rightButton_Recttransform.get(), p.emoji_RectTransform.get()})
        if (c->gameObject().name() == name) return *c;
    ADD_FAILURE() << name;
    return *p.brake_Recttransform;
}

std::vector<std::string> Holders() {
    std::vector<std::string> names;
    for (engine::Transform* t : engine::SceneObject::Find(SortingControlCustomisation::kContainerPath)->transform().children())
        names.push_back(t->gameObject().name());
    return names;
}

engine::Vector2 World(const engine::RectTransform& r) { return {r.position().x, r.position().y}; }

}  // namespace

TEST(LayoutEditor, DraggedAndReorderedControlsAreStoredAndComeBackAfterARestart) {
    TempDir dir;
    GameHarness::Options options;
    options.storeFile = dir / "prefs.sqlite";
    engine::Vector2 accelerator, brake;
    std::vector<std::pair<std::string, engine::Vector2>> placed;  // by slot, from 1
    std::vector<std::string> saved;
    {
        RaceFixture race(options);
        EnterEditor(race);
        Pointer finger{race};
        const engine::Vector2 from = World(Placed("Accelerator"));
        // Eight steps: the first starts the drag, the control follows the other seven.
        finger.Drag(Pointer::Centre(Placed("Accelerator")), {-320, 160}, 8);
        accelerator = World(Placed("Accelerator"));
        EXPECT_NEAR(accelerator.x, from.x - 280, 0.01f);
        EXPECT_NEAR(accelerator.y, from.y + 140, 0.01f);
        // Slot 0 of the buttons layout with manual acceleration, under its own two keys.
        EXPECT_EQ(race.gm().customiseControls_Manual_Button[0], accelerator);
        EXPECT_FLOAT_EQ(race.h.store.GetFloat("AccelerateButton_X", -1), accelerator.x);
        EXPECT_FLOAT_EQ(race.h.store.GetFloat("AccelerateButton_Y", -1), accelerator.y);
        EXPECT_FALSE(race.h.store.HasKey("BrakeButton_X")) << "only the dropped control";
        // The others of the cell, each by its own small way.
        const std::pair<const char*, engine::Vector2> moves[] = {
            {"Brake", {120, 200}}, {"Horn", {-90, 120}}, {"Camera_Button", {-200, -60}},
            {"LeftButton", {60, 150}}, {"RightButton", {150, 250}}, {"Emoji_Taunt", {100, -80}}};
        for (const auto& [name, by] : moves) {
            finger.Drag(Pointer::Centre(Placed(name)), by);
            placed.emplace_back(name, World(Placed(name)));
        }
        // Slots 1 to 5, then the emoji's 7 (6 is the booster's, whose car this is not).
        for (size_t i = 0; i < placed.size(); ++i)
            EXPECT_EQ(race.gm().customiseControls_Manual_Button[i < 5 ? i + 1 : 7], placed[i].second) << placed[i].first;
        brake = World(Placed("Brake"));

        // A tap brings the control's holder to the front and chooses it for the slider.
        finger.Tap(Placed("Brake"));
        EXPECT_EQ(race.gm().lastSelectedButtonName, "Brake");
        EXPECT_EQ(Holders().back(), "horn_Custom") << "the buttons layout puts the brake on the horn's place";
        finger.Tap(Placed("Accelerator"));
        EXPECT_EQ(race.gm().lastSelectedButtonName, "Accelerator");
        EXPECT_EQ(Holders().back(), "brake_Custom");
        saved = Holders();

        const engine::RectTransform& save = *engine::GetRectTransform(GamePlayUI::instance->editorSave_Button->gameObject());
        finger.Tap(save);
        finger.Tap(save);
        // Leaving an editor opened from the menus goes back to them.
        finger.Tap(*engine::GetRectTransform(GamePlayUI::instance->opactiyExit_Button->gameObject()));
        EXPECT_EQ(race.gm().currentScene, SceneName::LandingScreen);
    }
    const std::string text = [&] {
        std::string joined;
        for (size_t i = 0; i < 19; ++i) joined += (i ? "|" : "") + (i < saved.size() ? saved[i] : std::string());
        return joined;
    }();
    RaceFixture restarted(options);
    EXPECT_EQ(restarted.h.store.GetString(kOrderKey), text) << "each holder once, the rest empty";
    EnterRace(restarted);
    EXPECT_EQ(Holders(), saved);
    EXPECT_EQ(World(Placed("Accelerator")), accelerator);
    EXPECT_EQ(World(Placed("Brake")), brake);
    for (const auto& [name, at] : placed) EXPECT_EQ(World(Placed(name.c_str())), at) << name;
}

TEST(LayoutEditor, ADragStopsWhereTheControlWouldLeaveTheScreen) {
    RaceFixture race;
    EnterEditor(race);
    Pointer finger{race};
    engine::RectTransform& horn = Placed("Horn");
    finger.Drag(Pointer::Centre(horn), {3000, 0}, 30);
    engine::Vector3 corners[4];
    horn.GetWorldCorners(corners);
    EXPECT_LT(corners[2].x, 1280);
    EXPECT_GT(corners[2].x, 1280 - 120) << "it followed the finger up to the edge";
    EXPECT_EQ(race.gm().customiseControls_Manual_Button[2], World(horn));
}

TEST(LayoutEditor, OutsideTheEditorControlsDoNotMove) {
    RaceFixture race;
    EnterRace(race);
    Pointer finger{race};
    const engine::Vector2 before = World(Placed("Horn"));
    finger.Drag(Pointer::Centre(Placed("Horn")), {-200, 100});
    EXPECT_EQ(World(Placed("Horn")), before);
    EXPECT_FALSE(race.h.store.HasKey("HornButton_X"));
}

TEST(LayoutEditor, TheRestoreTakesOnlyTheNamesOfTheContainersHolders) {
    struct Case {
        const char* name;
        const char* stored;
        std::vector<std::string> lastHolders;  // empty: the scene's own order stays
    };
    const Case cases[] = {
        {"two holders", "horn_Custom|brake_Custom", {"horn_Custom", "brake_Custom"}},
        {"a path below a holder", "horn_Steering_Button_Custom/hornTransform_Button_Customisation|brake_Custom", {}},
        {"a path up and out", "../GamePlay_UI|brake_Custom", {}},
        {"never saved", "||||||||||||||||||", {}},
    };
    std::vector<std::string> sceneOrder;
    {
        RaceFixture plain;
        EnterRace(plain);
        sceneOrder = Holders();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceFixture race;
        race.h.store.SetString(kOrderKey, c.stored);
        EnterRace(race);
        const std::vector<std::string> holders = Holders();
        ASSERT_EQ(holders.size(), sceneOrder.size());
        if (c.lastHolders.empty()) {
            EXPECT_EQ(holders, sceneOrder);
        } else {
            EXPECT_TRUE(std::equal(c.lastHolders.rbegin(), c.lastHolders.rend(), holders.rbegin()));
        }
    }
}

TEST(LayoutEditor, TheOpacityPanelStaysAboveAControlDraggedUnderIt) {
    RaceFixture race;
    EnterEditor(race);
    Pointer finger{race};
    const engine::RectTransform& save = *engine::GetRectTransform(GamePlayUI::instance->editorSave_Button->gameObject());
    const engine::Vector2 from = Pointer::Centre(Placed("Brake")), to = Pointer::Centre(save);
    finger.Drag(from, {to.x - from.x, to.y - from.y}, 4);
    finger.Tap(save);
    EXPECT_TRUE(race.h.store.HasKey(kOrderKey)) << "the press reached the save button";
}
