// Where the on-screen controls stand for each layout, and the first race's control-layout panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/driving/race_fixture.h"
#include "game/race_ui/game_pause.h"
#include "game/race_ui/game_play_ui.h"
#include "game/support/tap.h"

using namespace game;

namespace {

// The tests fill this by position, so the order hand, scheme, acceleration, mode, car must stay.
// {HandLayout::Custom} alone means button steering, manual acceleration, a free ride and car 0.
struct Layout {
    int hand = HandLayout::RightHand;
    int scheme = ControlMode::Buttons;
    int acceleration = AccelerationMode::Manual;
    int mode = GameModeId::FreeRide;
    int car = 0;
};

void EnterWith(RaceFixture& race, Layout l, const std::function<void(GameManager&)>& more = {}) {
    race.Enter(l.car, [&](GameManager& gm) {
        gm.lastSelectedControl = l.hand;
        gm.mobilePlayUserControl = l.scheme;
        gm.autoAcceleration = l.acceleration;
        gm.userLastSelectedGameMode = l.mode;
        // Runs after the layout fields, so a test's own setup can override them, as the
        // automatic-acceleration case of the panel test does. An empty function is skipped.
        if (more) more(gm);
    });
}

// Finds a control by the name of its scene object, not by the GamePause field that holds it. An
// unknown name fails the test but still has to return a reference, so it carries on with the
// accelerator.
engine::RectTransform& Control(const char* name) {
    GamePause& pause = *GamePause::instance;
    engine::RectTransform* controls[] = {pause.accelerator_Recttransform.get(), pause.brake_Recttransform.get(),
                                         pause.horn_Recttransform.get(),        pause.camera_Recttransform.get(),
                                         pause.leftButton_Recttransform.get(),  pause.rightButton_Recttransform.get(),
                                         pause.steering_Recttransform.get(),    pause.booster_RectTransform.get(),
                                         pause.emoji_RectTransform.get()};
    for (engine::RectTransform* c : controls)
        if (c && c->gameObject().name() == name) return *c;
    ADD_FAILURE() << "no control " << name;
    return *controls[0];
}

std::string ParentOf(const char* control) {
    const engine::Transform* parent = Control(control).parent();
    return parent ? parent->gameObject().name() : "";
}

// A control placed on a frame is expected at an offset of exactly zero, so no tolerance is used.
// The offset is relative to the parent, and the answer is the same while the frame itself is still
// away from its final place.
bool Snapped(const char* control) {
    const engine::Vector2 p = Control(control).anchoredPosition();
    return p.x == 0 && p.y == 0;
}

engine::Vector2 World(const char* control) {
    const engine::Vector3 p = Control(control).position();
    return {p.x, p.y};
}

}  // namespace

TEST(ControlPlacement, HandLayoutsPutThePedalsAndHornOnTheFramesOfTheCell) {
    struct Case {
        int hand, scheme, acceleration;
        const char *accelerator, *brake, *horn;
    };
    const int R = HandLayout::RightHand, L = HandLayout::LeftHand;
    const int tilt = ControlMode::Tilt, buttons = ControlMode::Buttons, wheel = ControlMode::SteeringWheel;
    const int manual = AccelerationMode::Manual, automatic = AccelerationMode::Automatic;
    // Two hands, three schemes and two acceleration modes give the twelve rows. A frame's name
    // need not match the control on it: in the left-hand tilt row with manual acceleration the
    // horn stands on brake_LeftHandUser_Reference. With automatic acceleration in the button rows,
    // accelerator and brake share one frame.
    const Case cases[] = {
        {R, tilt, manual, "accelerator_RightHandUser_Reference", "brake_RightHandUser_Reference", "horn_RightHandUser_Reference"},
        {L, tilt, manual, "tilt_Accelerate_Reference", "brake_Tilt_LeftHandUser", "brake_LeftHandUser_Reference"},
        {R, tilt, automatic, "accelerator_RightHandUser_Reference", "accelerator_LeftHandUser_Reference", "brake_RightHandUser_Reference"},
        {L, tilt, automatic, "accelerator_RightHandUser_Reference", "brake_RightHandUser_Reference", "accelerator_LeftHandUser_Reference"},
        {R, buttons, manual, "accelerator_RightHandUser_Reference", "brake_LeftHandUser_Reference", "horn_LeftHandUser_Reference"},
        {L, buttons, manual, "accelerator_RightHandUser_Reference", "brake_LeftHandUser_Reference", "horn_LeftHandUser_Reference"},
        {R, buttons, automatic, "accelerator_RightHandUser_Reference", "accelerator_RightHandUser_Reference", "brake_LeftHandUser_Reference"},
        {L, buttons, automatic, "accelerator_RightHandUser_Reference", "accelerator_RightHandUser_Reference", "brake_LeftHandUser_Reference"},
        {R, wheel, manual, "leftandRightControl_LeftHandUser_Reference", "brake_LeftTop_Recttransform", "brake_Tilt_LeftHandUser_Reference"},
        {L, wheel, manual, "accelerator_RightHandUser_Reference", "brake_LeftHandUser_Reference", "horn_LeftHandUser_Reference"},
        {R, wheel, automatic, "accelerator_RightHandUser_Reference", "brake_RightHandUser_Reference", "horn_RightHandUser_Reference"},
        {L, wheel, automatic, "accelerator_RightHandUser_Reference", "accelerator_RightHandUser_Reference", "brake_LeftHandUser_Reference"},
    };
    for (const Case& c : cases) {
        RaceFixture race;
        EnterWith(race, {c.hand, c.scheme, c.acceleration});
        race.Seconds(0.3f);
        const std::string cell = std::string(c.hand == R ? "right" : "left") + " scheme " + std::to_string(c.scheme) +
                                 " acceleration " + std::to_string(c.acceleration);
        EXPECT_EQ(ParentOf("Accelerator"), c.accelerator) << cell;
        EXPECT_EQ(ParentOf("Brake"), c.brake) << cell;
        EXPECT_EQ(ParentOf("Horn"), c.horn) << cell;
        // From here on the scheme and the acceleration mode do not matter: the hand alone picks
        // the frame, and the side buttons sit on a shared parent that is the same for both hands.
        const bool right = c.hand == R;
        EXPECT_EQ(ParentOf("Steering_Image"), right ? "steering_RightHandUser_Reference" : "steering_LeftHandUser_Reference") << cell;
        EXPECT_EQ(ParentOf("Booster"), right ? "booster_RightHandUserReference" : "booster_LeftHandUserReference") << cell;
        EXPECT_EQ(ParentOf("Emoji_Taunt"), right ? "emoji_RightHandUserReference" : "emoji_LeftHandUserReference") << cell;
        EXPECT_EQ(ParentOf("Camera_Button"), right ? "camera_RightHandUser_Reference" : "camera_LeftHandUser_Reference") << cell;
        EXPECT_EQ(ParentOf("LeftButton"), "leftRight_Button_Parent") << cell;
        EXPECT_EQ(ParentOf("RightButton"), "leftRight_Button_Parent") << cell;
        EXPECT_EQ(GamePause::instance->leftRight_Button_Parent->parent()->gameObject().name(),
                  "leftandRightControl_LeftHandUser_Reference");
        for (const char* control : {"Accelerator", "Brake", "Horn", "Camera_Button", "Steering_Image", "Booster",
                                    "LeftButton", "RightButton"})
            EXPECT_TRUE(Snapped(control)) << cell << ": " << control;
        EXPECT_EQ(GamePause::instance->secondTimeAssing, 0) << "hand layouts never count";
    }
}

TEST(ControlPlacement, CareerRaceKeepsTheCameraButtonWhereTheHudPutsIt) {
    RaceFixture race;
    EnterWith(race, {HandLayout::LeftHand, ControlMode::Buttons, AccelerationMode::Manual, GameModeId::CareerRace});
    // Read straight after entering, to compare with once the placement has had its time. In a free
    // ride the left-hand layout would put the button on camera_LeftHandUser_Reference.
    const std::string before = ParentOf("Camera_Button");
    race.Seconds(0.3f);
    EXPECT_EQ(ParentOf("Camera_Button"), before);
    EXPECT_TRUE(Snapped("Camera_Button"));
}

TEST(ControlPlacement, CustomLayoutUsesStoredPositionsOrTheDefaultFrames) {
    // Buttons, manual: accelerator 0, brake 1, horn 2, camera 3, left 4, right 5.
    RaceFixture race;
    EnterWith(race, {HandLayout::Custom, ControlMode::Buttons, AccelerationMode::Manual}, [](GameManager& gm) {
        // A pair within 1e-5 of (0, 0) counts as not placed and gets the default frame. So
        // 0.000005 in slot 2 is ignored, while 0.00001 in slot 3 is taken as a real position. Slot
        // 5 is not set here and also falls back.
        gm.customiseControls_Manual_Button[0] = {400, 300};
        gm.customiseControls_Manual_Button[1] = {0, 0};
        gm.customiseControls_Manual_Button[2] = {0.000005f, 0.000005f};  // within 1e-5 of (0, 0)
        gm.customiseControls_Manual_Button[3] = {0.00001f, 0};           // just placed
        gm.customiseControls_Manual_Button[4] = {100, 200};
    });
    race.Seconds(0.3f);
    // The frame names tell a place: in the button cells the accelerator has the brake's place.
    EXPECT_EQ(ParentOf("Accelerator"), "brakeTransform_Customisation");
    // The default frames are shifted by one name: the brake takes the horn's frame and the horn
    // has a button frame of its own.
    EXPECT_EQ(ParentOf("Brake"), "hornTransform_Customisation");
    EXPECT_EQ(ParentOf("Horn"), "hornTransform_Button_Customisation");
    EXPECT_EQ(ParentOf("Camera_Button"), "cameraTransform_Customisation");
    EXPECT_EQ(ParentOf("LeftButton"), "leftControl_Customisation");
    EXPECT_EQ(ParentOf("RightButton"), "rightControl_Customisation");
    EXPECT_EQ(World("Accelerator"), engine::Vector2(400, 300));
    EXPECT_EQ(World("LeftButton"), engine::Vector2(100, 200));
    EXPECT_TRUE(Snapped("Brake"));
    EXPECT_TRUE(Snapped("Horn"));
    EXPECT_TRUE(Snapped("RightButton"));
    EXPECT_FALSE(Snapped("Camera_Button"));
    EXPECT_EQ(ParentOf("Steering_Image"), "customisationCanvas_Recttransform") << "not in this cell";
}

TEST(ControlPlacement, TiltCellsUseTheirOwnFramesAndKeepTheSideButtonsTogether) {
    RaceFixture race;
    EnterWith(race, {HandLayout::Custom, ControlMode::Tilt, AccelerationMode::Manual});
    race.Seconds(0.3f);
    EXPECT_EQ(ParentOf("Accelerator"), "acceleratorTransform_Customisation");
    EXPECT_EQ(ParentOf("Brake"), "brakeTransform_Customisation");
    EXPECT_EQ(ParentOf("Horn"), "hornTransform_Customisation");
    // Unlike the button cells, which give left and right a frame each, this cell keeps the left
    // button on the shared parent and hangs that parent on the customisation canvas.
    EXPECT_EQ(ParentOf("LeftButton"), "leftRight_Button_Parent");
    EXPECT_EQ(GamePause::instance->leftRight_Button_Parent->parent()->gameObject().name(), "customisationCanvas_Recttransform");
}

TEST(ControlPlacement, AStoredPositionOffTheCanvasIsBroughtOnItAndKeptAsStored) {
    struct Case {
        engine::Vector2 stored, shown;  // on a 1280 x 720 window
    };
    // Each axis is limited by itself, to 0..1280 and 0..720: (-300, 900) becomes (0, 720), and an
    // axis already in range, like 640, stays.
    const Case cases[] = {{{5000, 100}, {1280, 100}}, {{-300, 900}, {0, 720}}, {{640, -50}, {640, 0}}};
    for (const Case& c : cases) {
        RaceFixture race;
        // Slot numbers depend on the array: 3 is the wheel here but the camera in the manual
        // button array.
        EnterWith(race, {HandLayout::Custom, ControlMode::SteeringWheel, AccelerationMode::Automatic},
                  [&](GameManager& gm) { gm.customiseControls_Auto_Steering[3] = c.stored; });  // the wheel
        race.Seconds(0.3f);
        EXPECT_EQ(ParentOf("Steering_Image"), "steeringControl_Customisation");
        EXPECT_EQ(World("Steering_Image"), c.shown) << c.stored.x << "," << c.stored.y;
        // The limit applies to what is shown; the stored pair must not be overwritten by it.
        EXPECT_EQ(race.gm().customiseControls_Auto_Steering[3], c.stored);
    }
}

TEST(ControlPlacement, CustomLayoutHidesTheExtraButtonsDuringTheCountdown) {
    struct Case {
        int car;
        bool boosterShown;
    };
    // Car 14 has the booster button after the start and car 0 does not, yet both must hide it
    // during the countdown.
    for (const Case& c : {Case{0, false}, Case{14, true}}) {
        RaceFixture race;
        EnterWith(race, {HandLayout::Custom, ControlMode::Buttons, AccelerationMode::Manual, GameModeId::FreeRide, c.car});
        GamePause& pause = *GamePause::instance;
        race.Seconds(0.3f);
        // The counter at 1 marks a custom layout placed while the race has not started; it is back
        // at 0 after the start, when the buttons that apply are shown.
        EXPECT_EQ(pause.secondTimeAssing, 1);
        for (auto* o : {pause.camera_GO.get(), pause.horn_GO.get(), pause.booster_GO.get(), pause.emoji_GO.get()})
            EXPECT_FALSE(o->activeSelf()) << o->name() << " during the countdown";
        ASSERT_TRUE(race.h.RunUntil([&] { return race.gm().gameStarted; }, 5));
        // gameStarted may turn true after the HUD has had its turn in that frame, so one more
        // frame lets it react.
        race.Frames(1);
        EXPECT_EQ(pause.secondTimeAssing, 0);
        EXPECT_TRUE(pause.camera_GO->activeSelf());
        EXPECT_TRUE(pause.horn_GO->activeSelf());
        EXPECT_EQ(pause.booster_GO->activeSelf(), c.boosterShown) << "car " << c.car;
        EXPECT_FALSE(pause.emoji_GO->activeSelf()) << "no emoji outside multiplayer";
    }
}

TEST(ControlPlacement, TheFramesSlideInAfterTheStart) {
    RaceFixture race;
    EnterWith(race, {HandLayout::RightHand});
    race.Seconds(1);
    const GamePause& pause = *GamePause::instance;
    ASSERT_EQ(pause.slideInFrames.size(), 33u);
    EXPECT_NE(pause.accelerator_RightHandUser_Reference->parent()->gameObject().GetComponent<engine::RectTransform>(), nullptr);
    // The frames are still away from (0, 0) after the first second and must be home by 2.2 s.
    // Folding the check into one flag reports a single failure instead of up to 33.
    bool allAway = true;
    for (const auto& f : pause.slideInFrames) allAway = allAway && f->anchoredPosition() != engine::Vector2(0, 0);
    EXPECT_TRUE(allAway) << "still waiting off screen";
    race.Seconds(1.2f);
    for (const auto& f : pause.slideInFrames)
        EXPECT_EQ(f->anchoredPosition(), engine::Vector2(0, 0)) << f->gameObject().name();
}

TEST(ControlLayoutPanel, OpensOnceInTheFirstLaunchWithManualAcceleration) {
    RaceFixture race;
    EnterWith(race, {HandLayout::RightHand, ControlMode::Buttons, AccelerationMode::Manual},
              [](GameManager& gm) { gm.numberOfGameLaunches = 1; });
    GamePlayUI& hud = *GamePlayUI::instance;
    // Game time at half speed, so that the start countdown is over when the panel opens.
    const float started = engine::Time::time();
    engine::Time::SetTimeScale(0.5f);
    // At half speed, 3 s of game time take 6 s of frames, so the limit of 8 leaves room. A wait on
    // real time would open the panel after 1.5 s of game time and fail the check below.
    ASSERT_TRUE(race.h.RunUntil([&] { return hud.controlLayoutPanel_GO->activeSelf(); }, 8));
    EXPECT_NEAR(engine::Time::time() - started, 3, 0.05f) << "3 s of game time";
    // The open panel slows the game to a hundredth instead of stopping it. An animation on game
    // time would take a hundred times as long here.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
    EXPECT_TRUE(race.gm().onboardingIsOnscreen);
    EXPECT_TRUE(race.gm().gamePauseAutoPopupNotOnBoardingInstruction);
    race.Seconds(0.2f);  // the panel's slide-in, on real time
    TapControl(race.h, hud.controlLayout_CloseBtn->gameObject());
    // Closing sets normal speed, not the 0.5 that was in force before the panel opened.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(race.gm().onboardingIsOnscreen);
    EXPECT_EQ(engine::Prefs::Get().GetInt("CLOI", 0), 1);
    race.Seconds(0.3f);
    EXPECT_FALSE(hud.controlLayoutPanel_GO->activeSelf());
}

TEST(ControlLayoutPanel, StaysClosedAndClaimsNoScreenOtherwise) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> setup;
        std::function<void(GameManager&)> within;  // what the player does in the first 3 s
    };
    // Each row spoils a single condition out of first launch, manual acceleration and not closed
    // before. The second row starts out eligible and changes 1 s in, so the acceleration mode has
    // to be judged when the 3 s are over, not just at the start.
    const Case cases[] = {
        {"automatic acceleration", [](GameManager& gm) { gm.numberOfGameLaunches = 1; gm.autoAcceleration = 1; }, {}},
        {"switched to automatic in the first 3 s", [](GameManager& gm) { gm.numberOfGameLaunches = 1; },
         [](GameManager& gm) { gm.autoAcceleration = 1; }},
        {"second launch", [](GameManager& gm) { gm.numberOfGameLaunches = 2; }, {}},
        {"already closed once", [](GameManager& gm) { gm.numberOfGameLaunches = 1; gm.onBoardingControlLayout_int = 1; }, {}},
    };
    for (const Case& c : cases) {
        RaceFixture race;
        EnterWith(race, {}, c.setup);
        race.Seconds(1);
        if (c.within) c.within(race.gm());
        race.Seconds(3);
        EXPECT_FALSE(GamePlayUI::instance->controlLayoutPanel_GO->activeSelf()) << c.name;
        // A panel that stays closed must not have claimed the screen or slowed time either, which
        // would leave the race running at a crawl with nothing to close.
        EXPECT_FALSE(race.gm().onboardingIsOnscreen) << c.name;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << c.name;
    }
}

TEST(EditorGuide, DismissedOnceItIsGoneFromLaterRaces) {
    {
        RaceFixture race;
        EnterWith(race, {HandLayout::Custom});
        GamePause& pause = *GamePause::instance;
        ASSERT_TRUE(pause.onboarding_Customisation_GO);
        // The guide comes up with the editor: pause, settings, the custom layout's edit button.
        race.Seconds(3.5f);
        const std::string group = "Settings_Canvas/SettingsPanel/Settings_Group/ControlCustomization/";
        // The taps build on one another, since each opens the place where the next control is. The
        // 0.6 s after each gives the opened panel time to come in.
        for (const std::string& path : {std::string("GamePauseUI/Pause_Button"),
                                        std::string("GamePauseBottomPanel/Settings_Button"), group + "Customize_Button",
                                        group + "Edit/Edit_Button"}) {
            TapPath(race.h, path);
            race.Seconds(0.6f);
        }
        race.Seconds(1);
        TapPath(race.h, "onboarding_Customisation_GO/GotIt_Button");
        EXPECT_EQ(race.gm().onboardingCustomiseControl, 1);
        EXPECT_EQ(engine::Prefs::Get().GetInt("OnboardingCustomisationControls", 0), 1);
        EXPECT_FALSE(pause.onboarding_Customisation_GO);
    }
    RaceFixture next;
    // The new race gets the dismissed state from the setup, and the guide must be gone by the
    // first frame.
    EnterWith(next, {HandLayout::Custom}, [](GameManager& gm) { gm.onboardingCustomiseControl = 1; });
    next.Frames(1);
    EXPECT_FALSE(GamePause::instance->onboarding_Customisation_GO);
}
