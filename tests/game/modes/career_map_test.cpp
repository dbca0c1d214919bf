// The garage's career map: what it opens on for the stored progress, pin taps, and the walk
// from the mode panel through the map into a career race.
#include <algorithm>
#include <string>

#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/settings.h"
#include "game/support/ui_tap.h"
#include "game/garage/garage_fixture.h"
#include "game/modes/career_race_mode_ui.h"
#include "game/modes/game_mode.h"
#include "game/support/swipe.h"
#include "game/support/tap.h"
#include "game/menus/settings.h"
#include "game/support/ui_tap.h"
#include "engine/ui/button.h"

using namespace game;

namespace {

constexpr const char* kChallengeTipGotIt =
    "GarageOnboarding_Canvas/OnboardingInstructionForChallengeMode/ChallengeModeTip_Box/"
    "OnboardingInstructionForChallengeMode_GotitButton";
// The colours mark a level's status on pins and rings: green for completed, amber for current and
// grey for locked.
const engine::Color kGreen{0.1607f, 0.8196f, 0, 1};
const engine::Color kAmber{0.9843f, 0.7137f, 0.0862f, 1};
const engine::Color kGrey{0.8784f, 0.8784f, 0.8784f, 1};

// `completed` levels Completed, the next Current, the rest Locked; "|"-joined as stored.
std::string Progress(int completed) {
    std::string out;
    // With 50 passed in, no entry equals the current index, so the string is fifty zeros and holds
    // no current level at all.
    for (int i = 0; i < 50; ++i) out += (i ? "|" : "") + std::to_string(i < completed ? 0 : i == completed ? 1 : 2);
    return out;
}

class CareerMap : public GarageTest {
protected:
    void Open(int completed = 0) {
        // Zero leaves the key unwritten, which makes the default a player who has never stored any
        // progress, not one with an explicit list.
        if (completed > 0) h.store.SetString("CareerRaceModeNumberOfLevelCompleted", Progress(completed));
        Enter(0);
        map = engine::SceneObject::Find("FX_Canvas/CareerMode_UI_Script")->GetComponent<CareerRaceModeUi>();
        ASSERT_TRUE(map);
        // The mode panel (its first visit's challenge tip dismissed as the player does), the
        // career card, and Next onto the map.
        TapControl(h, G().nextButton->gameObject());
        h.Seconds(0.5f);
        if (Shown(kChallengeTipGotIt)) {
            TapPath(h, kChallengeTipGotIt);
            h.Seconds(0.3f);
        }
        // The career card lies beyond the screen's edge until the card before it is picked.
        TapControl(h, G().gameMode->cards[FreeRide].button->gameObject());
        h.Seconds(1);
        TapControl(h, G().gameMode->cards[CareerRace].button->gameObject());
        TapControl(h, G().nextButton->gameObject());
        h.Seconds(1);
    }
    void Tap(int level) {
        engine::Button& pin = *map->careerRacePin_Button[size_t(level)];
        // Ties the place in the array to the level the pin itself carries. If the two orders
        // differed, the tap would land on another level and the later checks would mislead.
        ASSERT_EQ(CareerRaceModeUi::PinLevel(pin), level);
        // The map scrolls, so the pin is first brought into the visible area; a tap on a position
        // outside it would not reach the pin.
        SwipeIntoView(h, map->careerRaceRect->gameObject(), pin.gameObject());
        TapControl(h, pin.gameObject());
        h.Seconds(0.5f);
    }
    static std::string KeyOf(const engine::Ref<DynamicLocalizationKey>& k) { return k->stringRef.key(); }
    // Alpha is left out of the comparison, so a partly faded image still passes if its red, green
    // and blue match.
    static void ExpectColour(engine::Color actual, engine::Color expected, const std::string& what) {
        EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
        EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
        EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
    }
    // Counts active slots without looking at which ones they are, so the tests state how many
    // rivals appear, not their places.
    int ShownRivals() {
        int n = 0;
        for (auto& slot : map->avatar_GO) n += slot->activeSelf() ? 1 : 0;
        return n;
    }
    int Stars() {
        int n = 0;
        for (auto& star : map->starRating_GO) n += star->activeSelf() ? 1 : 0;
        return n;
    }
    engine::Ref<CareerRaceModeUi> map;
};

}  // namespace

TEST_F(CareerMap, FreshPlayerOpensOnLevelOneAgainstMambaInCity) {
    Open();
    EXPECT_TRUE(G().gameMode->careerRaceMode_Transform->gameObject().activeSelf());
    EXPECT_EQ(GM().careerRaceModeLevelNumber, 0);
    // The level is kept from 0 and shown from 1, so index 0 reads as level 1 on the panel.
    EXPECT_EQ(map->raceLevel_TextKey->intValues, 1);
    EXPECT_EQ(map->careerModePrice_Text->text, "2000");
    // The tap's rule holds on open too: reward label and an enabled race button.
    EXPECT_EQ(KeyOf(map->Reward_TextKey), "reawrd");
    EXPECT_EQ(KeyOf(map->careerRaceButton_TextKey), "race");
    EXPECT_TRUE(map->careerRace_Button->IsInteractable());
    EXPECT_EQ(ShownRivals(), 1);
    EXPECT_EQ(map->avatarPlayerName_Text[0]->text, "MAMBA");
    EXPECT_EQ(GM().userLastSelectedLocation, City);
    EXPECT_FALSE(map->avatarGroup_02_GO->activeSelf());
    EXPECT_EQ(Stars(), 3);  // level 0 with car 0
    ExpectColour(map->badgeSlots[0]->color, map->yellowColorCode, "badge 0");
    ExpectColour(map->pin_Image[0]->color, kAmber, "pin 0");
    // The player takes the last place after the rivals, so a level with one rival yields two
    // names. The assertion guards the two index reads that follow.
    ASSERT_EQ(GM().playerNameOfCareerRaceMode.size(), 2u);
    EXPECT_EQ(GM().playerNameOfCareerRaceMode[0], "MAMBA");
    EXPECT_EQ(GM().playerNameOfCareerRaceMode[1], "YOU");
}

TEST_F(CareerMap, AfterTheFirstBossTheMapOpensOnLevelElevenInGreen) {
    // Ten completed levels make index 10 the current one, shown as level eleven. The first badge
    // is then finished and green, while the second and the connector leading to it are yellow.
    Open(10);
    EXPECT_EQ(GM().careerRaceModeLevelNumber, 10);
    EXPECT_EQ(GM().userLastSelectedLocation, Green);
    ExpectColour(map->badgeSlots[0]->color, map->greenColorCode, "badge 0");
    ExpectColour(map->badgeSlots[1]->color, map->yellowColorCode, "badge 1");
    ExpectColour(map->badgeConnectors[0]->color, map->yellowColorCode, "connector 0");
    ExpectColour(map->pin_Image[3]->color, kGreen, "pin 3");
}

TEST_F(CareerMap, TapsFollowTheStatusOfThePin) {
    Open(10);
    Tap(3);
    ExpectColour(map->ringHighlight_Image_01->color, kGreen, "ring on a completed level");
    EXPECT_EQ(KeyOf(map->Reward_TextKey), "replay_reward_gm");
    // A completed level pays a flat replay reward. Index 3 shows 2000, not the 8000 that the rule
    // for unfinished levels, 2000 times the level number, would give.
    EXPECT_EQ(map->careerModePrice_Text->text, "2000");
    EXPECT_TRUE(map->careerRace_Button->IsInteractable());
    EXPECT_EQ(map->avatarPlayerName_Text[0]->text, "LION HEART");

    Tap(30);
    ExpectColour(map->ringHighlight_Image_01->color, kGrey, "ring on a locked level");
    // A locked level still shows what it would pay: index 30 is level 31, so the price reads 62000
    // even though the race button is disabled.
    EXPECT_EQ(map->careerModePrice_Text->text, std::to_string(2000 * 31));
    EXPECT_EQ(KeyOf(map->careerRaceButton_TextKey), "locked_level");
    EXPECT_FALSE(map->careerRace_Button->IsInteractable());
    EXPECT_EQ(ShownRivals(), 4);
    EXPECT_TRUE(map->avatarGroup_02_GO->activeSelf());
    // Selecting a locked level changes the level number and location in the game manager all the
    // same. Only the disabled button keeps it from being raced.
    EXPECT_EQ(GM().careerRaceModeLevelNumber, 30);
    EXPECT_EQ(GM().userLastSelectedLocation, MountainNight);
    // The reward block is one object that is moved between two parents. With four rivals it sits
    // in the second slot, and the tap on level index 2 below must bring it back to the first.
    EXPECT_EQ(map->locationRewardParentSlot_RectTransform->parent(), map->locationRewardSlot_02.get());

    Tap(2);
    EXPECT_EQ(map->locationRewardParentSlot_RectTransform->parent(), map->locationRewardSlot_01.get());
    Tap(15);
    // The list must be rebuilt for each tap: four names here, where level index 0 had two. The
    // size is asserted first because the third name is read next.
    ASSERT_EQ(GM().playerNameOfCareerRaceMode.size(), 4u);
    EXPECT_EQ(GM().playerNameOfCareerRaceMode[2], "THE RHINO");
}

TEST_F(CareerMap, EveryLevelCompletedShowsFiveGreenBadges) {
    Open(50);
    for (int b = 0; b < 5; ++b) ExpectColour(map->badgeSlots[size_t(b)]->color, map->greenColorCode, "badge");
    // Without a current level the map still has to open on something, and the price shown is the
    // flat replay reward.
    EXPECT_EQ(map->careerModePrice_Text->text, "2000");
}

TEST_F(CareerMap, RaceButtonLoadsTheLevelsLocation) {
    Open();
    TapControl(h, map->careerRace_Button->gameObject());
    EXPECT_EQ(GM().userLastSelectedGameMode, CareerRace);
    // The tap only starts the load, so the test runs on until the scene is active, for at most 15
    // seconds. A fresh player's first level lies in the city.
    ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::ActiveSceneName() == "City_Highway"; }, 15));
}

// The header's settings button in the garage hands the map to the settings panel, whose
// language buttons refresh the rivals' names kept for the race in the new language.
TEST_F(CareerMap, ALanguageChosenInTheGarageRenamesTheRivalsForTheRace) {
    h.store.SetString("CareerRaceModeNumberOfLevelCompleted", Progress(3));  // level 3: Lion Heart
    Enter(0);
    h.Seconds(1);
    map = engine::SceneObject::Find("FX_Canvas/CareerMode_UI_Script")->GetComponent<CareerRaceModeUi>();
    // The names are already filled on entering the garage, without the map having been opened.
    // That is why a language change has to refresh them even from outside the map.
    ASSERT_EQ(GM().playerNameOfCareerRaceMode[0], "LION HEART");
    auto* header = engine::SceneObject::Find("HeaderpanelCanvas/Header_Panel")->GetComponent<HeaderPanelUI>();
    TapOn(h, header->settingsButton->gameObject());
    h.Seconds(1);
    // The panel renames the rivals through this reference, so it must point to the garage's own
    // map before a language button is tapped.
    EXPECT_EQ(GM().careerRaceModeUi.get(), map.get());
    auto* panel = engine::SceneObject::Find("Settings_Canvas/SettingsPanel")->GetComponent<Settings>();
    TapOn(h, panel->language.second_Button->gameObject());
    h.Seconds(0.5f);
    EXPECT_EQ(GM().playerNameOfCareerRaceMode[0], "CŒUR DE LION");
    // Switching back checks that the names are looked up again in each language, not translated
    // once and then kept.
    TapOn(h, panel->language.first_Button->gameObject());
    h.Seconds(0.5f);
    EXPECT_EQ(GM().playerNameOfCareerRaceMode[0], "LION HEART");
}
