// The garage's challenge map: what it shows for the stored progress, pin taps, and the walk
// from the garage through the mode panel and the map into a challenge race.
#include <string>

#include "engine/device/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/garage/garage_fixture.h"
#include "game/modes/challenge_mode.h"
#include "game/modes/challenge_mode_pins.h"
#include "game/modes/game_mode.h"
#include "game/support/swipe.h"
#include "game/support/tap.h"

using namespace game;

namespace {

const engine::Color kCurrent{1, 0.6616161f, 0, 1};
const engine::Color kCompleted{0.1411765f, 0.7372549f, 0.09019608f, 1};
const engine::Color kLocked{0.9803922f, 0.08627451f, 0, 1};

// `completed` challenges Completed, the next Current, the rest Locked; "|"-joined as stored.
std::string Progress(int completed) {
    std::string out;
    // The same code as the career map's, but for a hundred entries: 0 completed, 1 current, 2
    // locked. A count of 100 leaves no current challenge.
    for (int i = 0; i < 100; ++i) out += (i ? "|" : "") + std::to_string(i < completed ? 0 : i == completed ? 1 : 2);
    return out;
}

class ChallengeMap : public GarageTest {
protected:
    void Open(int completed = 0, int cash = 0) {
        // Marks the challenge tip as already seen, so that WalkToMap can go straight to the cards.
        // Like the other keys, it has to be stored before the garage is entered and reads them.
        h.store.SetInt("OnboardingForChallengeMode", 1);
        h.store.SetInt("ULSGM", Challenge);
        // A count of 0 leaves the progress key alone. A test may therefore seed the key itself and
        // then call Open() without losing it.
        if (completed > 0) h.store.SetString("CMULI", Progress(completed));
        Enter(cash);
        ASSERT_TRUE(G().challengeMode);
    }
    ChallengeMode& M() { return *G().challengeMode; }
    engine::Button& Pin(int id) { return *M().careerModePinArray[size_t(id)]; }
    void Tap(int id) {
        // Checks that the array position and the id carried by the pin agree before swiping, so a
        // wrong order fails here and not in a later check on the labels.
        ASSERT_EQ(ChallengeMode::PinId(Pin(id)), id);
        SwipeIntoView(h, *engine::SceneObject::Find("Canvas/ChallengeMode/CareerModeMap"), Pin(id).gameObject());
        TapControl(h, Pin(id).gameObject());
    }
    static std::string KeyOf(const engine::Ref<DynamicLocalizationKey>& k) { return k->stringRef.key(); }
    static void ExpectColour(engine::Color actual, engine::Color expected, const std::string& what) {
        EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
        EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
        EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    }
    // The three badges overlap on one pin and are told apart by alpha, so callers pass 1 for the
    // badge that should show and 0 for the other two.
    void ExpectPinLook(int id, engine::Color body, float current, float completed, float locked) {
        PinParts parts(Pin(id));
        const std::string at = "pin " + std::to_string(id);
        ExpectColour(parts.Image(ChallengeMode::kBody)->color, body, at);
        EXPECT_NEAR(parts.Image(ChallengeMode::kCurrentBadge)->color.a, current, 1e-3f) << at;
        EXPECT_NEAR(parts.Image(ChallengeMode::kCompletedBadge)->color.a, completed, 1e-3f) << at;
        EXPECT_NEAR(parts.Image(ChallengeMode::kLockedBadge)->color.a, locked, 1e-3f) << at;
    }
    // The location and time icons are shown and hidden by sliding: 0 is the visible position and
    // -110 the hidden one.
    float IconY(int icon) { return M().bandIcons[size_t(icon)]->anchoredPosition().y; }
    // Steps from the car view through the mode panel and the challenge card onto the map.
    void WalkToMap() {
        TapControl(h, G().nextButton->gameObject());
        ASSERT_TRUE(G().gameMode);
        h.Seconds(0.5f);
        TapControl(h, G().gameMode->cards[Challenge].button->gameObject());
        // The first Next opens the mode panel, picking the card only marks the step, and the
        // second Next opens the map. Checking the counter at each stage shows which step failed if
        // the walk goes wrong.
        EXPECT_EQ(G().nextClickCount, GarageStep::ChallengeSelected);
        TapControl(h, G().nextButton->gameObject());
        EXPECT_EQ(G().nextClickCount, GarageStep::ChallengeMap);
        EXPECT_EQ(G().backClickCount, int(GarageBackStep::ChallengeMap));
        // The map needs time to slide in before its pins have their final screen positions.
        h.Seconds(1.5f);
    }
};

}  // namespace

TEST_F(ChallengeMap, FirstLaunchShowsChallengeZeroAsCurrentWithItsFirstWinReward) {
    Open();
    EXPECT_EQ(M().careerModePinArray.size(), 100u);
    // The map's canvas is still off at this point, yet the selection, labels and icons below are
    // already set. They are prepared on entering the garage, not on opening the map.
    EXPECT_FALSE(G().challengeModeMap_GO->enabled());
    EXPECT_EQ(M().selectedCareerModePinIndex, 0);
    EXPECT_EQ(GM().challengeId, 0);
    EXPECT_EQ(GM().typeOfChallenge, ChallengeTypes::ReachFinishLine);
    // The fallback of -1 separates a stored 0 from a missing key, so this check proves that the
    // launch wrote the id.
    EXPECT_EQ(engine::Prefs::Get().GetInt("LUCID", -1), 0);
    // The selected pin cannot be pressed again, while the locked one next to it can, so that the
    // player may look at what it offers.
    EXPECT_FALSE(Pin(0).IsInteractable());
    EXPECT_TRUE(Pin(1).IsInteractable());
    ExpectPinLook(0, kCurrent, 1, 0, 0);
    ExpectPinLook(1, kLocked, 0, 0, 1);
    EXPECT_EQ(KeyOf(M().missionTitle_Key), "reach_finish_line_intime");
    EXPECT_EQ(KeyOf(M().missionLine_Key), "reach_fl_intime_cashreward_cc");
    // An unfinished challenge pays 2000 times its number: index 0 gives 2000, index 5 gives 12000
    // and index 9 gives 20000.
    EXPECT_EQ(M().missionLine_Key->intValues, 2000);
    EXPECT_EQ(KeyOf(M().bestScore_Key), "highscore_yettoplay_cc");
    EXPECT_EQ(KeyOf(M().challengeNumber_Key), "challenge_no");
    EXPECT_EQ(M().challengeNumber_Key->intValues, 1);
    EXPECT_EQ(KeyOf(M().status_Key), "unlocked");
    // Green, by day, one-way.
    EXPECT_FLOAT_EQ(IconY(ChallengeMode::GreenIcon), 0);
    EXPECT_FLOAT_EQ(IconY(ChallengeMode::DayIcon), 0);
    for (int hidden : {ChallengeMode::CityIcon, ChallengeMode::MountainDayIcon, ChallengeMode::MountainNightIcon,
                       ChallengeMode::SnowIcon, ChallengeMode::NightIcon})
        EXPECT_FLOAT_EQ(IconY(hidden), -110) << hidden;
    EXPECT_FLOAT_EQ(M().oneWayIcon->anchoredPosition().y, 0);
    // The traffic icons use their own hidden position of -150, and exactly one of the pair should
    // stand at 0.
    EXPECT_FLOAT_EQ(M().twoWayIcon->anchoredPosition().y, -150);
    EXPECT_TRUE(M().tipsBox->gameObject().activeSelf());
    EXPECT_FALSE(M().finishFlag->activeSelf());
}

TEST_F(ChallengeMap, StoredProgressSelectsTheCurrentChallengeAndRemembersTheLastCompleted) {
    Open(3);
    EXPECT_EQ(M().selectedCareerModePinIndex, 3);
    EXPECT_EQ(GM().challengeId, 3);
    EXPECT_EQ(GM().challengeModeLastUnlockedLevel, 3);
    // Three completed entries occupy indices 0 to 2, so the last completed one is 2 and the
    // current one 3. Both ids must also reach the preferences, again read with -1 to expose a
    // missing key.
    EXPECT_EQ(GM().lastCompletedLevelInChallengeMode, 2);
    EXPECT_EQ(engine::Prefs::Get().GetInt("LCCIC", -1), 2);
    EXPECT_EQ(engine::Prefs::Get().GetInt("LUCID", -1), 3);
    for (int id : {0, 1, 2}) ExpectPinLook(id, kCompleted, 0, 1, 0);
    ExpectPinLook(3, kCurrent, 1, 0, 0);
    ExpectPinLook(4, kLocked, 0, 0, 1);
    // The car sits on the current pin's hold point.
    const engine::Vector3 car = M().carIcon->position(), hold = M().carHoldPoints[3]->position();
    EXPECT_NEAR(car.x, hold.x, 1e-2f);
    EXPECT_NEAR(car.y, hold.y, 1e-2f);
}

TEST_F(ChallengeMap, WithEveryChallengeCompletedTheMapShowsTheLastWithItsFlag) {
    h.store.SetString("CMULI", Progress(100));
    Open();
    // No entry is current here, so the selection stays on the last index, 99, instead of moving on
    // to 100, which has no pin.
    EXPECT_EQ(M().selectedCareerModePinIndex, 99);
    EXPECT_EQ(GM().challengeId, 99);
    EXPECT_EQ(GM().typeOfChallenge, ChallengeTypes::CleanDrive);
    // Equal to the selected id in this state only; in ordinary progress it is one lower.
    EXPECT_EQ(GM().lastCompletedLevelInChallengeMode, 99);
    EXPECT_TRUE(M().finishFlag->activeSelf());
    EXPECT_FLOAT_EQ(M().carIcon->localScale().x, 1.5f);
    EXPECT_FALSE(M().challengeCarIconSnapOnce);
    EXPECT_EQ(M().missionLine_Key->intValues, 500);
    EXPECT_EQ(KeyOf(M().status_Key), "");
    EXPECT_FLOAT_EQ(IconY(ChallengeMode::SnowIcon), 0);
}

TEST_F(ChallengeMap, TapsOnCompletedAndLockedPinsShowTheirRewardsAndGateNext) {
    // Best scores are joined by "|" in order of id, so the third entry gives challenge 2 its 4321.
    // The list may be shorter than the number of pins.
    h.store.SetString("CMHS", "0|0|4321");
    Open(5);
    WalkToMap();
    Tap(2);  // Completed
    EXPECT_EQ(M().selectedCareerModePinIndex, 2);
    EXPECT_EQ(M().previousSelectedPinIndex, 5);
    EXPECT_EQ(GM().challengeId, 2);
    EXPECT_EQ(GM().typeOfChallenge, ChallengeTypes::OverTake);
    // Selecting a pin disables it and enables the one that was selected before, so the earlier pin
    // can be tapped again.
    EXPECT_FALSE(Pin(2).IsInteractable());
    EXPECT_TRUE(Pin(5).IsInteractable());
    // A completed challenge shows a flat 500, not the 6000 that an unfinished one with this index
    // would pay.
    EXPECT_EQ(M().missionLine_Key->intValues, 500);
    EXPECT_EQ(KeyOf(M().bestScore_Key), "highscorelowercase_green_cc");
    EXPECT_EQ(M().bestScore_Key->intValues, 4321);
    EXPECT_EQ(KeyOf(M().status_Key), "completed");
    EXPECT_EQ(KeyOf(M().missionTitle_Key), "overtake_vehicles");
    EXPECT_TRUE(G().nextButton->IsInteractable());
    // The pin just left changes its look gradually, so its colour and badges are compared only
    // after the change has settled.
    h.Seconds(0.6f);
    ExpectPinLook(5, kCurrent, 1, 0, 0);

    Tap(9);  // Locked
    EXPECT_EQ(M().selectedCareerModePinIndex, 9);
    // Unlike a completed or current pin, a locked one stays enabled while selected, and it is Next
    // that is switched off.
    EXPECT_TRUE(Pin(9).IsInteractable());
    EXPECT_TRUE(Pin(2).IsInteractable());
    EXPECT_EQ(KeyOf(M().bestScore_Key), "locked_cc");
    EXPECT_EQ(KeyOf(M().status_Key), "locked");
    EXPECT_EQ(M().missionLine_Key->intValues, 20000);
    EXPECT_FALSE(G().nextButton->IsInteractable());
    h.Seconds(0.6f);
    ExpectPinLook(9, kLocked, 0, 0, 1);
    ExpectPinLook(2, kCompleted, 0, 1, 0);
    Tap(9);  // still tappable: it shakes again
    EXPECT_EQ(M().selectedCareerModePinIndex, 9);

    // Returning to the current pin must undo what the locked one changed: Next comes back on, and
    // the pin itself is disabled again as the selected one.
    Tap(5);  // back to the Current one
    EXPECT_EQ(KeyOf(M().status_Key), "unlocked");
    EXPECT_EQ(M().missionLine_Key->intValues, 12000);
    EXPECT_TRUE(G().nextButton->IsInteractable());
    EXPECT_FALSE(Pin(5).IsInteractable());
}

TEST_F(ChallengeMap, TipsBoxSitsAbovePinsBelow94AndRightOfTheRest) {
    // Ninety-nine completed challenges leave only the last one current, so the pins tapped here
    // all have the same status and only their position decides the layout.
    Open(99);
    WalkToMap();
    struct Case {
        int id;
        bool right;
    };
    // Ids 93 and 94 stand on either side of the limit. The final 10 follows a pin with the box on
    // the right, so the box and its arrow also have to switch back.
    for (const Case& c : {Case{93, false}, Case{94, true}, Case{98, true}, Case{10, false}}) {
        SCOPED_TRACE(c.id);
        Tap(c.id);
        const engine::Vector3 box = M().tipsBox->position(), pin = Pin(c.id).transform().position();
        const float w = M().thisScreenResolutionWidth, hgt = M().thisScreenResolutionHeight;
        // The offset is a quarter of the screen along one axis and zero along the other. On a 1280
        // by 720 screen that is 320 to the right or 180 above the pin.
        EXPECT_NEAR(box.x - pin.x, c.right ? 0.25f * w : 0, 1e-2f);
        EXPECT_NEAR(box.y - pin.y, c.right ? 0 : 0.25f * hgt, 1e-2f);
        EXPECT_EQ(M().tipsLeftArrow->activeSelf(), c.right);
        EXPECT_EQ(M().tipsDownArrow->activeSelf(), !c.right);
    }
}

TEST_F(ChallengeMap, TwoWayIconForOppositeLaneAndTheTwoTwoWayDistanceChallenges) {
    Open(99);
    WalkToMap();
    struct Case {
        int id;
        bool twoWay;
    };
    // Ids 46 and 61 are two-way while their neighbours 45 and 60 are not, so these have to be
    // picked out singly and not by a range of ids.
    for (const Case& c : {Case{8, true}, Case{46, true}, Case{61, true}, Case{88, true}, Case{1, false}, Case{45, false},
                          Case{60, false}}) {
        SCOPED_TRACE(c.id);
        Tap(c.id);
        // The icons slide between 0 and -150, so they are read after the movement ends. The icon
        // and its label have to move together.
        h.Seconds(0.4f);
        EXPECT_FLOAT_EQ(M().twoWayIcon->anchoredPosition().y, c.twoWay ? 0 : -150);
        EXPECT_FLOAT_EQ(M().twoWayLabel->anchoredPosition().y, c.twoWay ? 0 : -150);
        EXPECT_FLOAT_EQ(M().oneWayIcon->anchoredPosition().y, c.twoWay ? -150 : 0);
    }
    // This band needs two icons at once, the location and the time of day. The day and green icons
    // must have gone down, because the same places are used for every band.
    Tap(65);  // the night band
    h.Seconds(0.6f);
    EXPECT_FLOAT_EQ(IconY(ChallengeMode::MountainNightIcon), 0);
    EXPECT_FLOAT_EQ(IconY(ChallengeMode::NightIcon), 0);
    EXPECT_FLOAT_EQ(IconY(ChallengeMode::DayIcon), -110);
    EXPECT_FLOAT_EQ(IconY(ChallengeMode::GreenIcon), -110);
}

TEST_F(ChallengeMap, ACurrentHighSpeedChallengeWithABestScoreShowsItInColour) {
    // The sixth entry belongs to index 5, which is also the current challenge when five are
    // completed.
    h.store.SetString("CMHS", "0|0|0|0|0|1234");
    Open(5);
    ASSERT_EQ(GM().typeOfChallenge, ChallengeTypes::HighSpeed);
    // The finished text is compared, not the key, because this case puts a colour tag and the
    // score straight into the label.
    EXPECT_EQ(M().bestScore_Key->CharacSelectionName->text, "<color=#FFA802>HighScore :1234</color>");
}

TEST_F(ChallengeMap, GarageModeCardMapPinAndNextStartTheChallengeRace) {
    Open(25);
    WalkToMap();
    EXPECT_TRUE(G().challengeModeMap_GO->enabled());
    EXPECT_TRUE(M().gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(M().challengeModePanel->anchoredPosition().x, 0);
    Tap(21);  // City, DriveDistance, Completed
    TapControl(h, G().nextButton->gameObject());
    // The scene marker changes with the tap, while the loading takes longer. The active scene is
    // therefore awaited separately at the end.
    EXPECT_EQ(GM().currentScene, SceneName::GameScene);
    EXPECT_EQ(GM().challengeId, 21);
    EXPECT_EQ(GM().userLastSelectedGameMode, Challenge);
    // The location comes from the chosen pin and not from an earlier free ride, and it decides
    // which highway is loaded below.
    EXPECT_EQ(GM().userLastSelectedLocation, City);
    EXPECT_EQ(GM().typeOfChallenge, ChallengeTypes::DriveDistance);
    EXPECT_TRUE(h.RunUntil([] { return engine::SceneManager::ActiveSceneName() == std::string("City_Highway"); }));
}

TEST_F(ChallengeMap, NextOnALockedPinShowsTheLockPopUpForAMomentAndStays) {
    Open(3);
    WalkToMap();
    // With three completed, index 3 is current and 7 lies beyond it, so it is locked and its
    // selection disables Next.
    Tap(7);
    G().nextButton->SetInteractable(true);  // the garage refuses it even when Next is pressed
    TapControl(h, G().nextButton->gameObject());
    h.Seconds(0.3f);
    // The popup is on screen at x = 0 soon after the press and must leave by itself, back to
    // -2000, within the two seconds that follow. No tap closes it.
    EXPECT_FLOAT_EQ(G().challengeModeLockPopup->anchoredPosition().x, 0);
    EXPECT_NEAR(G().BG_ChallengeModePopup_Image->color.a, 0.5f, 1e-3f);
    h.Seconds(2.0f);
    EXPECT_FLOAT_EQ(G().challengeModeLockPopup->anchoredPosition().x, -2000);
    EXPECT_NEAR(G().BG_ChallengeModePopup_Image->color.a, 0, 1e-3f);
    // A refused start must leave the step counter on the map; if it moved on, Back and Next would
    // act for a screen that was never opened.
    EXPECT_EQ(G().nextClickCount, GarageStep::ChallengeMap);
    EXPECT_EQ(GM().currentScene, SceneName::Garage);
}

TEST_F(ChallengeMap, BackFromTheMapReturnsToTheCarViewWithNextReopeningIt) {
    Open();
    WalkToMap();
    TapControl(h, M().garageButton->gameObject());
    h.Seconds(0.3f);
    EXPECT_FLOAT_EQ(M().challengeModePanel->anchoredPosition().x, -3000);
    EXPECT_FALSE(G().challengeModeMap_GO->enabled());
    // Leaving the map steps the counter back to the selected card, not to the start. That is why
    // the single Next below reopens the map without passing through the mode panel.
    EXPECT_EQ(G().nextClickCount, GarageStep::ChallengeSelected);
    // The controls of the car view must work again after the map closes, or the player could
    // neither change cars nor go on.
    EXPECT_TRUE(G().leftArrow_Button->interactable());
    EXPECT_TRUE(G().rightArrow_Button->interactable());
    EXPECT_TRUE(G().nextButton->IsInteractable());
    TapControl(h, G().nextButton->gameObject());
    EXPECT_TRUE(G().challengeModeMap_GO->enabled());
    EXPECT_EQ(G().nextClickCount, GarageStep::ChallengeMap);
}

// The map's garage button pressed on screen: back in the car view the arrows step the cars.
TEST_F(ChallengeMap, AfterTheMapsGarageButtonTheArrowsStepTheCars) {
    Open();
    WalkToMap();
    ASSERT_TRUE(h.Tap("BackToGarage_Button"));
    h.Seconds(1.5f);
    // The back counter has to return to the car view as well. The arrow press then proves the view
    // really responds, moving the selection from car 0 to car 1.
    EXPECT_EQ(G().backClickCount, int(GarageBackStep::CarView));
    ASSERT_TRUE(h.Tap("Canvas/Garage/RightArrow_Button"));
    h.Seconds(2);
    EXPECT_EQ(G().selectedCarIndex, 1);
}

namespace {

// An object's rectangle on screen, from its corners.
struct ScreenRect {
    // Edges in screen coordinates with y growing upwards, so a pin that clears the bar has a
    // bottom greater than the bar's top.
    float left, bottom, right, top;
};
ScreenRect OnScreen(const engine::SceneObject& o) {
    engine::Vector3 c[4];
    engine::GetRectTransform(o)->GetWorldCorners(c);
    // Two opposite corners are enough for an upright rectangle: corner 0 supplies left and bottom,
    // corner 2 right and top. A rotated object would need all four.
    const engine::Vector2 a = engine::WorldToScreenPoint(c[0]), b = engine::WorldToScreenPoint(c[2]);
    return {a.x, a.y, b.x, b.y};
}

}  // namespace

// In a 1280x720 window the map opened by a new player shows its location's name whole, inside
// the safe margin, and pins 7 and 8 above the bottom bar.
TEST_F(ChallengeMap, TheLocationNameAndTheLowPinsStayClearOfTheEdgesAndTheBottomBar) {
    Open();
    WalkToMap();
    const engine::Vector2 screen{float(engine::Screen::Get().width()), float(engine::Screen::Get().height())};
    engine::SceneObject* bar = engine::SceneObject::Find("BottomPanelBG");
    ASSERT_TRUE(bar);
    const float barTop = OnScreen(*bar).top;
    // The ids count from 0, so these are the pins the player sees as 7 and 8, as the messages
    // print them.
    for (int id : {6, 7}) {
        const ScreenRect pin = OnScreen(Pin(id).gameObject());
        EXPECT_GT(pin.bottom, barTop) << "pin " << id + 1;
    }
    engine::SceneObject* title = engine::SceneObject::Find("Green_Band/Title");
    ASSERT_TRUE(title);
    const ScreenRect name = OnScreen(*title);
    // Scales with the height of the window: at 720 it is 48 * 720 / 1080 = 32 pixels.
    const float margin = 48 * screen.y / 1080;  // the look's safe margin, in reference units
    EXPECT_GE(name.left, margin);
    EXPECT_LE(name.right, screen.x - margin);
    // The lower limit is the bar's top edge and not the margin, because the bar covers the bottom
    // of the screen. The other three sides are held to the margin.
    EXPECT_GE(name.bottom, barTop);
    EXPECT_LE(name.top, screen.y - margin);
}
