// The game-server requests against the stand-in: what each posts, and what each answer changes.
#include <climits>
#include <functional>

#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/online/online_fixture.h"

using namespace game;
using Json = SocketTestServer::Json;

namespace {

// Counts the toasts on screen whose text matches exactly; each comparison adds 0 or 1. It sees
// just the toasts that exist at the moment of the call, so a test has to call it before they go,
// and an older toast with the same text is counted too.
int ToastCount(const std::string& text) {
    int n = 0;
    for (auto* t : engine::SceneObject::FindObjectsOfType<ToastPopupMessage>()) n += t->message == text;
    return n;
}

// Lists the names in the order the object iterates them. The field order test depends on Json
// keeping the order in which the fields were posted: a type that sorts its keys would put app_ver
// before qv_id and fail nearly every record.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Three records share this list: multiplayer_config, get_player_progress_data and
// put_player_progress_data. The order counts as much as the names, because the lists are compared
// element by element.
const std::vector<std::string> kProgressKeys = {"qv_id", "app_ver", "time_zone", "networkType", "time_stamp", "date_time",
                                                "device_id", "game_code", "platform", "email_id", "player_progress_data"};

// The routine is held as a function of the client, not as a started routine, so building the table
// sends nothing and each record is made from the game's state when its case runs.
struct RecordCase {
    const char* name;
    const char* endpoint;
    std::function<engine::Routine(NetworkClient&)> start;
    std::vector<std::string> keys;
};

}  // namespace

class ServerRequests : public OnlineTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up before Boot. The tests of this fixture therefore begin
        // with a running game, and with client and gm ready to use.
        OnlineTest::SetUp();
        Boot();
    }
    // Starts a routine on the client, as the screens do, and runs until the stand-in has
    // answered it and the game has handled the answer.
    void Run(engine::Routine routine, const char* endpoint, int nth = 1) {
        client->StartRoutine(std::move(routine));
        // nth is compared with every request seen so far for the endpoint, not with those made
        // since this call. A second Run on the same endpoint needs nth = 2, or the earlier request
        // satisfies the wait at once. A failed ASSERT here leaves Run alone; the calling test goes
        // on.
        ASSERT_TRUE(Until([&] { return int(Requests(std::string("/") + endpoint).size()) >= nth; })) << endpoint;
        // The answer travels back over loopback; a few real pauses let it arrive.
        for (int i = 0; i < 50; ++i) {
            // Fifty rounds of one frame and a 2 ms pause give the answer about 100 ms of real
            // time. Frames alone could all pass before the loopback traffic has been delivered.
            h.Frames(1);
            GameHarness::PauseMilliseconds(2);
        }
    }
    // Takes the endpoint without its slash and queues a list of one answer. The leaderboard test
    // sets its board once and asks for it twice, so it counts on a single answer serving repeated
    // requests.
    void AnswerWith(const char* endpoint, const Json& answer) { server.Answer(std::string("/") + endpoint, Json::array({answer})); }
};

TEST_F(ServerRequests, EachPostsItsRecordAsTheFormFieldDataInItsFieldOrder) {
    // The id and address are set once for the nine cases, which run in turn on the same client.
    // Each case expects 4242 again, so no answer in between may change the account.
    gm->qvid = 4242;
    gm->userMailAddress = "racer@example.com";
    const RecordCase cases[] = {
        {"check_qv_id", "check_qv_id", [](NetworkClient& c) { return c.MultiplayerFirstPingToTheServer(); },
         {"device_id", "qv_id", "game_code", "platform", "app_ver", "time_zone", "networkType", "time_stamp", "date_time",
          "deviceWidth", "deviceHeight", "deviceDensity", "email_id", "validated", "guest"}},
        {"qv_id_registration", "qv_id_registration", [](NetworkClient& c) { return c.SendEmailForVerification(); },
         {"qv_id", "email_id", "app_ver", "time_zone", "networkType", "time_stamp", "date_time", "deviceWidth",
          "deviceHeight", "deviceDensity", "game_code", "platform", "device_id", "guest", "displayname", "avatar_index",
          "gender", "validated"}},
        {"verify_otp", "verify_otp", [](NetworkClient& c) { return c.VerifyOTP(); },
         {"qv_id", "otp", "app_ver", "time_zone", "networkType", "time_stamp", "date_time", "deviceWidth", "deviceHeight",
          "deviceDensity", "device_id", "game_code", "platform", "email_id"}},
        {"update_profile", "update_profile", [](NetworkClient& c) { return c.UserUniqueName(); },
         {"qv_id", "displayname", "app_ver", "time_zone", "networkType", "time_stamp", "date_time", "deviceWidth",
          "deviceHeight", "deviceDensity", "device_id", "game_code", "platform", "email_id", "avatar_index", "gender"}},
        {"multiplayer_config", "multiplayer_config", [](NetworkClient& c) { return c.GetMultiplayerConfigData(); }, kProgressKeys},
        {"get_leaderboard_data", "get_leaderboard_data", [](NetworkClient& c) { return c.GetLeaderBoardData(12, 1); },
         {"qv_id", "week_id", "currentWeek", "app_ver", "time_zone", "networkType", "time_stamp", "date_time",
          "deviceWidth", "device_id", "game_code", "platform", "email_id", "deviceHeight", "deviceDensity"}},
        {"update_unclaimed_data", "update_unclaimed_data", [](NetworkClient& c) { return c.ClaimUnclaimedMultiplayerCash(); },
         {"qv_id", "app_ver", "time_zone", "networkType", "time_stamp", "date_time", "device_id", "game_code", "platform",
          "email_id"}},
        {"get_player_progress_data", "get_player_progress_data", [](NetworkClient& c) { return c.LoadPlayerProgressFromServer(); },
         kProgressKeys},
        {"put_player_progress_data", "put_player_progress_data",
         [](NetworkClient& c) { return c.SavePlayerGameProgressToServer(); }, kProgressKeys},
    };
    for (const RecordCase& c : cases) {
        // Status "N" is a refusal that leaves the account alone. With "E" the account check, which
        // comes first, would reset qvid to 0 and the later records would no longer carry 4242.
        SCOPED_TRACE(c.name);
        // Refusals, so that no answer sends the game elsewhere.
        AnswerWith(c.endpoint, {{"json", {{"status", "N"}}}});
        Run(c.start(*client), c.endpoint);
        const auto requests = Requests(std::string("/") + c.endpoint);
        // Run waits for at least one request, so the exact count is what catches a record that is
        // posted twice during its fifty frames.
        ASSERT_EQ(requests.size(), 1u);
        const Json& r = requests[0];
        EXPECT_EQ(r["method"], "POST");
        EXPECT_EQ(r["contentType"], "application/x-www-form-urlencoded");
        // The whole record travels as JSON inside a single form field; a second field beside it
        // would fail here.
        EXPECT_EQ(r["fields"], Json::array({"data"}));
        // r is const, so looking up a missing "data" could not create it. The test stops here and
        // prints the request instead of reading on.
        ASSERT_TRUE(r.contains("data")) << r.dump();
        EXPECT_EQ(Keys(r["data"]), c.keys);
        EXPECT_EQ(r["data"]["qv_id"], 4242);
        // The version is text while the game code and platform are numbers. The JSON comparison
        // keeps them apart: 161 without quotes would not equal "161".
        EXPECT_EQ(r["data"]["app_ver"], "161");
        EXPECT_EQ(r["data"]["game_code"], 1);
        EXPECT_EQ(r["data"]["platform"], 0);
    }
    // The address goes only where a record always sends it, until the account is validated.
    EXPECT_EQ(Requests("/check_qv_id")[0]["data"]["email_id"], "");
    EXPECT_EQ(Requests("/qv_id_registration")[0]["data"]["email_id"], "racer@example.com");
    EXPECT_EQ(Requests("/verify_otp")[0]["data"]["email_id"], "racer@example.com");
    // These two come from the arguments of GetLeaderBoardData(12, 1): the first is sent as
    // week_id, and 1 in the second becomes "Y".
    EXPECT_EQ(Requests("/get_leaderboard_data")[0]["data"]["week_id"], 12);
    EXPECT_EQ(Requests("/get_leaderboard_data")[0]["data"]["currentWeek"], "Y");
    EXPECT_EQ(Requests("/qv_id_registration")[0]["data"]["gender"], "M");
    // This request has the same fields as the progress records, but its progress field is present
    // and empty.
    EXPECT_EQ(Requests("/multiplayer_config")[0]["data"]["player_progress_data"], "");
}

// The account check's answers and what they leave behind.
struct PingCase {
    const char* name;
    Json answer;  // a stand-in answer: {"json": ...} or {"body": ...} or {"code": ...}
    // Runs after Boot and before the request, to plant values that the answer should replace or
    // leave alone. It may be null.
    std::function<void(GameManager&, engine::PrefsStore&)> seed;
    // Runs last, once the event counts have been compared. It gets both the game state and the
    // store, because a value can be right in one and stale in the other.
    std::function<void(const GameManager&, engine::PrefsStore&)> check;
    // How often each event must be raised, in this order. A row ending in 1, 0, 1, 0, 0, 0 expects
    // the account event and the poster event once each and none of the other four.
    int account, unclaimed, poster, error, maintenance, forced;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of PingCase. Without
// it a failing case would be printed as raw bytes, not by name.
void PrintTo(const PingCase& c, std::ostream* os) { *os << c.name; }

// Derives from OnlineTest and not from ServerRequests, so nothing is booted for it; the test body
// calls Boot itself.
class AccountCheck : public OnlineTest, public ::testing::WithParamInterface<PingCase> {};

// Builds a complete, uneventful success answer and lays the given fields over it, so each case
// names just what differs. The result is already wrapped in "json", ready to be a PingCase answer.
Json Ping(Json fields) {
    Json base = {{"status", "S"},       {"usertype", 1},       {"qv_id", 0},         {"msg", ""},
                 {"maintenance", "N"},  {"unclaimed", "N"},    {"forced_update", "N"}, {"week_id", 31},
                 {"pWeekWin", {{"winners", Json::array()}, {"dataExist", "N"}}}, {"total_race_played", 0},
                 {"total_race_won", 0}, {"gender", "M"},       {"display_name", ""}, {"avatar_index", 0},
                 {"maintenance_time", 0}, {"unclaimed_cash", 0}};
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // A null removes the field, which is how a case asks for an answer without it; a real JSON
        // null cannot be sent this way. Any other value replaces the whole top-level entry, so a
        // case that gives pWeekWin must give both winners and dataExist.
        if (it.value().is_null()) base.erase(it.key());
        else base[it.key()] = it.value();
    }
    return {{"json", base}};
}

TEST_P(AccountCheck, AnswerChangesTheAccountAsTheServerSays) {
    const PingCase& c = GetParam();
    Boot();
    // Seeding has to follow Boot, since the game manager it changes belongs to the booted game,
    // and precede the request, whose record and answer depend on it.
    if (c.seed) c.seed(*gm, h.store);
    int& account = Count(client->OnUserHasAccount);
    int& unclaimed = Count(client->OnUserHasUnclaimedCash);
    int& poster = Count(client->OnLobbyPosterInfoReceived);
    int& error = Count(client->OnErrorFromServer);
    // Counting an event also gives it a listener. That matters for the maintenance and forced
    // update notices: with a listener the blocker stays up, and without one the client hides it,
    // as the last test shows.
    int& maintenance = Count(client->OnMaintenanceMode);
    int& forced = Count(client->OnForcedUpdate);
    server.Answer("/check_qv_id", Json::array({c.answer}));
    client->StartRoutine(client->MultiplayerFirstPingToTheServer());
    // No frame has run since StartRoutine, so the routine must raise the blocker in its first
    // stretch, before it waits for the server.
    EXPECT_TRUE(BlockerShown());
    EXPECT_EQ(client->blocker_StatusText->text, "Loading... \n Please wait!");
    // Two ways to finish are needed. An empty body or an HTTP error raises none of the six events
    // and shows its end by hiding the blocker, while the two notices keep the blocker and show
    // their end by an event.
    ASSERT_TRUE(Until([&] { return account + unclaimed + poster + error + maintenance + forced > 0 || !BlockerShown(); }));
    // The wait ends at the first event. Two more frames let any further ones arrive, so that both
    // expected and surplus events are in the counts.
    h.Frames(2);
    EXPECT_EQ(account, c.account);
    EXPECT_EQ(unclaimed, c.unclaimed);
    EXPECT_EQ(poster, c.poster);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(maintenance, c.maintenance);
    EXPECT_EQ(forced, c.forced);
    c.check(*gm, h.store);
}

// Each row gives a name, an answer, a seed or nullptr, a check and the six event counts. In these
// rows user type 2 raises the account event, and the default type 1 does not.
const PingCase kPingCases[] = {
    {"AnAccountTakesItsNameAvatarAndGender",
     Ping({{"usertype", 2}, {"display_name", "ZOE"}, {"avatar_index", 3}, {"gender", "F"}, {"qv_id", 777}, {"msg", "hi"}}),
     nullptr,
     [](const GameManager& gm, engine::PrefsStore& s) {
         EXPECT_EQ(gm.playerName, "ZOE");
         // The name, avatar and id are checked in memory and in the store. The fallbacks "", -1
         // and 0 differ from the expected values, so a value that was never written cannot pass.
         EXPECT_EQ(s.GetString("playerName", ""), "ZOE");
         EXPECT_EQ(gm.avatarLogo_Index, 3);
         EXPECT_EQ(s.GetInt("LogoIndex", -1), 3);
         EXPECT_EQ(gm.genderButtonToggle, 1);
         EXPECT_EQ(gm.qvid, 777);
         EXPECT_EQ(s.GetInt("QVID", 0), 777);
         EXPECT_EQ(gm.userTypeForLogin, 2);
         EXPECT_EQ(gm.multiplayerCurrentWeekId, 31);
         EXPECT_EQ(NetworkClient::instance->msgString, "hi");
         EXPECT_FALSE(NetworkClient::instance->blocker->activeSelf());
     },
     1, 0, 1, 0, 0, 0},
    {"GenderXAndAnEmptyNameKeepThemButTheAvatarIsSet",
     Ping({{"usertype", 2}, {"display_name", ""}, {"avatar_index", 4}, {"gender", "X"}}),
     [](GameManager& gm, engine::PrefsStore&) {
         gm.playerName = "OLD";
         gm.genderButtonToggle = 1;
     },
     [](const GameManager& gm, engine::PrefsStore&) {
         // The three profile fields are judged separately: an empty name and an unknown gender
         // leave their seeded values, while avatar 4 in the same answer is still applied.
         EXPECT_EQ(gm.playerName, "OLD");
         EXPECT_EQ(gm.genderButtonToggle, 1);
         EXPECT_EQ(gm.avatarLogo_Index, 4);
     },
     1, 0, 1, 0, 0, 0},
    {"AnAvatarOutOfRangeKeepsTheCurrentOne", Ping({{"usertype", 2}, {"avatar_index", 99}}),
     [](GameManager& gm, engine::PrefsStore&) { gm.avatarLogo_Index = 2; },
     [](const GameManager& gm, engine::PrefsStore&) { EXPECT_EQ(gm.avatarLogo_Index, 2); }, 1, 0, 1, 0, 0, 0},
    {"ANegativeAvatarKeepsTheCurrentOne", Ping({{"usertype", 2}, {"avatar_index", -1}}),
     [](GameManager& gm, engine::PrefsStore&) { gm.avatarLogo_Index = 2; },
     [](const GameManager& gm, engine::PrefsStore&) { EXPECT_EQ(gm.avatarLogo_Index, 2); }, 1, 0, 1, 0, 0, 0},
    {"TotalsFiveAndNoneLeaveTheStoredOnes", Ping({{"total_race_played", 5}, {"total_race_won", 0}}),
     [](GameManager& gm, engine::PrefsStore&) { gm.noOfRacesPlayedInMultiplayerByThisUser = 1; gm.noOfRacesWonInMultiplayerByThisUser = 1; },
     [](const GameManager& gm, engine::PrefsStore&) {
         // The two totals are taken as a pair. 5 played and 0 won is dropped whole, so both stay
         // at the seeded 1; taking them one by one would give 5 and 1.
         EXPECT_EQ(gm.noOfRacesPlayedInMultiplayerByThisUser, 1);
         EXPECT_EQ(gm.noOfRacesWonInMultiplayerByThisUser, 1);
     },
     0, 0, 1, 0, 0, 0},
    {"TotalsNoneAndThreeLeaveTheStoredOnes", Ping({{"total_race_played", 0}, {"total_race_won", 3}}),
     [](GameManager& gm, engine::PrefsStore&) { gm.noOfRacesPlayedInMultiplayerByThisUser = 1; gm.noOfRacesWonInMultiplayerByThisUser = 1; },
     [](const GameManager& gm, engine::PrefsStore&) {
         // The same rule from the other side: 0 played and 3 won is dropped too.
         EXPECT_EQ(gm.noOfRacesPlayedInMultiplayerByThisUser, 1);
         EXPECT_EQ(gm.noOfRacesWonInMultiplayerByThisUser, 1);
     },
     0, 0, 1, 0, 0, 0},
    {"TotalsFiveAndTwoAreApplied", Ping({{"total_race_played", 5}, {"total_race_won", 2}}),
     [](GameManager& gm, engine::PrefsStore&) { gm.noOfRacesPlayedInMultiplayerByThisUser = 1; gm.noOfRacesWonInMultiplayerByThisUser = 1; },
     [](const GameManager& gm, engine::PrefsStore&) {
         // Both totals are above zero here, so both replace the seeded ones.
         EXPECT_EQ(gm.noOfRacesPlayedInMultiplayerByThisUser, 5);
         EXPECT_EQ(gm.noOfRacesWonInMultiplayerByThisUser, 2);
     },
     0, 0, 1, 0, 0, 0},
    {"TotalsBothNoneLeaveTheStoredOnes", Ping({}),
     [](GameManager& gm, engine::PrefsStore&) { gm.noOfRacesPlayedInMultiplayerByThisUser = 9; },
     [](const GameManager& gm, engine::PrefsStore&) { EXPECT_EQ(gm.noOfRacesPlayedInMultiplayerByThisUser, 9); }, 0, 0, 1, 0, 0, 0},
    {"UnclaimedCashBeyondAnIntIsClamped", Ping({{"unclaimed", "Y"}, {"unclaimed_cash", 5000000000LL}}), nullptr,
     [](const GameManager& gm, engine::PrefsStore&) {
         // The flag and the event follow "unclaimed", not the sum: the row with -300 below also
         // expects the event once, with an amount of 0.
         EXPECT_TRUE(gm.userHasMultiplayerUnclaimedCash);
         // 5000000000 does not fit a 32-bit int, whose top is 2147483647. Plain truncation would
         // leave 705032704, a believable but wrong sum, so the value has to be limited before it
         // is narrowed.
         EXPECT_EQ(gm.unclaimedMultiplayerCash, INT_MAX);
     },
     0, 1, 1, 0, 0, 0},
    {"NegativeUnclaimedCashIsNone", Ping({{"unclaimed", "Y"}, {"unclaimed_cash", -300}}), nullptr,
     [](const GameManager& gm, engine::PrefsStore&) { EXPECT_EQ(gm.unclaimedMultiplayerCash, 0); }, 0, 1, 1, 0, 0, 0},
    {"LastWeeksToppersAreKept",
     Ping({{"pWeekWin", {{"dataExist", "Y"}, {"winners", Json::array({{{"qv_id", 5}, {"position", 1}, {"points", 90}, {"displayname", "ACE"}, {"avatar_index", 1}, {"current_player", "N"}}})}}}}),
     nullptr,
     [](const GameManager& gm, engine::PrefsStore&) {
         EXPECT_TRUE(gm.canShowPreviousWeekToppersListInLobby);
         ASSERT_EQ(NetworkClient::instance->previousWeekToppers.winners.size(), 1u);
         EXPECT_EQ(NetworkClient::instance->previousWeekToppers.winners[0].displayname, "ACE");
         EXPECT_EQ(NetworkClient::instance->previousWeekToppers.winners[0].points, 90);
     },
     0, 0, 1, 0, 0, 0},
    {"MaintenanceMissingIsMaintenance", Ping({{"maintenance", nullptr}, {"maintenance_time", 3725}}), nullptr,
     [](const GameManager& gm, engine::PrefsStore&) {
         // A missing "maintenance" counts as maintenance, not as "N". The remaining time is taken
         // as well, and the poster event is not raised.
         EXPECT_TRUE(gm.multiplayerMaintenance);
         EXPECT_FLOAT_EQ(gm.maintanenceModeRemainingTime, 3725);
         EXPECT_FALSE(gm.forcedUpdate);
         // The notice's listener takes over from the blocker.
         EXPECT_TRUE(NetworkClient::instance->blocker->activeSelf());
     },
     0, 0, 0, 0, 1, 0},
    {"ForcedUpdateStopsBeforeMaintenance", Ping({{"forced_update", "Y"}, {"maintenance", "Y"}}), nullptr,
     [](const GameManager& gm, engine::PrefsStore&) {
         EXPECT_TRUE(gm.forcedUpdate);
         // Both notices are "Y" in this answer, yet the maintenance flag stays unset: the forced
         // update is handled first and ends the handling there.
         EXPECT_FALSE(gm.multiplayerMaintenance);
         EXPECT_TRUE(NetworkClient::instance->blocker->activeSelf());
     },
     0, 0, 0, 0, 0, 1},
    {"AnUnknownAccountForgetsTheStoredOne", Ping({{"status", "E"}, {"qv_id", 0}}),
     [](GameManager& gm, engine::PrefsStore& s) {
         // Memory and store are both seeded, so that forgetting has to be seen in each of them.
         gm.qvid = 55;
         gm.validated = 1;
         gm.isGuestUser = 1;
         s.SetInt("QVID", 55);
         s.SetInt("VU", 1);
         s.SetInt("GU", 1);
     },
     [](const GameManager& gm, engine::PrefsStore& s) {
         // The keys must be gone, not set to 0; GetInt with a fallback of 0 could not tell the two
         // apart.
         EXPECT_FALSE(s.HasKey("QVID"));
         EXPECT_FALSE(s.HasKey("VU"));
         EXPECT_FALSE(s.HasKey("GU"));
         EXPECT_EQ(gm.qvid, 0);
         EXPECT_EQ(gm.validated, 0);
         EXPECT_EQ(gm.isGuestUser, 0);
         EXPECT_FALSE(gm.canShowPreviousWeekToppersListInLobby);
     },
     0, 0, 1, 1, 0, 0},
    {"AnUnknownAccountWithANewIdStoresItAfterForgetting", Ping({{"status", "E"}, {"qv_id", 88}}),
     [](GameManager& gm, engine::PrefsStore& s) {
         gm.qvid = 55;
         s.SetInt("VU", 1);
     },
     [](const GameManager& gm, engine::PrefsStore& s) {
         // The order matters: the old account is forgotten first and the new id is stored after
         // it. The other way round would erase 88 again. VU, seeded as 1, shows that the
         // forgetting did take place.
         EXPECT_EQ(s.GetInt("QVID", 0), 88);
         EXPECT_EQ(gm.qvid, 88);
         EXPECT_FALSE(s.HasKey("VU"));
     },
     0, 0, 1, 1, 0, 0},
    {"ANonJsonBodyIsARefusal", {{"body", "<html>busy</html>"}},
     [](GameManager& gm, engine::PrefsStore& s) { s.SetInt("QVID", 55); gm.qvid = 55; },
     [](const GameManager& gm, engine::PrefsStore& s) {
         EXPECT_EQ(gm.qvid, 55);  // not "E": the account stays
         EXPECT_EQ(s.GetInt("QVID", 0), 55);
     },
     0, 0, 1, 1, 0, 0},
    {"AnEmptyBodyChangesNothing", {{"body", ""}}, nullptr,
     [](const GameManager&, engine::PrefsStore&) { EXPECT_FALSE(NetworkClient::instance->blocker->activeSelf()); }, 0, 0, 0, 0, 0, 0},
    {"AnHttpErrorIsToasted", {{"code", 500}, {"body", "oops"}}, nullptr,
     [](const GameManager&, engine::PrefsStore&) {
         // An HTTP error changes no account data and raises no event; the player learns of it by
         // this one toast. A dropped connection, in the next row, has a text of its own.
         EXPECT_EQ(ToastCount("Error from server please try later!"), 1);
     },
     0, 0, 0, 0, 0, 0},
    {"ADroppedConnectionIsANetworkFailure", {{"drop", true}}, nullptr,
     [](const GameManager&, engine::PrefsStore&) {
         EXPECT_EQ(ToastCount("Please check your network connection & Try again."), 1);
     },
     0, 0, 0, 0, 0, 0},
};

// The row names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Answers, AccountCheck, ::testing::ValuesIn(kPingCases),
                         [](const ::testing::TestParamInfo<PingCase>& i) { return std::string(i.param.name); });

TEST_F(ServerRequests, AnAnswerLaterThanTheTimeOutIsANetworkFailure) {
    // A short limit keeps the test quick. The held answer below never beats it, so the request has
    // to end by itself.
    client->requestTimeout = 0.3f;
    int& done = Count(client->OnCloseClaimCash);
    AnswerWith("update_unclaimed_data", {{"hold", true}});
    gm->unclaimedMultiplayerCash = 500;
    const int cash = gm->userCoins;
    client->StartRoutine(client->ClaimUnclaimedMultiplayerCash());
    // The close event is raised on failure as well as on success, which is why it can serve as the
    // end of the wait here.
    ASSERT_TRUE(Until([&] { return done == 1; }));
    h.Frames(1);
    EXPECT_EQ(ToastsSaying("Please check your network connection!"), 1);
    // 500 was waiting to be claimed, and a claim that got no answer must not pay it out.
    EXPECT_EQ(gm->userCoins, cash);
    EXPECT_FALSE(BlockerShown());
}

TEST_F(ServerRequests, ClaimedCashIsAddedOnceAndClampedAndARefusalRaisesTheServerError) {
    int& closed = Count(client->OnCloseClaimCash);
    int& error = Count(client->OnErrorFromServer);
    gm->userCoins = INT_MAX - 10;
    gm->unclaimedMultiplayerCash = 500;
    gm->userHasMultiplayerUnclaimedCash = true;
    client->StartRoutine(client->ClaimUnclaimedMultiplayerCash());
    ASSERT_TRUE(Until([&] { return closed == 1; }));
    EXPECT_EQ(gm->userCoins, INT_MAX);
    EXPECT_EQ(h.store.GetInt("userCoins", 0), INT_MAX);
    // The whole 500 is used up although 10 of it fitted; no remainder stays to be claimed again.
    EXPECT_EQ(gm->unclaimedMultiplayerCash, 0);
    EXPECT_FALSE(gm->userHasMultiplayerUnclaimedCash);
    EXPECT_TRUE(gm->canUpdateUserCoins);
    EXPECT_EQ(h.store.GetInt("HUSP", 0), 1);

    AnswerWith("update_unclaimed_data", {{"json", {{"status", "E"}}}});
    gm->unclaimedMultiplayerCash = 100;
    gm->userCoins = 1000;
    client->StartRoutine(client->ClaimUnclaimedMultiplayerCash());
    ASSERT_TRUE(Until([&] { return closed == 2; }));
    // The counters run through the whole test, so 1 here also shows that the successful claim
    // raised no error, just as closed reaches 2 because the refusal closes the panel too.
    EXPECT_EQ(error, 1);
    EXPECT_EQ(gm->userCoins, 1000);
    EXPECT_FALSE(BlockerShown());
}

TEST_F(ServerRequests, RegistrationStoresTheIdOrKeepsTheRefusal) {
    int& sent = Count(client->OnVerificationCodeSent);
    int& invalid = Count(client->OnInvalidMailID);
    gm->userMailAddress = "racer@example.com";
    AnswerWith("qv_id_registration", {{"json", {{"status", "S"}, {"qv_id", 901}, {"maintenance", "N"}, {"forced_update", "N"}}}});
    client->StartRoutine(client->SendEmailForVerification());
    ASSERT_TRUE(Until([&] { return sent == 1; }));
    // The address is written to the store once the server has accepted it, together with the new
    // id, which is kept in memory as well.
    EXPECT_EQ(h.store.GetString("UEMA", ""), "racer@example.com");
    EXPECT_EQ(gm->qvid, 901);
    EXPECT_EQ(h.store.GetInt("QVID", 0), 901);

    AnswerWith("qv_id_registration", {{"json", {{"status", "E"}, {"msg", "taken"}}}});
    client->StartRoutine(client->SendEmailForVerification());
    ASSERT_TRUE(Until([&] { return invalid == 1; }));
    // On a refusal the server's message is kept in mailidInDB, despite that name, and the blocker
    // is taken down.
    EXPECT_EQ(gm->mailidInDB, "taken");
    EXPECT_FALSE(BlockerShown());
}

TEST_F(ServerRequests, AVerifiedCodeWithSavedProgressFetchesItEvenUnderAForcedUpdate) {
    int& forced = Count(client->OnForcedUpdate);
    int& verified = Count(client->OnCodeVerifiedSuccessfully);
    // Progress and a forced update arrive in one answer. The progress request must still go out,
    // while the notice takes the place of the verified event and the account is not marked as
    // validated.
    AnswerWith("verify_otp", {{"json", {{"status", "S"}, {"has_progress", "Y"}, {"forced_update", "Y"}}}});
    AnswerWith("get_player_progress_data", {{"json", {{"status", "N"}}}});
    client->StartRoutine(client->VerifyOTP());
    ASSERT_TRUE(Until([&] { return Requests("/get_player_progress_data").size() == 1; }));
    EXPECT_EQ(forced, 1);
    EXPECT_EQ(verified, 0);
    EXPECT_NE(gm->validated, 1);

    AnswerWith("verify_otp", {{"json", {{"status", "S"}, {"displayname", ""}, {"maintenance", "N"}, {"forced_update", "N"}}}});
    client->StartRoutine(client->VerifyOTP());
    ASSERT_TRUE(Until([&] { return verified == 1; }));
    // An empty displayname still leaves the player with a name in memory, but none is written to
    // the store.
    EXPECT_EQ(gm->playerName, "TOVA NIX");
    EXPECT_FALSE(h.store.HasKey("playerName"));
    EXPECT_EQ(gm->validated, 1);
    EXPECT_EQ(h.store.GetInt("VU", 0), 1);
    // The fallback is -1, so this proves that 0 was written and not that the key is missing.
    EXPECT_EQ(h.store.GetInt("GU", -1), 0);
}

TEST_F(ServerRequests, AProfileNameChangeFromTheHeaderKeepsTheNoticesQuiet) {
    int& forced = Count(client->OnForcedUpdate);
    int& named = Count(client->OnUserUniqueNameSetted);
    gm->playerProfileUpdatedInHeaderPanel = true;
    AnswerWith("update_profile", {{"json", {{"status", "S"}, {"forced_update", "Y"}}}});
    // Run is used because no event marks the end of this answer: the notice is expected to stay
    // silent. One Run per endpoint keeps its default count right.
    Run(client->UserUniqueName(), "update_profile");
    EXPECT_EQ(forced, 0);
    // Just the event is held back; the flag is still set from the answer.
    EXPECT_TRUE(gm->forcedUpdate);
    EXPECT_FALSE(BlockerShown());

    gm->playerProfileUpdatedInHeaderPanel = false;
    gm->playerName = "NEWNAME";
    AnswerWith("update_profile", {{"json", {{"status", "S"}, {"forced_update", "N"}, {"maintenance", "N"}}}});
    client->StartRoutine(client->UserUniqueName());
    ASSERT_TRUE(Until([&] { return named == 1; }));
    EXPECT_EQ(h.store.GetString("playerName", ""), "NEWNAME");
    // An "N" clears the flag that the earlier answer set, so the state follows the latest answer.
    EXPECT_FALSE(gm->forcedUpdate);
}

TEST_F(ServerRequests, TheMultiplayerConfigurationStoresTheRoomsAndOnlyAVerifiableSocketAddress) {
    int& received = Count(client->OnMultiplayerConfigDataReceived);
    int& failed = Count(client->OnErrorReceivingMultiplayerConfigData);
    const std::string socket = "wss://game.example:52400/socket.io/?EIO=4&transport=websocket";
    // The limits are chosen to test each side: 9 global players are cut to 5, and 2 private ones
    // are kept. globalVoiceChat is not sent, and voice chat in global rooms is expected to stay
    // off although voiceChat is "Y".
    AnswerWith("multiplayer_config", {{"json", {{"status", "S"}, {"multiplayer_base_url", socket}, {"forced_update", "Y"},
                                                 {"maintenance", "N"}, {"voiceChat", "Y"}, {"updPosDataDur", 0.2},
                                                 {"maxPlayersInGlobal", 9}, {"maxPlayersInPrivate", 2},
                                                 {"lobby_wait_time", 12}, {"can_use_wait_timer", "Y"}}}});
    client->StartRoutine(client->GetMultiplayerConfigData());
    ASSERT_TRUE(Until([&] { return received == 1; }));
    EXPECT_EQ(gm->multiplayer_base_url, socket);
    // Unlike in the account check, a forced update here is recorded without stopping the rest; the
    // received event is raised and the other settings are applied.
    EXPECT_TRUE(gm->forcedUpdate);
    EXPECT_FALSE(gm->multiplayerMaintenance);
    EXPECT_EQ(gm->gotMultiplayerConfigData, 1);
    EXPECT_TRUE(gm->enableVoiceChat);
    EXPECT_FALSE(gm->enableVoiceChatInGlobal);
    EXPECT_FLOAT_EQ(gm->sendUpdatePositionDuration, 0.2f);
    EXPECT_EQ(gm->maximumPlayersAllowedInMultiplayer, 5);  // the room tables hold five
    EXPECT_EQ(gm->maximumPlayersAllowedInMultiplayerPrivateRoom, 2);
    EXPECT_TRUE(gm->canUseWaitTimerToPlayersJoin);
    EXPECT_FLOAT_EQ(gm->globalRaceWaitTimerToPlayersJoin, 12);

    // Unencrypted to another machine: refused, the last good address stays.
    AnswerWith("multiplayer_config", {{"json", {{"status", "S"}, {"multiplayer_base_url", "ws://game.example/socket.io/"}}}});
    client->StartRoutine(client->GetMultiplayerConfigData());
    // A refused address does not make the whole answer fail: the event is still raised, and just
    // the address is left as it was.
    ASSERT_TRUE(Until([&] { return received == 2; }));
    EXPECT_EQ(gm->multiplayer_base_url, socket);

    // The answer took the player on into the garage. There a network or HTTP failure is toasted
    // once, by the request; a refusal or an answer that is no record is not.
    ASSERT_TRUE(Until([&] { return engine::SceneManager::ActiveSceneName() == kGarageScene; }));
    // toast is the one text expected for the answer, or null where the failure must stay silent.
    struct Failure {
        Json answer;
        const char* toast;
    };
    const Failure failures[] = {{{{"json", {{"status", "E"}}}}, nullptr},
                                {{{"body", ""}}, nullptr},
                                {{{"body", "not json"}}, nullptr},
                                {{{"code", 503}, {"body", "down"}}, "Connection error try again after sometime!"},
                                {{{"drop", true}}, "Please check your network connection!"}};
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.answer.dump());
        h.Seconds(2.5f);  // the earlier toasts have gone
        // failed is a reference that goes on counting, so its value is copied before each request
        // and an increase of one is awaited.
        const int before = failed;
        server.Answer("/multiplayer_config", Json::array({f.answer}));
        client->StartRoutine(client->GetMultiplayerConfigData());
        ASSERT_TRUE(Until([&] { return failed == before + 1; }));
        h.Frames(1);
        if (f.toast) {
            EXPECT_EQ(ToastCount(f.toast), 1);
        }
        // Adding both texts catches a wrong or extra toast: a 503 must give 1 + 0, and a refusal 0
        // + 0.
        EXPECT_EQ(ToastCount("Connection error try again after sometime!") + ToastCount("Please check your network connection!"),
                  f.toast ? 1 : 0);
        EXPECT_FALSE(BlockerShown());
    }
    EXPECT_EQ(received, 2);
}

TEST_F(ServerRequests, TheLeaderboardIsKeptAndRaisesTheEventOfTheWeekAskedFor) {
    int& current = Count(client->OnCurrentLBDataLoaded);
    int& previous = Count(client->OnPreviousLBDataLoaded);
    int& error = Count(client->OnErrorFromServer);
    const Json board = {{"status", "S"}, {"week_id", 40}, {"week_ending_duration", 3600}, {"dataExist", "Y"},
                        {"forced_update", "N"}, {"maintenance", "N"},
                        {"winners", Json::array({{{"qv_id", 1}, {"position", 1}, {"points", 70}, {"displayname", "A"}}})}};
    AnswerWith("get_leaderboard_data", {{"json", board}});
    // Run waits on the request because no event will come: without a clicked week the board is
    // stored quietly.
    Run(client->GetLeaderBoardData(40, 1), "get_leaderboard_data");
    EXPECT_EQ(current + previous, 0);  // neither week was clicked
    EXPECT_EQ(client->leaderBoardData.winners.size(), 1u);
    EXPECT_TRUE(gm->leaderBoardDataExist);

    gm->currentWeekLeaderBoardClicked = true;
    // The board set above is asked for again; this time the click decides which event is raised.
    client->StartRoutine(client->GetLeaderBoardData(40, 1));
    ASSERT_TRUE(Until([&] { return current == 1; }));
    EXPECT_FLOAT_EQ(gm->currentWeekEndingTime, 3600);
    EXPECT_EQ(gm->multiplayerCurrentWeekId, 40);
    // The click is used up by its answer, so a later load does not raise the event again. The
    // refusal below clears the other week's click in the same way.
    EXPECT_FALSE(gm->currentWeekLeaderBoardClicked);
    EXPECT_TRUE(BlockerShown());  // the lobby hides it once the list is shown

    gm->previousWeekLeaderBoardClicked = true;
    AnswerWith("get_leaderboard_data", {{"json", {{"status", "E"}}}});
    client->StartRoutine(client->GetLeaderBoardData(39, 0));
    ASSERT_TRUE(Until([&] { return error == 1; }));
    EXPECT_FALSE(gm->previousWeekLeaderBoardClicked);
    EXPECT_FALSE(BlockerShown());
    EXPECT_EQ(previous, 0);
}

TEST_F(ServerRequests, ANoticeThatNoScreenShowsHidesTheBlocker) {
    for (const char* notice : {"forced_update", "maintenance"}) {
        SCOPED_TRACE(notice);
        // Just the poster event is counted. Counting the notices would give them listeners, and
        // the blocker would then stay up as it does in the account check.
        int& poster = Count(client->OnLobbyPosterInfoReceived);
        server.Answer("/check_qv_id", Json::array({Ping({{notice, "Y"}})}));
        client->StartRoutine(client->MultiplayerFirstPingToTheServer());
        // The blocker must be seen first, or the wait for it to go would pass before the request
        // had done anything.
        ASSERT_TRUE(BlockerShown());
        ASSERT_TRUE(Until([&] { return !BlockerShown(); }));
        EXPECT_EQ(poster, 0);
    }
    // The notice is recorded even when nobody listens, so a screen opened later can still read it.
    EXPECT_TRUE(gm->multiplayerMaintenance);
}
