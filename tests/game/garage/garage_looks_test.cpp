// The garage's lights, stance, name plate and background, pressed on screen as the player
// presses them, and the orbit view's swipe and intro turn.
#include <cmath>
#include <string>

#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/driving/car_rotation_script.h"
#include "game/driving/car_settings.h"
#include "game/garage/garage_fixture.h"
#include "game/online/network_client.h"
#include "game/support/tap.h"

using namespace game;
using engine::Vector2;

namespace {

// Plays the garage's looks through injected pointer events and typed text, then checks three
// things that have to agree: the live game state, the stored preferences, and what the scene shows
// (poses, colours, panel positions). A typical test opens the garage, turns a widget's world
// corners into a pointer position, presses there and lets game time run until the slide or ease is
// over. Preferences that the garage should start from are written to the harness's store before it
// opens. A few tests set game state directly or call a garage method, where no press would lead to
// the case, and two check pure value functions with no scene at all.
class GarageLooks : public GarageTest {
public:
    // Into the garage, once the loading screen over it has gone and the intro turn is done.
    void Open() {
        // Entering alone is not enough: the loading screen still lies over the garage, and the
        // intro turn would still be moving the camera while a test measures it.
        Enter(0);
        ASSERT_TRUE(h.RunUntil([] { return !engine::SceneObject::Find("LoadScene/loadingScreen"); }));
        h.Seconds(1.5f);
    }
    // Averages two opposite corners. The world x and y are used as a pointer position as they
    // stand, so this suits only canvases whose world units are screen pixels.
    static Vector2 Centre(engine::RectTransform& r) {
        engine::Vector3 c[4];
        r.GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // The slider's track at `t` (0 left end, 1 right end).
    static Vector2 Along(engine::Slider& s, float t) {
        // Takes the width from the corners, so the result follows the slider while its panel
        // moves: call it after the panel has come to rest. On a track from x 100 to x 300, t 0.5
        // gives x 200.
        engine::Vector3 c[4];
        engine::GetRectTransform(s.gameObject())->GetWorldCorners(c);
        return {c[0].x + (c[2].x - c[0].x) * t, (c[0].y + c[2].y) / 2};
    }
    // Each event gets a frame of its own, so the game has handled it before the next one is
    // injected or a test looks at the result.
    void Pointer(engine::PointerAction action, Vector2 at) {
        engine::Input::Get().InjectPointer(0, action, at);
        h.Frames(1);
    }
    // Takes two frames, one with the pointer down and one with it up, so a widget sees a press and
    // a release rather than both at once.
    void Tap(Vector2 at) {
        Pointer(engine::PointerAction::Down, at);
        Pointer(engine::PointerAction::Up, at);
    }
    // The assertion leaves only this helper, not the test that called it. The press goes by
    // position, so the button has to be in view already.
    void TapButton(const engine::Ref<engine::Button>& b) {
        ASSERT_TRUE(b);
        Tap(Centre(*engine::GetRectTransform(b->gameObject())));
        h.Seconds(0.7f);  // the panels slide in
    }
    CarSettings& Car() { return *G().carSettings; }
    // The fallback of -1 lies outside the slider's 0 to 13, so a key that was never written cannot
    // pass for a stored stance.
    float Stored(const std::string& key) { return engine::Prefs::Get().GetFloat(key, -1); }
    bool Has(const std::string& key) { return engine::Prefs::Get().HasKey(key); }
    // Brings an angle into -180 to 180, so that a small negative tilt read back as a large
    // positive one can be compared: 347 becomes -13. fmod keeps the sign and leaves less than a
    // full turn, so a single correction is enough.
    static float Wrapped(float degrees) {
        float d = std::fmod(degrees, 360.0f);
        return d > 180 ? d - 360 : d < -180 ? d + 360 : d;
    }
};

// A wheel's local rotation against the pose's Euler angles (their read-back may differ).
::testing::AssertionResult Posed(engine::Transform* wheel, engine::Vector3 euler) {
    if (!wheel) return ::testing::AssertionFailure() << "no wheel";
    // One angle between the two rotations covers all three axes at once, so a single tolerance of
    // 0.1 degrees does for the whole pose.
    const float off = engine::Quaternion::Angle(wheel->localRotation(), engine::Quaternion::Euler(euler));
    if (off < 0.1f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wheel->gameObject().name() << " is " << off << " degrees off";
}

::testing::AssertionResult Near(engine::Color a, engine::Color b) {
    // Alpha counts as much as the colour channels. The tolerance of 0.001 leaves room for rounding
    // in expected values written with three or four decimals.
    if (std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
        std::fabs(a.a - b.a) < 1e-3f)
        return ::testing::AssertionSuccess();
    // Prints only the first colour, so pass the one read from the game first and the expected one
    // second.
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ")";
}

}  // namespace

TEST(StanceValues, CamberDropAndLabel) {
    struct Case { float value; float drop; const char* label; };
    // The drop is value / 13 * 0.05, so 6.5 gives 0.025. The label cuts the percentage off instead
    // of rounding it: 1 / 13 is 7.69 %, shown as "7%".
    for (const Case& c : {Case{13, 0.05f, "100%"}, Case{1, 0.05f / 13, "7%"}, Case{6.5f, 0.025f, "50%"},
                          Case{0, 0, "0%"}}) {
        EXPECT_NEAR(CarSettings::StanceBodyDrop(c.value), c.drop, 1e-6f) << c.value;
        EXPECT_EQ(CarSettings::StanceLabel(c.value), c.label) << c.value;
    }
}

// The pointer stays down from the press until the last lines, so the easing, the storing and the
// final pose are all checked under a held finger. Storing therefore must not depend on the
// release.
TEST_F(GarageLooks, ATapOnTheSliderEasesTheStanceThereAndStoresItOnce) {
    Open();
    TapButton(G().stance_Button);
    ASSERT_TRUE(G().stance_Slider->IsInteractable()) << "the stance panel makes its slider usable";
    EXPECT_TRUE(GM().fromStance);
    EXPECT_EQ(G().backClickCount, int(GarageBackStep::CustomisationPanel));
    Pointer(engine::PointerAction::Down, Along(*G().stance_Slider, 0.99f));
    // The slider itself reads the full 13 right after the press, although the press is at 0.99 of
    // the track. Only the car's own value is eased towards it.
    EXPECT_FLOAT_EQ(G().stance_Slider->value(), 13);
    h.Seconds(0.5f);
    const float halfway = GM().carStanceSliderValue[0];
    EXPECT_GT(halfway, 5);
    EXPECT_LT(halfway, 13) << "eased, not jumped";
    EXPECT_FALSE(Has("C0StanceSliderValue")) << "nothing stored while it moves";
    // Makes three seconds since the press, enough for the ease to end; the store is written at
    // that point and not before.
    h.Seconds(2.5f);
    EXPECT_FLOAT_EQ(Stored("C0StanceSliderValue"), 13);
    EXPECT_EQ(G().stance_Slider->gameObject().transform().Find("Handle Slide Area/Handle/SliderValue_Text")
                  ->gameObject().GetComponent<engine::Text>()->text,
              "100%");
    // The pose: camber on all four wheels, the body down by 0.05 plus car 0's rest drop.
    engine::Transform& wheels = *Car().wheelsHolder;
    // The front wheels keep turning straight while the panel is open, so only their camber is fixed.
    EXPECT_NEAR(Wrapped(wheels.Find("Wheel_R")->localEulerAngles().z), -13, 0.05f);
    // Only z is compared, for the same reason as on the other front wheel: the turn about y is
    // still changing.
    EXPECT_NEAR(Wrapped(wheels.Find("Wheel_L")->localEulerAngles().z), -13, 0.05f);
    EXPECT_TRUE(Posed(wheels.Find("Wheel_Back_L"), {200, 0, 13}));
    EXPECT_NEAR(Wrapped(wheels.Find("Wheel_Back_R")->localEulerAngles().z), -13, 0.05f);
    // Full camber gives 0.05, and a change by the slider adds the rest drop, so the body ends at
    // -0.0892. A stance applied at load leaves the rest drop out.
    EXPECT_NEAR(Car().carBody->transform().localPosition().y, -(0.05f + 0.0392f), 1e-3f);
    Pointer(engine::PointerAction::Up, Along(*G().stance_Slider, 0.99f));
    // The flag raised by the press has to fall with the release, or the garage would go on
    // treating the slider as pressed.
    EXPECT_FALSE(GM().stanceSliderClick);
}

TEST_F(GarageLooks, DraggingTheSliderFollowsItAndStoresOnRelease) {
    Open();
    TapButton(G().stance_Button);
    engine::Slider& slider = *G().stance_Slider;
    Pointer(engine::PointerAction::Down, Along(slider, 0));
    // The bound is 0.51 and not 0.5 because adding 0.1f repeatedly may end slightly above 0.5,
    // which would lose the last of the five moves.
    for (float t = 0.1f; t <= 0.51f; t += 0.1f) Pointer(engine::PointerAction::Move, Along(slider, t));
    EXPECT_TRUE(GM().stanceSliderDrag);
    EXPECT_TRUE(GM().popUp) << "a drag holds the back key";
    const float dragged = slider.value();
    // Half of the track is half of 13. The tolerance allows for the pointer's place on the track
    // not mapping exactly to the slider's value.
    EXPECT_NEAR(dragged, 6.5f, 0.3f);
    h.Frames(1);
    // A drag is followed directly: one frame later the car's value equals the slider's, with none
    // of the easing that a single press gets.
    EXPECT_FLOAT_EQ(GM().carStanceSliderValue[0], dragged);
    // Released where the last move ended, so the release itself does not shift the value that
    // should be stored.
    Pointer(engine::PointerAction::Up, Along(slider, 0.5f));
    EXPECT_FALSE(GM().stanceSliderDrag);
    EXPECT_FALSE(GM().popUp);
    EXPECT_FLOAT_EQ(Stored("C0StanceSliderValue"), dragged);
}

TEST_F(GarageLooks, AReleaseWithoutAPressOrDragStoresNothing) {
    Open();
    TapButton(G().stance_Button);
    // Moves the slider from code, so neither the press flag nor the drag flag is raised. The
    // release called next then has nothing to finish, and the car stays at 0 although the slider
    // shows 9.
    G().stance_Slider->SetValue(9);
    G().StanceButtonSliderReleased();
    EXPECT_FALSE(Has("C0StanceSliderValue"));
    EXPECT_FLOAT_EQ(GM().carStanceSliderValue[0], 0);
}

TEST_F(GarageLooks, AStoredStanceIsOnTheCarWhenTheGarageOpens) {
    // Has to come before Open, because the test is about the stance the car gets while the garage
    // loads.
    h.store.SetFloat("C0StanceSliderValue", 6.5f);
    Open();
    engine::Transform& wheels = *Car().wheelsHolder;
    // With the panel closed nothing is turning the front wheels, so here their full pose can be
    // compared and not just the camber.
    EXPECT_TRUE(Posed(wheels.Find("Wheel_R"), {0, 180, -6.5f}));
    EXPECT_TRUE(Posed(wheels.Find("Wheel_L"), {0, 0, -6.5f}));
    EXPECT_TRUE(Posed(wheels.Find("Wheel_Back_L"), {200, 0, 6.5f}));
    EXPECT_NEAR(Wrapped(wheels.Find("Wheel_Back_R")->localEulerAngles().z), -6.5f, 0.05f);
    EXPECT_NEAR(Car().carBody->transform().localPosition().y, -0.025f, 1e-4f) << "car 0 at load: -h only";
}

TEST_F(GarageLooks, ClosingTheStancePanelAtZeroTurnsTheFrontWheelsBack) {
    Open();
    engine::Transform& right = *Car().wheelsHolder->Find("Wheel_R");
    // The default turn is read before the panel opens, since opening it starts turning the wheels
    // straight.
    const float turned = Wrapped(right.localEulerAngles().y);
    TapButton(G().stance_Button);
    h.Seconds(1.5f);
    EXPECT_GT(Wrapped(right.localEulerAngles().y), turned + 15) << "turned towards straight";
    // The same button closes the panel again. The slider was never touched, so the stance is still
    // 0 and the front wheels may go back to their default turn.
    TapButton(G().stance_Button);
    h.Seconds(1.5f);
    EXPECT_NEAR(Wrapped(right.localEulerAngles().y), turned, 2) << "back at the default turn";
    EXPECT_FALSE(G().stance_Slider->IsInteractable());
}

TEST_F(GarageLooks, OnlyThePlayersCarStoresTheStanceWithAnOpponentInTheRoom) {
    Open();
    GM().userLastSelectedGameMode = GameModeId::Multiplayer;
    // Raised only while the second car is created and runs its first frame. It is down again
    // before the panel opens, so the opponent has to keep its pose without help from this flag.
    GM().enableMultiplayerOpponent = true;
    engine::SceneObject* other = engine::Instantiate(*engine::Resources::LoadTemplate("Cars/Car5"), {20, 0, 0},
                                                     engine::Quaternion::Identity());
    other->SetName("CarRacer7");
    // Gives the second car a key of its own, C5StanceSliderValue, so a wrong store would show up
    // there and not be hidden under the player's key.
    other->GetComponent<CarSettings>()->carId = 5;
    h.Frames(1);
    GM().enableMultiplayerOpponent = false;
    engine::Transform& theirs = *other->transform().Find("WheelsHolder/Wheel_R");
    // A copy, while `theirs` is a reference to the live wheel: the comparison at the end needs the
    // pose from before the slider moved.
    const engine::Quaternion theirPose = theirs.localRotation();
    TapButton(G().stance_Button);
    Pointer(engine::PointerAction::Down, Along(*G().stance_Slider, 0.99f));
    h.Seconds(3);
    EXPECT_FLOAT_EQ(Stored("C0StanceSliderValue"), 13);
    EXPECT_FALSE(Has("C5StanceSliderValue"));
    EXPECT_LT(engine::Quaternion::Angle(theirs.localRotation(), theirPose), 0.01f) << "the opponent keeps its own pose";
}

TEST_F(GarageLooks, ChoosingALightShowsItOnTheCarAndStoresIt) {
    Open();
    TapButton(G().lightLeftCustomize_Button);
    EXPECT_EQ(G().lightButtonclick, 1);
    EXPECT_EQ(GM().appliedLightId[0], 0) << "never chosen reads as lights off";
    EXPECT_FALSE(Has("C0LSL")) << "opening stores nothing";
    // The strip opens on the applied light; each tap brings the lights beyond it into view.
    for (int light : {2, 4, 6}) TapButton(G().light_Button[size_t(light)]);
    // Light 7 is tapped only after 2, 4 and 6 have scrolled the strip. Going straight to it would
    // press a place outside the visible part.
    TapButton(G().light_Button[7]);
    EXPECT_EQ(GM().appliedLightId[0], 7);
    EXPECT_EQ(engine::Prefs::Get().GetInt("C0LSL"), 7);
    for (auto& plane : Car().carBottomLightRenderers)
        EXPECT_TRUE(Near(plane->material()->GetColor("_BaseColor"), {0, 0.2741f, 0.6415f, 0.8f}));
    // The underglow and the plain shadow take turns: with a light on, the lights' parent is active
    // and the shadow is not, and switching off swaps them back.
    EXPECT_TRUE(Car().parentofBottomLight_GO->activeSelf());
    EXPECT_FALSE(Car().carShadow_GO->activeSelf());
    TapButton(G().lightoff_Button);
    // Off is stored as 0 and the key stays. That differs from a car whose lights were never
    // chosen, which has no key at all but also reads as 0.
    EXPECT_EQ(engine::Prefs::Get().GetInt("C0LSL"), 0);
    EXPECT_FALSE(Car().parentofBottomLight_GO->activeSelf());
    EXPECT_TRUE(Car().carShadow_GO->activeSelf());
}

// The OFF thumbnail is highlighted like a chosen light: it takes no press until a light is chosen.
TEST_F(GarageLooks, LightsOffHoldsUntilALightIsChosen) {
    Open();
    TapButton(G().lightLeftCustomize_Button);
    TapButton(G().light_Button[3]);
    EXPECT_TRUE(G().lightoff_Button->IsInteractable());
    TapButton(G().lightoff_Button);
    EXPECT_EQ(engine::Prefs::Get().GetInt("C0LSL"), 0);
    EXPECT_FALSE(G().lightoff_Button->IsInteractable());
    // Off scrolls the strip back to its start: light 3 brings light 5 into view.
    TapButton(G().light_Button[3]);
    // This tap works only because the one on light 3 scrolled the strip; straight after OFF, light
    // 5 is still out of view.
    TapButton(G().light_Button[5]);
    EXPECT_EQ(engine::Prefs::Get().GetInt("C0LSL"), 5);
    EXPECT_TRUE(G().lightoff_Button->IsInteractable());
}

TEST_F(GarageLooks, ThePlateTakesFourteenUpperCaseLettersAndEmptyReadsTheDefault) {
    Open();
    TapButton(G().editCarNamePlate);
    engine::InputField& field = *G().userNameInputField;
    ASSERT_TRUE(field.gameObject().activeInHierarchy());
    EXPECT_EQ(field.text(), "TOVA NIX");
    while (!field.text().empty()) field.Backspace();
    h.Frames(1);
    // An emptied field does not leave the plate blank: the car shows the default, written with a
    // dot where the field has a space.
    EXPECT_EQ(Car().carNamePlate->text, "TOVA.NIX");
    // Sixteen lower-case letters: the field raises them to upper case, keeps the first fourteen, A
    // to N, and drops the last two.
    engine::EventSystem::Get().InjectText("abcdefghijklmnop");
    h.Frames(2);
    EXPECT_EQ(field.text(), "ABCDEFGHIJKLMN") << "a 15th character is refused";
    EXPECT_EQ(Car().carNamePlate->text, "ABCDEFGHIJKLMN");
    EXPECT_EQ(GM().achievementLockStatusArray[1], 0);
    // The second press on the same button closes the editor, and it is the closing that stores the
    // plate and grants the achievement; typing alone did neither.
    TapButton(G().editCarNamePlate);
    EXPECT_EQ(engine::Prefs::Get().GetString("C0CNB"), "ABCDEFGHIJKLMN");
    EXPECT_EQ(GM().achievementLockStatusArray[1], 1) << "a plate of one's own earns the achievement";
}

TEST_F(GarageLooks, TheDefaultPlateEarnsNoAchievement) {
    Open();
    // Opens and closes the editor without typing, so the field still holds the default text when
    // the plate is judged.
    TapButton(G().editCarNamePlate);
    TapButton(G().editCarNamePlate);
    EXPECT_EQ(GM().achievementLockStatusArray[1], 0);
}

TEST_F(GarageLooks, TheBackgroundSwitchTintsTheSetAndIsStored) {
    Open();
    // Both renderers are dereferenced below, so the test has to stop here if either is missing.
    ASSERT_TRUE(G().garageSetRenderer && G().garageGlassShaderRenderer);
    // Tinted by default: paint 0's tint on the set.
    EXPECT_TRUE(Near(G().garageSetRenderer->material()->color(), GM().garageBGcolorCodes[0]));
    TapButton(G().garageBG_toggle_Button);
    // Added to the wait inside TapButton this makes about two seconds, so the colours are compared
    // after their change has finished.
    h.Seconds(1.4f);
    EXPECT_EQ(engine::Prefs::Get().GetInt("GBGC", -1), 0);
    EXPECT_TRUE(Near(G().garageSetRenderer->material()->color(), {0.2735f, 0.2735f, 0.2735f, 1}));
    EXPECT_TRUE(Near(G().garageGlassShaderRenderer->material()->color(), {0.5686f, 0.5686f, 0.5686f, 1}));
    EXPECT_NEAR(G().garageHandler_Transform->anchoredPosition().x, -35, 1e-3f);
    TapButton(G().garageBG_toggle_Button);
    h.Seconds(1.4f);
    EXPECT_EQ(engine::Prefs::Get().GetInt("GBGC", -1), 1);
    // With the tint on, the glass takes the paint's own colour, while the set takes its colour
    // from a separate table, garageBGcolorCodes.
    EXPECT_TRUE(Near(G().garageGlassShaderRenderer->material()->color(), GM().colorCode[0]));
    // Previewing paint 11 with the tint on greys the glass.
    G().selectedColorIndex = 11;
    // The index was set by hand and no paint was bought or applied, so the tint has to follow the
    // previewed paint.
    G().CheckAndChangeGarageBGColor();
    h.Seconds(1.4f);
    EXPECT_TRUE(Near(G().garageGlassShaderRenderer->material()->color(), {0.447f, 0.447f, 0.447f, 1}));
}

TEST_F(GarageLooks, TheSpecialCarsShowNoStanceRimOrUpgradeButton) {
    h.store.SetInt("ULSC", 13);
    Open();
    // Checks each button's own flag and not its visibility in the hierarchy, so a hidden parent
    // panel cannot make the test pass.
    for (auto* b : {G().stance_Button.get(), G().wheel_Button.get(), G().upgrade_Button.get()})
        EXPECT_FALSE(b->gameObject().activeSelf()) << b->gameObject().name();
}

TEST_F(GarageLooks, ASwipeSpinsTheViewAndTheIntroTurnsItToTheFront) {
    Open();
    CarRotationScript& orbit = *G().carRotationScript;
    // The intro ran once the garage had been up 1.5 s.
    EXPECT_NEAR(Wrapped(G().cameraHolder->localEulerAngles().y), 0, 0.5f);
    const float before = G().cameraHolder->localEulerAngles().y;
    Pointer(engine::PointerAction::Down, {640, 360});
    Pointer(engine::PointerAction::Move, {1280, 360});
    // The swipe sets 360 and the same frame already slows it at 250 per second, so one step's
    // worth is taken off: with a step of 0.02 s the speed reads 355.
    EXPECT_NEAR(orbit.carRotationSpeed, 360 - 250 * h.dt, 1) << "a full-width swipe is clamped to 360";
    Pointer(engine::PointerAction::Up, {1280, 360});
    h.Seconds(0.5f);
    // Wrapped turns anything past half a turn negative, so the wait before this must stay short
    // enough for the view to turn by less than 180 degrees.
    EXPECT_GT(Wrapped(G().cameraHolder->localEulerAngles().y - before), 20) << "it keeps turning as it slows";
    // With a dialog up the swipe is ignored.
    GM().popUp = true;
    const float speed = orbit.carRotationSpeed;
    Pointer(engine::PointerAction::Down, {640, 360});
    Pointer(engine::PointerAction::Move, {100, 360});
    // The speed has to be exactly the same after the press and the move, so neither of them may
    // touch it while the dialog is up.
    EXPECT_FLOAT_EQ(orbit.carRotationSpeed, speed);
    Pointer(engine::PointerAction::Up, {100, 360});
}

// The same hold reached as the player opens a pop-up: the profile panel from the header.
TEST_F(GarageLooks, ASwipeDoesNotSpinTheViewWhileTheProfilePanelIsOpen) {
    h.store.SetInt("NOVIG", 3);  // a later visit: no welcome tip holds the header
    Open();
    CarRotationScript& orbit = *G().carRotationScript;
    ASSERT_TRUE(h.Tap("HeaderpanelCanvas/Header_Panel/PlayerProfile_Button"));
    h.Seconds(1);
    // Without the panel really on screen the swipe below would prove nothing about the hold.
    ASSERT_TRUE(GameHarness::Shown("HeaderpanelCanvas/PlayerProfilePanel/Profile_Title"));
    const float speed = orbit.carRotationSpeed;
    const float yaw = G().cameraHolder->localEulerAngles().y;
    Pointer(engine::PointerAction::Down, {640, 360});
    Pointer(engine::PointerAction::Move, {1280, 360});
    EXPECT_FLOAT_EQ(orbit.carRotationSpeed, speed);
    Pointer(engine::PointerAction::Up, {1280, 360});
    h.Seconds(0.5f);
    // An unchanged speed might still hide a direct turn of the camera, so the angle is compared as
    // well, half a second later.
    EXPECT_NEAR(Wrapped(G().cameraHolder->localEulerAngles().y - yaw), 0, 0.5f);
}

TEST(OrbitView, TheRoomDistanceFollowsTheFarthestLobbyPlace) {
    struct Case { std::vector<int> places; float distance; };
    // The distance is 14 plus the farthest place, with that place held between 0 and 4: {1, 3}
    // gives 17, {2, 7} stops at 18, and -3 or an empty room gives 14.
    for (const Case& c : {Case{{}, 14}, Case{{0}, 14}, Case{{1, 3}, 17}, Case{{4}, 18}, Case{{2, 7}, 18}, Case{{-3}, 14}})
        EXPECT_FLOAT_EQ(CarRotationScript::RoomCameraDistance(c.places), c.distance) << c.places.size();
}

TEST_F(GarageLooks, AnOpponentInTheRoomShowsItsAvatarItsGlowAndStandsAtItsPlace) {
    Open();
    GM().userLastSelectedGameMode = GameModeId::Multiplayer;
    NetworkClient::instance->connected = true;
    // The opponent's id stands at index 1, and the avatar set in avatarLogoArray[1] belongs to
    // that same index. The two arrays have to stay in step.
    NetworkClient::instance->userIDsArray = {"me", "r7"};
    GM().avatarLogoArray[1] = 3;
    GM().enableMultiplayerOpponent = true;
    // Created far off at x -1000, so the car can only be at its lobby place later if the game
    // moved it there.
    engine::SceneObject* car = engine::Instantiate(*engine::Resources::LoadTemplate("Cars/Car4"), {-1000, 0.3f, 0},
                                                   engine::Quaternion::Identity());
    car->SetName("Carr7");
    CarSettings& look = *car->GetComponent<CarSettings>();
    look.carId = 4;
    look.colorId = 6;
    look.opponent_multiplayerId = "r7";
    look.multiplayer_SpeedUL = look.multiplayer_BrakeUL = look.multiplayer_HandlingUL = 5;
    // These flags ask for the name, avatar and colour to be applied, and the times set with them
    // start the delay. At 0.3 s the name must still be missing, at 0.7 s it must be there.
    look.setOpponentNameAndAvatar = look.setOpponentColor = true;
    look.setOpponentNameAndAvatarInstructionTime = look.setOpponentColorTime = engine::Time::time();
    look.opponentPlayersLobbyPosition = 3;
    h.Seconds(0.3f);
    EXPECT_FALSE(look.carNameInMesh) << "the name waits half a second";
    h.Seconds(0.4f);
    GM().enableMultiplayerOpponent = false;
    EXPECT_TRUE(look.carNameInMesh);
    EXPECT_TRUE(look.multiplayerOpponentGroup_GO->activeSelf());
    EXPECT_EQ(look.logoRenderer->material()->mainTexture(), engine::Resources::Load<engine::Texture>("ProfileLogo/3"));
    EXPECT_EQ(look.multiplayerOpponentName->sharedMaterials().size(), 2u) << "a fully upgraded car's name glows";
    const engine::Vector3 place = GM().opponentPlayersLobbyPosition[3];
    EXPECT_NEAR((car->transform().position() - place).Magnitude(), 0, 1e-4f);
    const engine::Color paint = GM().colorCode[6];
    // Only red, green and blue come from the paint table; the body material has an alpha of its
    // own, 0.2.
    EXPECT_TRUE(Near(look.carBodyRenderer->material()->color(), {paint.r, paint.g, paint.b, 0.2f}));
    h.Seconds(1.1f);
    EXPECT_TRUE(Near(look.multiplayerOpponentName->color, GM().carMaxOutEffectColor));
    // An avatar number out of range shows the first picture.
    GM().avatarLogoArray[1] = 17;
    // Puts the car back to the state before its name was set and asks again, so the changed avatar
    // number is read afresh.
    look.carNameInMesh = false;
    look.setOpponentNameAndAvatar = true;
    GM().enableMultiplayerOpponent = true;
    h.Seconds(0.6f);
    GM().enableMultiplayerOpponent = false;
    EXPECT_EQ(look.logoRenderer->material()->mainTexture(), engine::Resources::Load<engine::Texture>("ProfileLogo/0"));
    // The connection was only pretended, so it is taken back before the fixture shuts the game
    // down.
    NetworkClient::instance->connected = false;
}

TEST_F(GarageLooks, TheSettingsPanelsSwitchTogglesTheGarageTint) {
    Open();
    engine::SceneObject* open = engine::SceneObject::Find("HeaderpanelCanvas/Header_Panel/SettingsButton");
    ASSERT_TRUE(open);
    Tap(Centre(*engine::GetRectTransform(*open)));
    h.Seconds(1);
    engine::SceneObject* toggle = engine::SceneObject::Find("SettingsPanel/Settings_Group/GARAGE BG COLOR/GARAGE BG COLOR_Button");
    ASSERT_TRUE(toggle);
    Tap(Centre(*engine::GetRectTransform(*toggle)));
    h.Seconds(1.4f);
    // The panel's switch writes the same key as the garage's own one. The tint is on by default,
    // so a single tap stores 0.
    EXPECT_EQ(engine::Prefs::Get().GetInt("GBGC", -1), 0);
    EXPECT_TRUE(Near(G().garageSetRenderer->material()->color(), {0.2735f, 0.2735f, 0.2735f, 1}));
    EXPECT_NEAR(engine::GetRectTransform(toggle->transform().Find("GarageBGKnob")->gameObject())->anchoredPosition().x, 52, 1e-3f);
    EXPECT_NEAR(G().garageHandler_Transform->anchoredPosition().x, -35, 1e-3f) << "the garage's own switch follows";
}

TEST_F(GarageLooks, BackClosesTheStanceAndLightPanelsAndTheCameraComesBackToTheFront) {
    Open();
    // Pointers to members let both panels go through the same steps within one garage, so the
    // second pass also shows that the first left nothing open.
    for (auto opener : {&Garage::stance_Button, &Garage::lightLeftCustomize_Button}) {
        TapButton(G().*opener);
        EXPECT_EQ(G().backClickCount, int(GarageBackStep::CustomisationPanel));
        TapButton(G().backButton);
        h.Seconds(2);
        EXPECT_EQ(G().backClickCount, int(GarageBackStep::CarView));
        // Both panels are checked on both passes: the stance panel rests 500 to the side and the
        // light panel 500 below, whichever was opened.
        EXPECT_NEAR(G().stanceSlider_Parent_RectTransform->anchoredPosition().x, 500, 1e-3f);
        EXPECT_NEAR(G().lightSelection_Transform->anchoredPosition().y, -500, 1e-3f);
        EXPECT_NEAR(G().cameraMainTransform->localPosition().z, -13, 1e-3f);
    }
}

// The left list's content is 976 high for an ordinary car and 757 for a special one, whose
// three hidden buttons leave no gap; after start-up it has moved by the first button's depth
// below its top and settled a third of that the other way, a hint that it scrolls.
void CheckLeftList(GarageTest& t, int car, float height, bool threeShown) {
    t.h.store.SetInt("C13L", 0);
    t.h.store.SetInt("ULSC", car);
    t.Enter(0);
    t.h.Seconds(1.5f);
    Garage& g = t.G();
    EXPECT_FLOAT_EQ(g.leftUpgradePanel_verticalPanel->sizeDelta().y, height);
    for (auto* b : {g.wheel_Button.get(), g.upgrade_Button.get(), g.stance_Button.get()})
        EXPECT_EQ(b->gameObject().activeInHierarchy(), threeShown) << b->gameObject().name();
    // The rows stand one under another, the hidden ones taking no room.
    const engine::RectTransform& paintRow = *engine::GetRectTransform(g.paint_Button->gameObject());
    const float paint = ScreenCentre(g.paint_Button->gameObject()).y;
    const float next = ScreenCentre((threeShown ? g.wheel_Button : g.lightLeftCustomize_Button)->gameObject()).y;
    // Projects the top and bottom of the paint row to get its height in screen pixels, the unit of
    // the two centres it is compared with. For a special car the next row is the lights' one,
    // which must stand just as close.
    const float rowOnScreen = engine::WorldToScreenPoint(paintRow.TransformPoint({0, 0, 0})).y -
                              engine::WorldToScreenPoint(paintRow.TransformPoint({0, -paintRow.sizeDelta().y, 0})).y;
    EXPECT_NEAR(paint - next, rowOnScreen, 1);
    // The hint: the first button stood d below the list's top; the list now sits d / 3 up.
    const engine::Vector3 top = g.leftUpgradePanel_ScrollRect->InverseTransformPoint(g.leftUpgradePanel_verticalPanel->position());
    // Both points are taken in the scroll area's space. The button moves along with the list, so
    // the depth d is the same before and after the hint: a d of 90 would leave the list at 30.
    const engine::Vector3 first = g.leftUpgradePanel_ScrollRect->InverseTransformPoint(paintRow.position());
    EXPECT_NEAR(g.leftUpgradePanel_verticalPanel->anchoredPosition().y, (top.y - first.y) / 3, 0.5f);
    // Rules out a depth of 0, for which the check above would pass without the list having moved.
    EXPECT_GT(g.leftUpgradePanel_verticalPanel->anchoredPosition().y, 0);
}

TEST_F(GarageTest, TheLeftListFitsAnOrdinaryCarsButtonsAndHintsThatItScrolls) { CheckLeftList(*this, 0, 976, true); }

TEST_F(GarageTest, TheLeftListOfASpecialCarClosesUpOverItsHiddenButtons) { CheckLeftList(*this, 13, 757, false); }
