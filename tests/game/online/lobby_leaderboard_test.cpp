// The lobby's weekly leaderboard against the stand-in: a signed-in player opens the lobby from
// the garage and presses the leaderboard buttons; the stand-in's "get_leaderboard_data" answers
// fill the panels.
#include "engine/render/material.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/garage/garage.h"
#include "game/menus/qvid_ui.h"
#include "game/online/multiplayer_ui.h"
#include "game/online/lobby_fixture.h"

using namespace game;
using Json = SocketTestServer::Json;

namespace {

// One entry of an answer's winners. `own` marks the signed-in player's row through current_player,
// while qv_id is the same 1 for all rows, so no test can tell rows apart by it.
Json Row(int position, int points, const std::string& name, int avatar = 1, bool own = false) {
    return {{"qv_id", 1}, {"position", position}, {"points", points}, {"displayname", name},
            {"avatar_index", avatar}, {"current_player", own ? "Y" : "N"}};
}

// Wraps the rows in the "json" envelope as a successful answer. dataExist follows from whether
// `rows` is empty, and `endsIn` is the seconds left in the week. `week` is 5 unless a test says
// otherwise, even in answers about earlier weeks.
Json Week(const Json& rows, float endsIn = 86400, int week = 5) {
    return {{"json",
             {{"status", "S"}, {"week_id", week}, {"winners", rows}, {"stat", ""}, {"week_ending_duration", endsIn},
              {"dataExist", rows.empty() ? "N" : "Y"}, {"forced_update", "N"}, {"maintenance", "N"}}}};
}

// `n` ranked rows, the own one at `own` (1-based; 0 for none).
Json Rows(int n, int own = 0) {
    // An explicit array, so that n = 0 would be sent as [] and not as null.
    Json rows = Json::array();
    // Points fall by ten a row: row 1 has 990 and row 10 has 900. Avatars run 1 to 5, then 0 at
    // row 6. With `own` at 0 no row matches, because i starts at 1.
    for (int i = 1; i <= n; ++i) rows.push_back(Row(i, 1000 - i * 10, "Racer " + std::to_string(i), i % 6, i == own));
    return rows;
}

class Leaderboard : public LobbyTest {
protected:
    // Hides the fixture's OpenLobby and builds its Player in member order; cash keeps its default
    // of 50000.
    void OpenLobby(int week = 5, bool guest = false, const char* language = "en") {
        LobbyTest::OpenLobby({week, guest, language});
    }

    // The current-week panel after its button, answered with `answer`.
    void OpenThisWeek(const Json& answer) {
        // Queued before the tap, so that the press already finds this answer waiting.
        server.Answer("/get_leaderboard_data", Json::array({answer}));
        // Counting from the present total lets a test open the board more than once.
        const size_t before = Requests("/get_leaderboard_data").size();
        ASSERT_TRUE(h.Tap(std::string(kLobby) + "ThisWeekTopper"));
        // The request alone is not enough: it is logged before the game has used the answer, so
        // the wait also needs the blocker gone.
        ASSERT_TRUE(Until([&] { return Requests("/get_leaderboard_data").size() == before + 1 && !BlockerShown(); }));
        // Time for the panel to reach its place before PanelIn reads the position.
        h.Seconds(0.5f);
    }

    // This week's board, opened and closed: its answer tells the current week.
    void LearnTheWeek(int week) {
        OpenThisWeek(Week(Rows(3, 1), 86400, week));
        ASSERT_TRUE(h.Tap(std::string(kLobby) + "TodayTopper_Panel/TodayTopperClose_Button"));
        h.Seconds(0.5f);
        // Taken after the board's own request, so that Earlier() starts at 0. It is also the index
        // of the first later request in the log.
        asked = Requests("/get_leaderboard_data").size();
    }
    // Requests for earlier weeks since LearnTheWeek.
    size_t Earlier() { return Requests("/get_leaderboard_data").size() - asked; }

    // A panel is in when its anchored x is within one unit of 0; a missing panel counts as not in.
    bool PanelIn(const engine::RectTransform* panel) const { return panel && std::abs(panel->anchoredPosition().x) < 1; }
    static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }

    size_t asked = 0;
};

// ---- the current week ----

struct CurrentWeekCase {
    // Becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    Json rows;
    bool opens;
    // Whether the panel's separate last row is shown, which depends on where the own row stands
    // and not only on how many rows came.
    bool lastRowShown;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw struct.
void PrintTo(const CurrentWeekCase& c, std::ostream* os) { *os << c.name; }

class CurrentWeek : public Leaderboard, public ::testing::WithParamInterface<CurrentWeekCase> {};

TEST_P(CurrentWeek, RowsFillTheElevenRowsOfThePanel) {
    const CurrentWeekCase& c = GetParam();
    OpenLobby();
    OpenThisWeek(Week(c.rows));
    EXPECT_EQ(PanelIn(ui->todayTopper_Transform.get()), c.opens);
    // Without rows the panel stays away and a toast explains why. The return also keeps c.rows[0]
    // further down from reading an empty array.
    if (!c.opens) {
        EXPECT_EQ(ToastsSaying("There is no participants in the LeaderBoard yet!"), 1);
        EXPECT_FALSE(ui->topperListCanShowNow);
        return;
    }
    // Compares no more rows than the panel has; a shorter answer is compared whole.
    const size_t shown = std::min<size_t>(c.rows.size(), Multiplayer_UI::kLeaderboardRows);
    for (size_t i = 0; i < shown; ++i) {
        const Json& row = c.rows[i];
        EXPECT_EQ(Text(ui->rankingNames_Text[i]), row["displayname"].get<std::string>()) << i;
        EXPECT_EQ(Text(ui->rankingNumber_Text[i]), std::to_string(row["position"].get<int>())) << i;
        EXPECT_EQ(Text(ui->noOfRacesWinsCount_Text[i]), std::to_string(row["points"].get<int>())) << i;
        EXPECT_EQ(ui->rankingNames_Text[i]->fontSize, 20);
        const bool own = row["current_player"] == "Y";
        // The highlight is told by its alpha alone: 1 on the own row, 0 on the others.
        EXPECT_FLOAT_EQ(ui->slotHiglight_Image[i]->color.a, own ? 1.0f : 0.0f) << i;
    }
    EXPECT_EQ(ui->todayTopperLastRow_GO->activeSelf(), c.lastRowShown);
    // The left slot repeats the name of the first answered row.
    EXPECT_EQ(Text(ui->thisWeekLeftSlotTopperName_Text), c.rows[0]["displayname"].get<std::string>());
    // Closed again by its button, the lobby's back button returns.
    ASSERT_TRUE(h.Tap(std::string(kLobby) + "TodayTopper_Panel/TodayTopperClose_Button"));
    h.Seconds(0.5f);
    EXPECT_FALSE(PanelIn(ui->todayTopper_Transform.get()));
    EXPECT_FALSE(ui->topperListCanShowNow);
}

const CurrentWeekCase kCurrentWeekCases[] = {
    {"NoRows", Json::array(), false, false},
    {"TenRowsOwnThird", Rows(10, 3), true, false},
    {"TenRowsNoOwnRow", Rows(10), true, false},
    {"ElevenRowsOwnFourteenth",
     [] {
         // Ten ranked rows and then position 14: the own row comes eleventh in the answer though
         // its rank is lower. This shows the last row, while fifteen rows with the own one second
         // do not.
         Json rows = Rows(10);
         rows.push_back(Row(14, 300, "Me", 2, true));
         return rows;
     }(),
     true, true},
    {"FifteenRowsOnlyElevenShown", Rows(15, 2), true, false},
};
INSTANTIATE_TEST_SUITE_P(Answers, CurrentWeek, ::testing::ValuesIn(kCurrentWeekCases),
                         [](const ::testing::TestParamInfo<CurrentWeekCase>& i) { return std::string(i.param.name); });

TEST_F(Leaderboard, AnUnrankedRowShowsDashesAndNoAvatar) {
    OpenLobby();
    // Position 0 means unranked. Avatar 3 is given all the same, so the hidden picture comes from
    // the rank and not from a bad index.
    OpenThisWeek(Week(Json::array({Row(1, 500, "First"), Row(0, 0, "Unranked", 3, true)})));
    EXPECT_EQ(Text(ui->rankingNumber_Text[1]), "-");
    EXPECT_EQ(Text(ui->noOfRacesWinsCount_Text[1]), "-");
    EXPECT_FALSE(ui->todayTopperAvatar_Image[1]->gameObject().activeSelf());
    EXPECT_TRUE(ui->todayTopperAvatar_Image[0]->gameObject().activeSelf());
}

TEST_F(Leaderboard, AvatarIndicesOutsideThePicturesShowTheDefaultPicture) {
    OpenLobby();
    // One index below the range, one far above it and one inside it. The first row also feeds the
    // left slot, which has to fall back to the default picture too.
    OpenThisWeek(Week(Json::array({Row(1, 500, "Negative", -1), Row(2, 400, "Huge", 99999), Row(3, 300, "Fine", 2)})));
    EXPECT_EQ(ui->todayTopperAvatar_Image[0]->sprite, ui->defaultSprite);
    EXPECT_EQ(ui->todayTopperAvatar_Image[1]->sprite, ui->defaultSprite);
    EXPECT_EQ(ui->thisWeekTopperLeftSlotImageAvatar->sprite, ui->defaultSprite);
    EXPECT_NE(ui->todayTopperAvatar_Image[2]->sprite, nullptr);
}

TEST_F(Leaderboard, NamesAreShownAsTypedWithoutMarkup) {
    OpenLobby();
    const std::string name = "<color=#FF0000><size=300%>BIG</size></color>";
    OpenThisWeek(Week(Json::array({Row(1, 500, name, 1, true)})));
    EXPECT_EQ(Text(ui->rankingNames_Text[0]), name);
    // The text still holds the tags; with richText off they are drawn as characters and cannot
    // change colour or size. The same name goes to the left slot, so both are checked.
    EXPECT_FALSE(ui->rankingNames_Text[0]->richText);
    EXPECT_FALSE(ui->thisWeekLeftSlotTopperName_Text->richText);
}

// ---- the week countdown ----

struct CountdownCase {
    const char* name;
    const char* language;
    // Seconds left when the answer is given; a negative value is a week already over.
    float endsIn;
    const char* shown;
};
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }

class WeekCountdown : public Leaderboard, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(WeekCountdown, DrawsTheTimeLeftOncePerSecond) {
    const CountdownCase& c = GetParam();
    OpenLobby(5, false, c.language);
    OpenThisWeek(Week(Rows(3, 1), c.endsIn));
    // Longer than a second, so the countdown has been redrawn at least once since the answer.
    h.Seconds(1.1f);
    EXPECT_EQ(Text(ui->todayTopperTimer_Text->CharacSelectionName), c.shown);
}

// 90000 s is 25 hours, hence one day. 172802 s is two days and two seconds, still two days after
// the short wait. 3726.5 s less the one second of a redraw is 3725.5: 1 hour, 2 minutes and 5
// seconds. The French cases reuse the day values to check the words.
const CountdownCase kCountdownCases[] = {
    {"OneDay", "en", 90000, "1 Day"},
    {"TwoDays", "en", 172802, "2 Days"},
    {"HoursMinutesSeconds", "en", 3726.5f, "01 : 02 : 05"},
    {"WeekOver", "en", -5, "- : - : -"},
    {"OneDayInFrench", "fr", 90000, "1 jour"},
    {"TwoDaysInFrench", "fr", 172802, "2 jours"},
};
INSTANTIATE_TEST_SUITE_P(Times, WeekCountdown, ::testing::ValuesIn(kCountdownCases),
                         [](const ::testing::TestParamInfo<CountdownCase>& i) { return std::string(i.param.name); });

TEST_F(Leaderboard, TheEndOfTheWeekReloadsTheCurrentWeekOnce) {
    OpenLobby();
    // Both answers are queued before the tap, because the second request comes from the countdown
    // running out after 1.5 s and not from a press.
    server.Answer("/get_leaderboard_data", Json::array({Week(Rows(3, 1), 1.5f), Week(Rows(4, 1), 604800)}));
    ASSERT_TRUE(h.Tap(std::string(kLobby) + "ThisWeekTopper"));
    ASSERT_TRUE(Until([&] { return Requests("/get_leaderboard_data").size() == 2; }));
    ASSERT_TRUE(Until([&] { return !BlockerShown() && ui->topperListCanShowNow; }));
    // Twice the first week's length, so a reload that repeated itself would show up as a third
    // request.
    h.Seconds(3);
    EXPECT_EQ(Requests("/get_leaderboard_data").size(), 2u);
    const Json second = Requests("/get_leaderboard_data")[1]["data"];
    // The reload asks for week 5 again and still as the current week; the test does not expect the
    // game to count the week up by itself.
    EXPECT_EQ(second["week_id"], 5);
    EXPECT_EQ(second["currentWeek"], "Y");
    h.Seconds(0.5f);
    EXPECT_TRUE(PanelIn(ui->todayTopper_Transform.get()));
    // A fourth row exists only in the second answer, so this proves the reloaded rows were drawn.
    EXPECT_EQ(Text(ui->rankingNames_Text[3]), "Racer 4");
    EXPECT_EQ(Text(ui->todayTopperTimer_Text->CharacSelectionName), "7 Days");
}

// ---- the previous weeks ----

TEST_F(Leaderboard, TheArrowsWalkFromLastWeekDownToWeekOne) {
    OpenLobby(5);
    LearnTheWeek(5);
    // Answers for weeks 4, 3, 2 and 1, in the order they are asked for. Their bodies all say
    // week_id 5, so the titles checked below cannot come from them.
    server.Answer("/get_leaderboard_data", Json::array({Week(Rows(12, 0)), Week(Rows(5, 2)), Week(Rows(5)), Week(Rows(5, 1))}));
    ASSERT_TRUE(h.Tap(std::string(kLobby) + "PreviousWeekWinner"));
    ASSERT_TRUE(Until([&] { return Earlier() == 1 && !BlockerShown(); }));
    h.Seconds(0.5f);
    EXPECT_TRUE(PanelIn(ui->previousDayWinner_Transform.get()));
    EXPECT_EQ(Text(ui->previousDay_Text->CharacSelectionName), "Week - 4");
    // Last week is the newest of the previous weeks, so there is nothing to go forward to.
    EXPECT_FALSE(ui->previousDayWinner_Next_GO->activeSelf());
    EXPECT_TRUE(ui->previousDayWinner_Back_GO->activeSelf());
    EXPECT_EQ(Text(ui->winnerProfileName_Text), "Racer 1");
    // Twelve rows with no own row leave the eleventh slot hidden: the number of rows does not
    // bring it up.
    EXPECT_FALSE(ui->eleventhSlot_GO->activeSelf());
    const std::string back = std::string(kLobby) + "PreviousDayWinner_Panel/PreviousDayWinner_Back_Button";
    for (int week = 3; week >= 1; --week) {
        ASSERT_TRUE(h.Tap(back)) << week;
        // Week 4 was the first request, so week 3 is the second (5 - 3) and week 1 the fourth (5 -
        // 1).
        ASSERT_TRUE(Until([&] { return Earlier() == size_t(5 - week) && !BlockerShown(); }));
        h.Seconds(0.3f);
        EXPECT_EQ(Text(ui->previousDay_Text->CharacSelectionName), "Week - " + std::to_string(week));
        EXPECT_TRUE(ui->previousDayWinner_Next_GO->activeSelf()) << week;
        // The back arrow goes at week 1, where no earlier week is left.
        EXPECT_EQ(ui->previousDayWinner_Back_GO->activeSelf(), week != 1) << week;
    }
    std::vector<int> weeks;
    const std::vector<Json> all = Requests("/get_leaderboard_data");
    // Starts at `asked` to leave out the current week's request, which carries "Y" instead of "N".
    for (size_t i = asked; i < all.size(); ++i) {
        const Json& r = all[i];
        weeks.push_back(r["data"]["week_id"].get<int>());
        EXPECT_EQ(r["data"]["currentWeek"], "N");
    }
    EXPECT_EQ(weeks, (std::vector<int>{4, 3, 2, 1}));
    // Week 1 has its own row first: the congratulations play.
    EXPECT_TRUE(ui->congrats_GO->activeSelf());
    ASSERT_TRUE(h.Tap(std::string(kLobby) + "PreviousDayWinner_Panel/PreviousDayWinner_Ok_Button"));
    h.Seconds(0.5f);
    EXPECT_FALSE(PanelIn(ui->previousDayWinner_Transform.get()));
}

TEST_F(Leaderboard, AnOwnRowBelowTenIsTheGreenEleventhRow) {
    OpenLobby(5);
    LearnTheWeek(5);
    Json rows = Rows(10);
    // The eleventh entry, index 10, with rank 14: the slot must show the rank from the answer and
    // not its place in the list.
    rows.push_back(Row(14, 120, "Me", 3, true));
    server.Answer("/get_leaderboard_data", Json::array({Week(rows)}));
    ASSERT_TRUE(h.Tap(std::string(kLobby) + "PreviousWeekWinner"));
    ASSERT_TRUE(Until([&] { return Earlier() == 1 && !BlockerShown(); }));
    h.Seconds(0.5f);
    EXPECT_TRUE(ui->eleventhSlot_GO->activeSelf());
    EXPECT_EQ(Text(ui->previousDayWinner_Ranks_Text[10]), "14");
    EXPECT_EQ(Text(ui->previousDayWinner_Name_Text[10]), "Me");
    const engine::Color green = ui->previousDayWinnerSlot_Image[10]->color;
    // 0.247 and 0.745 are 63 and 190 out of 255, hence the small tolerance.
    EXPECT_NEAR(green.r, 0.247f, 1e-3);
    EXPECT_NEAR(green.g, 0.745f, 1e-3);
    // Having an own row is not enough for the congratulations; here it ranks 14th.
    EXPECT_FALSE(ui->congrats_GO->activeSelf());
}

TEST_F(Leaderboard, AWeekWithoutRowsSaysSoInThePanel) {
    OpenLobby(5);
    LearnTheWeek(5);
    // An empty list also makes Week send dataExist "N".
    server.Answer("/get_leaderboard_data", Json::array({Week(Json::array())}));
    ASSERT_TRUE(h.Tap(std::string(kLobby) + "PreviousWeekWinner"));
    ASSERT_TRUE(Until([&] { return ToastsSaying("No participants in the week LeaderBoard") == 1; }));
    h.Seconds(0.5f);
    // The message takes the place of the group of slots inside the panel.
    EXPECT_TRUE(ui->theresNopreviousWeek_Text->activeSelf());
    EXPECT_FALSE(ui->previousWeekSlotGroup->activeSelf());
}

TEST_F(Leaderboard, InTheFirstWeekThereIsNoPreviousWeekToAskFor) {
    OpenLobby(1);
    // The current week's board still makes its one request, which Earlier() leaves out.
    LearnTheWeek(1);
    ASSERT_TRUE(h.Tap(std::string(kLobby) + "PreviousWeekWinner"));
    // A plain wait, since no request is expected that could be waited for.
    h.Seconds(0.5f);
    EXPECT_EQ(ToastsSaying("There is no previous week yet!"), 1);
    EXPECT_EQ(Earlier(), 0u);
}

// The parameter is the button's name, used both as its path under the lobby and as the end of the
// test's name.
class GuestLeaderboard : public Leaderboard, public ::testing::WithParamInterface<const char*> {};

TEST_P(GuestLeaderboard, IsAskedToSignIn) {
    OpenLobby(5, true);
    ASSERT_TRUE(h.Tap(std::string(kLobby) + GetParam()));
    h.Seconds(0.5f);
    EXPECT_EQ(ToastsSaying("SignIn to participate in Leaderboard!"), 1);
    EXPECT_TRUE(ui->qvid_script->multiplayer_Getinfo_GO->activeSelf());
    EXPECT_TRUE(ui->qvid_script->registrationOrLoginBlock_GO->activeSelf());
    // The whole log must be empty, not just the part since a baseline: a guest's press sends
    // nothing.
    EXPECT_TRUE(Requests("/get_leaderboard_data").empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, GuestLeaderboard, ::testing::Values("ThisWeekTopper", "PreviousWeekWinner"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// ---- the rules ----

struct RulesCase {
    const char* language;
    // The text must begin with `opening`, while `points` may stand anywhere in it. Both are
    // compared exactly, spaces and line breaks included.
    const char* opening;
    const char* points;
};
void PrintTo(const RulesCase& c, std::ostream* os) { *os << c.language; }

class Rules : public Leaderboard, public ::testing::WithParamInterface<RulesCase> {};

TEST_P(Rules, NameTheGlobalRoomSizesPoints) {
    const RulesCase& c = GetParam();
    OpenLobby(5, false, c.language);
    ASSERT_TRUE(h.Tap(std::string(kLobby) + "ThisWeekTopper/LeaderBoardRulesQuestionmark_Button"));
    h.Frames(2);
    ASSERT_TRUE(ui->leaderBoardRules_GO->activeSelf());
    const std::string text = Text(ui->leaderBoardRules_Text->CharacSelectionName);
    // rfind from position 0 can match only at the start, so this is a starts-with check.
    EXPECT_EQ(text.rfind(c.opening, 0), 0u) << text;
    EXPECT_NE(text.find(c.points), std::string::npos) << text;
    // Opening the rules is remembered in the saved preferences.
    EXPECT_EQ(h.store.GetInt("LeaderBoardRulesShowed", 0), 1);
    ASSERT_TRUE(h.Tap(std::string(kLobby) + "LeaderBoardRules/Panel/LeaderBoardRulesOK_Button"));
    EXPECT_FALSE(ui->leaderBoardRules_GO->activeSelf());
}

const RulesCase kRulesCases[] = {
    {"en", "• Only Global races are qualified for Leaderboard \n",
     "     » Winning position (1st position = 500 points, 2nd = 400, 3rd = 300, 4th = 200 & 5th = 100)\n"},
    {"fr", "• Seules les courses mondiales comptent pour le classement \n",
     "(1re place = 500 points, 2e = 400, 3e = 300, 4e = 200 et 5e = 100)"},
};
INSTANTIATE_TEST_SUITE_P(Languages, Rules, ::testing::ValuesIn(kRulesCases),
                         [](const ::testing::TestParamInfo<RulesCase>& i) { return std::string(i.param.language); });

// ---- the 3D board ----

TEST_F(Leaderboard, TheBoardShowsLastWeeksTopThreeFromTheAccountCheck) {
    // Only two winners, so the third name on the board must come out blank.
    Json rows = Json::array({Row(1, 900, "Gold", 1), Row(2, 800, "<b>Silver</b>", 2)});
    // The previous week's winners come nested under pWeekWin in the account check, not from a
    // leaderboard request.
    server.Answer("/check_qv_id", Json::array({{{"json",
                                                 {{"status", "S"}, {"usertype", 1}, {"qv_id", 1001}, {"unclaimed", "N"},
                                                  {"week_id", 5}, {"forced_update", "N"}, {"maintenance", "N"},
                                                  {"pWeekWin", {{"winners", rows}, {"dataExist", "Y"}}}}}}}));
    OpenLobby(5);
    // Until an account check has brought winners, the board keeps its default graphics.
    EXPECT_TRUE(ui->defaultGraphicsIn3DLeaderboard->activeSelf());
    EXPECT_FALSE(ui->thisWeekTopperIn3DLeaderboard->activeSelf());
    // The account check, as the lobby's room buttons start it for a player without an account.
    client->StartRoutine(client->MultiplayerFirstPingToTheServer());
    ASSERT_TRUE(Until([&] { return ui->thisWeekTopperIn3DLeaderboard->activeSelf(); }));
    EXPECT_FALSE(ui->defaultGraphicsIn3DLeaderboard->activeSelf());
    EXPECT_EQ(ui->topperNamesIn3DLeaderboard[0]->text, "Gold");
    // The tags stay in the name as typed.
    EXPECT_EQ(ui->topperNamesIn3DLeaderboard[1]->text, "<b>Silver</b>");
    EXPECT_EQ(ui->topperNamesIn3DLeaderboard[2]->text, "");
    // The row's avatar index picks the texture directly: avatar 1 gives avatar_Texture[1] and
    // avatar 2 gives avatar_Texture[2].
    EXPECT_EQ(ui->PreviousWeekFirstTopperAvatar_Shader->GetTexture("_BaseMap"), ui->avatar_Texture[1]);
    EXPECT_EQ(ui->PreviousWeekSecondTopperAvatar_Shader->GetTexture("_BaseMap"), ui->avatar_Texture[2]);
}

}  // namespace
