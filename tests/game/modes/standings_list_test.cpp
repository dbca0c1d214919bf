// The race's standings list and progress map in a career race, with rivals placed by hand.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/modes/career_race_mode_game_play.h"
#include "game/online/network_client.h"
#include "game/race_ui/game_play_ui.h"
#include "game/world/race_world.h"

using namespace game;

namespace {

// Levels count from 0 here while the screen counts from 1: level 0 is shown as "1" and level 49 as
// "50".
RaceWorld::Setup CareerLevel(int level) {
    return {.mode = CareerRace, .prepare = [level](GameManager& gm) { gm.careerRaceModeLevelNumber = level; }};
}

// Racers by their slot's place in the list, top first.
std::vector<int> ListOrder(const careerRaceModeGamePlay& list, int racers) {
    // Pairs each slot's sibling index with its racer and sorts by the index. If racer 0 sits at
    // index 1 and racer 1 at index 0, the sorted pairs are (0,1) and (1,0), which gives the order
    // {1, 0}.
    std::vector<std::pair<int, int>> places;
    for (int r = 0; r < racers; ++r) places.push_back({list.opponentsSlots[size_t(r)]->GetSiblingIndex(), r});
    std::sort(places.begin(), places.end());
    std::vector<int> order;
    for (auto& [place, racer] : places) order.push_back(racer);
    return order;
}

// Places a rival so that its front limit, not its origin, lands on z. With the origin at 10 and
// the front at 12 the offset is 2, so a target of 300 puts the origin at 298. The x and y stay as
// they were.
void PutFront(TrafficManager& t, int rival, float z) {
    const float offset = t.dynamicVehicleFrontLimit[size_t(rival)]->position().z - t.dynamicVehicle[size_t(rival)]->position().z;
    const engine::Vector3 p = t.dynamicVehicle[size_t(rival)]->position();
    t.dynamicVehicle[size_t(rival)]->SetPosition({p.x, p.y, z - offset});
}

}  // namespace

TEST(StandingsList, LevelZeroReordersAsThePlayerAndMambaPass) {
    RaceWorld w(CareerLevel(0));
    w.Drive(0.2f);
    careerRaceModeGamePlay& list = *careerRaceModeGamePlay::instance;
    EXPECT_TRUE(list.avatar_GO[0]->activeSelf());
    EXPECT_TRUE(list.avatar_GO[1]->activeSelf());
    EXPECT_FALSE(list.avatar_GO[2]->activeSelf());
    EXPECT_EQ(list.avatarPlayerName_Text[0]->text, "MAMBA");
    EXPECT_EQ(list.avatarPlayerName_Text[1]->text, "YOU");
    // The spacing depends on how many slots are filled: -220 for two racers here, 0 for the full
    // six at the last level.
    EXPECT_EQ(list.playerSlot_LayoutGroup->spacing, -220);
    EXPECT_EQ(list.userPosition_Text->text, "1/2");
    EXPECT_EQ(list.careerRaceLevel_Text->text, "1");

    TrafficManager& t = RaceWorld::Traffic();
    GameManager& gm = RaceWorld::GM();
    gm.gameStarted = true;
    // Starts with the rival ahead, 300 against 100, so that moving the player to 500 is a real
    // overtaking and not the order the list already had.
    PutFront(t, 0, 300);
    gm.userCarFrontLimitPosition.z = 100;
    t.PlayersPositionSorting();
    for (int s = 0; s <= 1; ++s) t.UpdateCareerRaceModeVehicles(s);
    w.harness.Frames(1);
    gm.userCarFrontLimitPosition.z = 500;
    for (int s = 0; s <= 1; ++s) t.UpdateCareerRaceModeVehicles(s);
    t.PlayersPositionSorting();
    w.harness.Frames(1);
    // Racer 0 is MAMBA and racer 1 the player. At 500 against 300 the player leads, so the list
    // reads {1, 0}; the rival's move to 700 turns it back.
    EXPECT_EQ(ListOrder(list, 2), (std::vector<int>{1, 0}));
    EXPECT_EQ(list.userPosition_Text->text, "1/2");

    PutFront(t, 0, 700);
    for (int s = 0; s <= 1; ++s) t.UpdateCareerRaceModeVehicles(s);
    t.PlayersPositionSorting();
    w.harness.Frames(1);
    EXPECT_EQ(ListOrder(list, 2), (std::vector<int>{0, 1}));
    EXPECT_EQ(list.userPosition_Text->text, "2/2");
}

TEST(StandingsList, LastLevelListsTheFiveBossesAboveThePlayer) {
    RaceWorld w(CareerLevel(49));
    w.Drive(0.2f);
    careerRaceModeGamePlay& list = *careerRaceModeGamePlay::instance;
    for (int slot = 0; slot < 6; ++slot) EXPECT_TRUE(list.avatar_GO[size_t(slot)]->activeSelf());
    EXPECT_EQ(list.avatarPlayerName_Text[4]->text, "THE LEGEND");
    EXPECT_EQ(list.playerSlot_LayoutGroup->spacing, 0);
    EXPECT_EQ(list.careerRaceLevel_Text->text, "50");
    // The bosses start ahead, so the first re-sort has already placed the player.
    const std::string& text = list.userPosition_Text->text;
    // Compares only the part from the slash on, because the player's place depends on how far that
    // re-sort has got, while the total of six is fixed.
    EXPECT_EQ(text.substr(text.find('/')), "/6");
}

TEST(StandingsList, ProgressPinsClimbToTheFinishAndPark) {
    RaceWorld w(CareerLevel(0));
    w.Drive(0.3f);
    GamePlayUI& hud = *GamePlayUI::instance;
    GameManager& gm = RaceWorld::GM();
    EXPECT_TRUE(hud.careerRaceModePin_GO[0]->activeSelf());
    EXPECT_TRUE(hud.careerRaceModePin_GO[1]->activeSelf());
    EXPECT_FALSE(hud.careerRaceModePin_GO[2]->activeSelf());
    const float h = hud.previewMapHeight;
    ASSERT_GT(h, 0);
    const float line = gm.careerRaceModeDistance * 1000;
    gm.careerRaceModeCarsZPos = {line, line / 2};
    // The rank list redirects the pins: aligning entry 0 moves pin 1, and entry 1 moves pin 0. The
    // crossed order would expose code that used the entry number directly.
    gm.careerRacePlayersRankIndex = {1, 0};
    hud.PreviewMapAllign(0);
    hud.PreviewMapAllign(1);
    // The finish is at y 0 and the map extends downwards, so a car halfway along sits at minus
    // half the height, -200 on a map 400 high.
    EXPECT_FLOAT_EQ(hud.careerRacePreviewMapModePins_Recttransform[1]->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(hud.careerRacePreviewMapModePins_Recttransform[0]->anchoredPosition().y, -h / 2);
    // Past the line by 20 / H of the race or more: parked above the map.
    gm.careerRaceModeCarsZPos[0] = line * (1 + 20.0f / h);
    hud.PreviewMapAllign(0);
    EXPECT_FLOAT_EQ(hud.careerRacePreviewMapModePins_Recttransform[1]->anchoredPosition().y, 30);
    // A race of no length moves no pin.
    gm.careerRaceModeDistance = 0;
    // The pin must keep its earlier halfway position, since there is no length to divide the car's
    // position by.
    hud.PreviewMapAllign(1);
    EXPECT_FLOAT_EQ(hud.careerRacePreviewMapModePins_Recttransform[0]->anchoredPosition().y, -h / 2);
}

TEST(StandingsList, ARoomPositionComesFromTheRankListAndTheRoomsCount) {
    RaceWorld w({.mode = Multiplayer});
    w.harness.Frames(2);
    GameManager& gm = RaceWorld::GM();
    gm.inGlobalRoom = true;
    gm.noOfPlayersJoinedInGlobal = 3;
    NetworkClient::instance->userIDsArray = {"a", "me", "b"};
    NetworkClient::clientID = "me";
    // The list holds player indices by place, first place first. "me" has index 1, so {0, 1, 2}
    // puts it second and {1, 2, 0} puts it first.
    gm.multiPlayerPlayersRankIndex = {0, 1, 2};
    gm.playersRankUpdated = true;
    w.harness.Frames(1);
    careerRaceModeGamePlay& list = *careerRaceModeGamePlay::instance;
    EXPECT_EQ(list.userPosition_Text->text, "2/3");
    gm.multiPlayerPlayersRankIndex = {1, 2, 0};
    // A new order is announced through this flag; the frame that shows it also clears it, so it
    // must be raised again for each change.
    gm.playersRankUpdated = true;
    w.harness.Frames(1);
    EXPECT_EQ(list.userPosition_Text->text, "1/3");
    EXPECT_FALSE(gm.playersRankUpdated);
}
