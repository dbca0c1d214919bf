// The mission text key of a challenge and the values that fill it, per place and unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "game/core/challenge_mission_text.h"
#include "game/core/game_manager.h"

using namespace engine;
using namespace game;
using P = MissionPlace;

TEST(ChallengeMissionText, KeysAndValuesByTypePlaceAndUnit) {
    // The value fields default to zero and empty text, and all of them are compared, so a row that
    // leaves some out also asserts that the text does not fill them.
    struct Case {
        int id;
        bool miles;
        P place;
        std::string key;
        int i = 0, i1 = 0;
        std::string s = "", s1 = "";
        float f = 0, f1 = 0, f2 = 0;
    };
    // MapMission carries the first-win reward, 2000 * (id + 1), so challenge 13 shows 28000. Most
    // Bottom and Result rows instead carry the number counted from one. The slots follow the key,
    // not a fixed meaning: for challenge 12 the combo of 6 comes first and the reward second. With
    // miles, converted speeds are text with two decimals, 120 km/h becoming "74.56", and the
    // seconds then move up to the first float slot.
    const std::vector<Case> cases = {
        {0, false, P::MapTitle, "reach_finish_line_intime"},
        {0, false, P::TapTitle, "reach_finish_line"},
        {0, true, P::MapMission, "reach_fl_intime_cashreward_cc", 2000},
        {0, false, P::Bottom, "challenge_reach_fl_intime", 1},
        {0, false, P::Line, ""},
        {0, false, P::PopUp, "reach_finish_line_intime_cc"},
        {0, false, P::Result, "challenge_reach_finish_line_intime", 1},
        {1, false, P::MapMission, "drive_km_inseconds_cc", 4000, 0, "2", "100"},
        {1, true, P::MapMission, "drive_mi_inseconds_cc", 4000, 0, "1.24", "100"},
        {4, false, P::Bottom, "challenge_drive_km", 5, 0, "3", "115"},
        {4, true, P::Bottom, "challenge_drive_mi", 5, 0, "2", "115.00"},
        {4, false, P::PopUp, "drive_km_in", 0, 0, "", "", 3, 115},
        {4, true, P::PopUp, "drive_mi_in", 0, 0, "1.86", "115"},
        {4, false, P::Result, "challenge_drive_km", 5, 0, "3.00", "115.00"},
        {2, false, P::MapMission, "overtake_vehiclesin_cc", 6000, 0, "10", "75"},
        {2, false, P::PopUp, "overtake_vehiclein", 10, 0, "", "", 75},
        {2, false, P::Result, "challenge_overtake_vehiclesin", 3, 10, "75.00"},
        {13, false, P::MapMission, "maintain_above_in_kph_cc", 28000, 0, "", "", 120, 30},
        {13, true, P::MapMission, "maintain_above_in_mph_cc", 28000, 0, "74.56", "", 30},
        {13, false, P::Bottom, "challenge_maintain_above_kph", 14, 0, "120"},
        {13, true, P::Result, "challenge_maintain_highspeed_mph", 14, 0, "74.56", "90.00"},
        {6, false, P::MapTitle, "clean_drive_challenge"},
        {6, false, P::PopUp, "hi_tovanix_cc"},
        {6, true, P::Result, "challenge_drive_mi_wdout_c_d", 7, 0, "1.24", "", 90},
        {8, false, P::Bottom, "maintain_above_kph_in_opplane", 0, 0, "", "", 100, 10},
        {8, true, P::PopUp, "maintain_above_mph_in_opplane", 0, 0, "62.14", "", 10},
        {8, false, P::Result, "challenge_maintain_above_kph_in_opplane", 9, 0, "", "", 100, 10},
        {12, false, P::MapMission, "get_max_overtakecombo", 6, 26000, "", "", 60},
        {12, false, P::Result, "challenge_get_max_overtakecombo_in", 13, 6, "", "", 60},
        {25, false, P::MapMission, "maitain_above_kph_n_below_kph", 52000, 0, "", "", 150, 170, 40},
        {25, true, P::MapMission, "maitain_above_mph_n_below_mph", 52000, 0, "93.21", "105.63", 40},
        {25, false, P::Bottom, "challenge_maintain_above_n_below_kph", 26, 0, "150", "170"},
        {25, false, P::PopUp, "maintain_above_n_below_kphfor", 0, 0, "", "", 150, 170, 120},
        {26, false, P::MapMission, "cross_fl_kph", 54000, 0, "", "", 170},
        {26, false, P::PopUp, "cross_fl_above_kph", 0, 0, "170.00"},
        {26, true, P::PopUp, "cross_fl_above_mph", 0, 0, "105.63"},
        {26, false, P::Result, "challenge_cross_fl_above_kph", 27, 0, "170.00"},
        {26, false, P::Line, ""},
    };
    // One runtime and one game manager serve the whole table, so each case must set all the state
    // its text depends on.
    EngineRuntime rt;
    GameManager& gm = SceneObject::Create("GameManager").AddComponent<GameManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE("challenge " + std::to_string(c.id) + (c.miles ? " mph " : " km ") + std::to_string(int(c.place)));
        gm.challengeId = c.id;
        // Loads the row for the id set just before. Without this call the text would be built from
        // the previous case's type and targets.
        gm.SetChallengeModeParameters();
        gm.speedInMiles = c.miles;
        // The unit is read when the text is built, not when the row is loaded, so the loaded
        // targets stay in kilometres.
        const MissionText t = ChallengeMissionText(gm, c.place);
        EXPECT_EQ(t.key, c.key);
        EXPECT_EQ(t.intValues, c.i);
        EXPECT_EQ(t.intValues1, c.i1);
        EXPECT_EQ(t.stringValues, c.s);
        EXPECT_EQ(t.stringValues1, c.s1);
        EXPECT_FLOAT_EQ(t.floatValues, c.f);
        EXPECT_FLOAT_EQ(t.floatValues1, c.f1);
        EXPECT_FLOAT_EQ(t.floatValues2, c.f2);
    }
}

TEST(ChallengeMissionText, RaceLinesCountWhatIsLeftAndRewardsFollowTheStatus) {
    EngineRuntime rt;
    GameManager& gm = SceneObject::Create("GameManager").AddComponent<GameManager>();
    gm.challengeId = 2;  // 10 overtakes
    gm.SetChallengeModeParameters();
    // The race line counts down: 10 wanted less 3 made leaves 7.
    gm.totalOvertakes = 3;
    EXPECT_EQ(ChallengeMissionText(gm, P::Line).key, "remaining_overtakes_cc");
    EXPECT_EQ(ChallengeMissionText(gm, P::Line).intValues, 7);
    gm.careerStatusLocked[2] = 0;  // Completed: the replay reward
    EXPECT_EQ(ChallengeMissionText(gm, P::MapMission).intValues, 500);

    gm.challengeId = 12;  // combo of 6
    gm.SetChallengeModeParameters();
    // The first count does not reduce what is left: with a target of 6, a counter of 1 still shows
    // 6, and a counter of 4 shows 6 - (4 - 1) = 3.
    gm.overtakeCombos = 1;
    EXPECT_EQ(ChallengeMissionText(gm, P::Line).key, "remaining_overtakes_combos_cc");
    EXPECT_EQ(ChallengeMissionText(gm, P::Line).intValues, 6);
    gm.overtakeCombos = 4;
    EXPECT_EQ(ChallengeMissionText(gm, P::Line).intValues, 3);

    gm.challengeId = 25;  // MinMaxSpeed: the pop-up shows the time left as it is now
    gm.SetChallengeModeParameters();
    // Replaces the 120 seconds that the row put into the timer, so 42.5 in the text shows that the
    // pop-up reads the running timer and not the allotted time.
    gm.challengeModeTimer = 42.5f;
    EXPECT_FLOAT_EQ(ChallengeMissionText(gm, P::PopUp).floatValues2, 42.5f);

    // Set after the row is loaded, since loading would overwrite the type. A type without a
    // mission gives an empty key even though the id still names a real challenge.
    gm.typeOfChallenge = ChallengeTypes::Empty;
    EXPECT_EQ(ChallengeMissionText(gm, P::MapTitle).key, "");
}
