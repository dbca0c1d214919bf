// The room protocol against the stand-in: every record the game sends, and the room events
// the server sends, each fed through the real socket.
#include "engine/math/quaternion.h"
#include "engine/ui/text.h"
#include "game/driving/car_settings.h"
#include "game/online/network_identity.h"
#include "game/online/online_fixture.h"

using namespace game;
using Json = SocketTestServer::Json;

namespace {

// A "spawn" with every key, as the server sends one.
Json Spawn(const std::string& id, int index, const std::string& name) {
    // The neighbouring keys "ci", "wi", "coi" and "li" hold 2, 3, 4 and 5, so a mix-up between
    // them shows in the assertions. "h" and "pr" are 0, which is neither host nor ready; a test
    // that needs them sets them on the returned object. The "td" plan has two vehicles, so "tvo"
    // and "tvln" have two entries each.
    return Json{{"i", id},     {"index", index}, {"un", name}, {"ci", 2},     {"wi", 3},  {"coi", 4},
                {"li", 5},     {"s", 6.5},       {"np", "NP"}, {"sul", 2},    {"bul", 3}, {"hul", 4},
                {"ali", 1},    {"uc", 4200},     {"pr", 0},    {"h", 0},      {"mp", 3},  {"uls", 1},
                {"trp", 14},   {"trw", 6},       {"lighting", 2}, {"l", 1},  {"ri", 2},
                {"td", {{"ttv", 2}, {"tvo", {1, 0}}, {"tvln", {2, 3}}, {"tlma", {10, 11, 12, 13}},
                        {"tlms", {1, 2, 3, 4}}, {"d", 40}}},
                {"loi", "L1"}};
}

}  // namespace

// Each case starts with the game in the garage, where the opponents' cars get their spots, but not
// yet connected: tests set up fields and counters first and then call Join.
class Rooms : public SocketTest {
protected:
    void SetUp() override {
        SocketTest::SetUp();
        EnterGarage();
    }
    // Connects for the global room (or a private one) and runs until "register" is handled.
    void Join(bool global = true) {
        // Join leaves exactly one of the two flags true. Tests that change the kind of room later
        // set the flags themselves and keep the same connection.
        gm->inGlobalRoom = global;
        gm->inPrivateRoom = !global;
        // A failed ASSERT inside a helper returns from that helper alone; the wrapper makes Join
        // stop as well, instead of waiting for a player count that cannot come.
        ASSERT_NO_FATAL_FAILURE(ConnectAndRegister());
        // The stand-in answers "getPlayerInfo" with its own count (3); a marker sent before that
        // answer is in would be overwritten by it.
        ASSERT_TRUE(Until([&] { return gm->totalNumberofRacersOnline == 3; }));
        h.Seconds(2.5f);  // the connection's own toast has gone
    }
    // The server sends the event; runs until the game has handled it (events are handled in
    // order, so a marker event sent after it tells).
    void ServerSends(const std::string& event, const Json& data) {
        Json command{{"cmd", "emit"}, {"event", event}};
        // With null data the key is left out altogether, so the event goes out without a payload,
        // as "CanStartTheRace" does.
        if (!data.is_null()) command["data"] = data;
        server.Command(command);
        const int mark = 1000 + ++marks_;
        server.Command({{"cmd", "emit"}, {"event", "racersOnline"}, {"data", {{"ro", mark}}}});
        // Once the mark is visible the event's handler has run, but effects the game delays, such
        // as the leaver's toast, still need h.Seconds afterwards.
        ASSERT_TRUE(Until([&] { return gm->totalNumberofRacersOnline == mark; }));
    }
    // Reads the log as it stands at the call. A record the game has only just sent may not be in
    // it yet, so tests that expect one wait with WaitForLog first.
    std::vector<Json> Sent(const std::string& event) { return Emitted(server.Log(), event); }
    // The scene object name of an opponent's car, "Carp2" for "p2". The own player's object is
    // named differently, "Player (p1)".
    static std::string Car(const std::string& id) { return "Car" + id; }

    // Starts at 0 for each case, because GoogleTest builds a new fixture object for every test.
    int marks_ = 0;
};

// The payload is compared as dumped text, so the order of the keys counts as well as their values.
// A key added or moved in the record needs the same change in the expected strings.
TEST_F(Rooms, JoinGameCarriesTheRoomAndThePlayerInTheListedOrder) {
    struct Case {
        const char* name;
        bool global, hoster;
        const char* expected;
    };
    // All three cases run with a private bet of 6000, 3 players and the code "K7Q2" set. The
    // global room ignores these and sends 2000, 5 and an empty "ri". The private host sends 6000
    // and 3 but still an empty "ri", and the member alone sends the code. "c" is the qvid 3131 set
    // by the fixture.
    const Case cases[] = {
        {"global", true, false,
         R"({"r":"global","b":2000,"m":5,"mi":2,"h":0,"ri":"","uc":7300,"c":3131,"u":"ZOE","pl":0,"a":161,"g":1,"trp":12,"trw":4})"},
        {"privateHost", false, true,
         R"({"r":"private","b":6000,"m":3,"mi":2,"h":1,"ri":"","uc":7300,"c":3131,"u":"ZOE","pl":0,"a":161,"g":1,"trp":12,"trw":4})"},
        {"privateMember", false, false,
         R"({"r":"private","b":6000,"m":3,"mi":2,"h":0,"ri":"K7Q2","uc":7300,"c":3131,"u":"ZOE","pl":0,"a":161,"g":1,"trp":12,"trw":4})"},
    };
    gm->userCoins = 7300;
    gm->playerName = "ZOE";
    gm->noOfRacesPlayedInMultiplayerByThisUser = 12;
    gm->noOfRacesWonInMultiplayerByThisUser = 4;
    gm->betAmountInPrivateRoom = 6000;
    gm->numberOfPlayers = 3;
    gm->roomCodeInPrivate = "K7Q2";
    // One connection serves all the cases; the loop flips the room flags under it and asks to join
    // again.
    Join();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->inGlobalRoom = c.global;
        gm->inPrivateRoom = !c.global;
        gm->hoster = c.hoster;
        // The stand-in answers with rooms of its own, which may change these.
        gm->betAmountInPrivateRoom = 6000;
        gm->numberOfPlayers = 3;
        gm->roomCodeInPrivate = "K7Q2";
        client->AttemptToJoinGame();
        EXPECT_TRUE(BlockerShown());
        EXPECT_EQ(client->blocker_StatusText->text, "Joining in the room... \n Please wait!");
        // The loop variable is a reference into the array, so the pointer difference gives the
        // case's index: the third case has index 2 and waits for 3 joins. Copying the case in the
        // loop would break this.
        ASSERT_TRUE(server.WaitForLog([&](const Json& log) { return Emitted(log, "joinGame").size() == size_t(&c - cases + 1); }));
        EXPECT_EQ(Sent("joinGame").back().dump(), c.expected);
    }
    // The flags of the last case, privateMember, still hold here. Game type 1 is sent as "g":2,
    // one higher than the field, and iOS as "pl":1.
    gm->gameType = 1;
    gm->platform = GameManager::Platform::iOS;
    client->AttemptToJoinGame();
    // Three joins from the loop and this one.
    ASSERT_TRUE(server.WaitForLog([&](const Json& log) { return Emitted(log, "joinGame").size() == 4; }));
    EXPECT_EQ(Sent("joinGame").back()["pl"], 1);
    EXPECT_EQ(Sent("joinGame").back()["g"], 2);
}

TEST_F(Rooms, EveryEmitterSendsItsRecordAtOnce) {
    struct Case {
        const char* event;
        std::function<void(NetworkClient&)> send;
        const char* expected;  // "null": no payload
    };
    // The event names are the protocol's own spelling, "UpdateUerCash" included, and must match it
    // letter for letter. The lobby state travels as its number, so StartLocked becomes 6.
    const Case cases[] = {
        {"ChangeLobbyState", [](NetworkClient& c) { c.ChangeLobbyState(PlayerNetState::StartLocked); }, R"({"l":6})"},
        {"ChangeLocation", [](NetworkClient& c) { c.ChangeTheLocationinMultiplayerPrivateRace(2, 1); }, R"({"l":2,"ri":1})"},
        {"getRaceDetails", [](NetworkClient& c) { c.GetRaceDetails(); }, "null"},
        {"updateRaceDetails", [](NetworkClient& c) { c.UpdateRaceDetails(3, 9); }, R"({"w":3,"p":9})"},
        {"updateTotalRacesPlayed", [](NetworkClient& c) { c.UpdateTotalRacePlayedInDB(); }, "null"},
        {"UpdateUerCash", [](NetworkClient& c) { c.UpdateCurrentUserCashWhenPrivateGameoverToGarage(4500); }, R"({"u":4500})"},
        {"OnPrivateBetAmountChanged", [](NetworkClient& c) { c.BetAmountChangedInPrivateRoom(8000); }, R"({"b":8000})"},
        {"PlayerReady", [](NetworkClient& c) { c.PlayerReadyInPrivateRoom(1); }, R"({"p":1})"},
        {"kickout", [](NetworkClient& c) { c.KickOutPlayerFromTheLobby("p4"); }, R"({"i":"p4"})"},
        {"UpdateTiles", [](NetworkClient& c) { c.UpdateTilesTexture(3); }, R"({"t":3})"},
        {"EmojiTaunt", [](NetworkClient& c) { c.EmojiTaunt(5); }, R"({"e":5})"},
    };
    Join(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        c.send(*client);
        ASSERT_TRUE(server.WaitForLog([&](const Json& log) { return !Emitted(log, c.event).empty(); }));
        // Emitted gives an empty Json for an event without a payload, and that dumps as "null", so
        // one text comparison covers both kinds.
        EXPECT_EQ(Sent(c.event).back().dump(), c.expected);
    }
}

TEST_F(Rooms, SpawnsFillTheSlotsAndMakeTheObjects) {
    // Subscribed before joining, so raises during the connection would count too. The reference
    // stays good while more counters are added, because the counts live in a std::map, whose
    // elements do not move.
    int& updated = Count(client->OnRoomPlayersUpdated);
    int& located = Count(client->OnLocationUpdated);
    Join();
    // "p1" is the player's own id here: further down its object is the one with isControlling set.
    ServerSends("spawn", Spawn("p1", 0, "ZOE"));
    // Slot 3 leaves 1 and 2 empty, which shows that the tables are filled by "index" and not by
    // order of arrival.
    ServerSends("spawn", Spawn("p2", 3, "<b>RIVAL</b>"));

    ASSERT_EQ(client->userIDsArray.size(), 5u);  // the global room's size from "register"
    EXPECT_EQ(client->userIDsArray[0], "p1");
    EXPECT_EQ(client->userIDsArray[3], "p2");
    EXPECT_EQ(client->userNamesArray[3], "<b>RIVAL</b>");
    // A free slot holds -1 in both tables, so only 0 and 3 are taken. The lobby state 1 is the
    // spawn's "uls".
    EXPECT_EQ(client->networkStatusCodeArray, (std::vector<int>{1, -1, -1, 1, -1}));
    EXPECT_EQ(client->userlobbyStatesArray, (std::vector<int>{1, -1, -1, 1, -1}));
    // Before any result, the rank entry of a slot is the slot's own number.
    EXPECT_EQ(gm->careerRacePlayersRankIndex[3], 3);
    EXPECT_EQ(gm->avatarLogoArray[3], 1);
    EXPECT_EQ(gm->noOfRacesPlayedInMultiplayer[3], 14);
    EXPECT_EQ(gm->noOfRacesWonInMultiplayer[3], 6);
    EXPECT_EQ(gm->environmentRandomType, 2);
    EXPECT_EQ(gm->playerNameInGlobal[3], "<b>RIVAL</b>");
    EXPECT_EQ(gm->noOfPlayersJoinedInGlobal, 2);
    EXPECT_EQ(updated, 2);
    // Own spawn in the global room: the room's location and road, the traffic plan, the totals asked.
    EXPECT_EQ(gm->multiplayerLocation, 1);
    EXPECT_EQ(gm->multiplayerRoadSetStartIndex, 2);
    // One raise after two spawns: the opponent's spawn carries "l" and "ri" too, but does not
    // announce a location. The same goes for the single "getRaceDetails" below.
    EXPECT_EQ(located, 1);
    EXPECT_EQ(client->trafficVehicleOrder, (std::vector<int>{1, 0}));
    EXPECT_EQ(client->trafficVehicleLaneNumber, (std::vector<int>{2, 3}));
    EXPECT_EQ(client->trafficLaneMaxAccel, (std::vector<float>{10, 11, 12, 13}));
    EXPECT_EQ(client->trafficVehicleMaxSpeedReachingDuration, (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(Sent("getRaceDetails").size(), 1u);
    EXPECT_FALSE(BlockerShown());
    EXPECT_EQ(ToastsSaying("ZOE Spawned!"), 1);
    EXPECT_EQ(ToastsSaying("<b>RIVAL</b> Spawned!"), 1);
    // Names come from other players and may contain tags. With rich text off, the toast shows the
    // name's "<b>" as characters instead of applying it.
    for (auto* t : engine::SceneObject::FindObjectsOfType<ToastPopupMessage>()) {
        if (t->message.find("RIVAL") != std::string::npos) {
            EXPECT_FALSE(t->toastMessage_Text->richText);
        }
    }

    // The opponent's car carries its spawn; both objects go under the container 0.5 s later.
    engine::SceneObject* rival = engine::SceneObject::Find(Car("p2"));
    ASSERT_TRUE(rival);
    auto* settings = rival->GetComponent<CarSettings>();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->opponent_multiplayerId, "p2");
    EXPECT_EQ(settings->carId, 2);
    EXPECT_EQ(settings->wheelId, 3);
    EXPECT_EQ(settings->colorId, 4);
    EXPECT_EQ(settings->lightId, 5);
    EXPECT_FLOAT_EQ(settings->multiplayer_StanceValue, 6.5f);
    EXPECT_EQ(settings->multiplayer_NamePlate, "NP");
    EXPECT_EQ(settings->multiplayer_HandlingUL, 4);
    // The garage spot and the room slot are numbered apart: this opponent sits in slot 3 but takes
    // spot 1, the first one for opponents.
    EXPECT_EQ(settings->opponentPlayersLobbyPosition, 1);
    EXPECT_EQ(client->otherPlayersPosInGarage, (std::vector<int>{1}));
    // The two tables start from different values, 8.33 and 8.3. Despite its name,
    // otherPlayersCarAccel also gets an entry for the own player, "p1".
    EXPECT_FLOAT_EQ(client->otherPlayersTargetAccel["p2"], 8.33f);
    EXPECT_FLOAT_EQ(client->otherPlayersCarAccel["p2"], 8.3f);
    EXPECT_FLOAT_EQ(client->otherPlayersCarAccel["p1"], 8.3f);
    h.Seconds(0.6f);
    // Looking up the full path proves the parent as well as the name. The rival pointer taken
    // earlier is still used below, since going under the container moves the car and does not
    // replace it.
    engine::SceneObject* own = engine::SceneObject::Find("Multiplayer_NetworkClient/networkContainer/Player (p1)");
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->GetComponent<NetworkIdentity>()->isControlling);
    ASSERT_TRUE(engine::SceneObject::Find("Multiplayer_NetworkClient/networkContainer/" + Car("p2")));
    auto* identity = rival->GetComponent<NetworkIdentity>();
    EXPECT_EQ(identity->id, "p2");
    EXPECT_FALSE(identity->isControlling);
    EXPECT_EQ(identity->socket.get(), client);
    // One entry for each player, the own one included.
    EXPECT_EQ(client->serverObjects.size(), 2u);
}

TEST_F(Rooms, OpponentsTakeTheLowestFreeGarageSpot) {
    Join();
    ServerSends("spawn", Spawn("p1", 0, "ZOE"));
    // Players p2 to p5 go into slots 1 to 4, which fills the room of five together with the own
    // player in slot 0.
    for (int i = 2; i <= 5; ++i) ServerSends("spawn", Spawn("p" + std::to_string(i), i - 1, "R" + std::to_string(i)));
    EXPECT_EQ(client->otherPlayersPosInGarage, (std::vector<int>{1, 2, 3, 4}));
    ServerSends("disconnected", {{"i", "p3"}, {"u", "R3"}});
    EXPECT_FALSE(engine::SceneObject::Find(Car("p3")));
    // The list is kept in order of arrival, so removing p3 takes the 2 out of the middle and the
    // other cars stay where they are.
    EXPECT_EQ(client->otherPlayersPosInGarage, (std::vector<int>{1, 3, 4}));
    ServerSends("spawn", Spawn("p6", 2, "R6"));
    // With 1, 3 and 4 taken, the lowest free spot is 2. It is added at the end of the list because
    // p6 came last, so the list is not sorted and its position says nothing about the spot.
    EXPECT_EQ(client->otherPlayersPosInGarage, (std::vector<int>{1, 3, 4, 2}));
    EXPECT_EQ(client->otherPlayersCarSettings["p6"]->opponentPlayersLobbyPosition, 2);
}

TEST_F(Rooms, ASecondSpawnForAKnownPlayerReplacesTheFirst) {
    Join();
    ServerSends("spawn", Spawn("p1", 0, "ZOE"));
    ServerSends("spawn", Spawn("p2", 1, "RIVAL"));
    // The same id comes back with another slot, name and car, so whatever is left over from the
    // first spawn can be told from the second.
    Json again = Spawn("p2", 2, "RIVAL2");
    again["ci"] = 5;
    ServerSends("spawn", again);
    h.Frames(2);
    EXPECT_EQ(engine::SceneObject::FindAll(Car("p2")).size(), 1u);
    EXPECT_EQ(client->otherPlayersCarSettings["p2"]->carId, 5);
    // The first car's spot is given back before the new one is chosen. Otherwise the replacement
    // would stand on spot 2, or spot 1 would be listed twice.
    EXPECT_EQ(client->otherPlayersPosInGarage, (std::vector<int>{1}));
    EXPECT_EQ(client->userIDsArray[2], "p2");
    EXPECT_EQ(client->SlotOf("p2"), 2);
    EXPECT_EQ(client->userNamesArray[2], "RIVAL2");
    // The old slot must be emptied, or "p2" would be in slots 1 and 2 at once and a lookup by id
    // could find the stale one.
    EXPECT_EQ(client->userIDsArray[1], "");
    EXPECT_EQ(client->networkStatusCodeArray, (std::vector<int>{1, -1, 1, -1, -1}));
    // Still two players: a replacement does not count as another one joining.
    EXPECT_EQ(gm->noOfPlayersJoinedInGlobal, 2);
    EXPECT_EQ(client->serverObjects.size(), 2u);
}

TEST_F(Rooms, ReceivedValuesAreDecodedBareOrQuoted) {
    Join();
    ServerSends("spawn", Spawn("p1", 0, "ZOE"));
    Json quoted = Spawn("p2", 1, "Zo\u00e9 \"Z\"");
    // The quoted "1" must be read as slot 1, and the " 4 " below as car 4 with its blanks ignored.
    quoted["index"] = "1";
    quoted["ci"] = " 4 ";
    quoted["uc"] = "900";  // cash must be a bare number here: not taken
    ServerSends("spawn", quoted);
    EXPECT_EQ(client->userIDsArray[1], "p2");
    // The quote before the Z becomes a second blank next to the existing one, and the blank left
    // by the closing quote is trimmed from the end.
    EXPECT_EQ(client->userNamesArray[1], "Zo\u00e9  Z");  // the name's own characters, quotes made blanks
    EXPECT_EQ(client->otherPlayersCarSettings["p2"]->carId, 4);

    gm->inPrivateRoom = true;  // the cash tables of a private room
    // Fractions are cut toward zero, not rounded: "1234.9" gives 1234 and "-7.9" gives -7, not -8.
    // The bare 2.5e3 shows that a number in exponent form is accepted too.
    for (const auto& [value, expected] : std::vector<std::pair<Json, int>>{{"1234.9", 1234}, {2.5e3, 2500}, {"-7.9", -7}}) {
        ServerSends("UpdateUerCash", {{"i", "p2"}, {"u", value}});
        EXPECT_EQ(gm->playersHavingMaxCash[1], expected) << value.dump();
    }
    ServerSends("ChangeLobbyState", {{"i", "p2"}, {"u", "4"}});
    EXPECT_EQ(client->userlobbyStatesArray[1], 4);
}

TEST_F(Rooms, ALeaverInTheLobbyIsToldAndFreesTheSlot) {
    int& updated = Count(client->OnRoomPlayersUpdated);
    Join();
    ServerSends("spawn", Spawn("p1", 0, "ZOE"));
    ServerSends("spawn", Spawn("p2", 1, "RIVAL"));
    ServerSends("spawn", Spawn("p3", 2, "THIRD"));
    ServerSends("disconnected", {{"i", "p2"}, {"u", "RIVAL"}});
    // Three spawns and one leave, each raising the event once.
    EXPECT_EQ(updated, 4);
    EXPECT_EQ(client->userIDsArray[1], "");
    EXPECT_EQ(client->userNamesArray[1], "");
    EXPECT_EQ(client->networkStatusCodeArray[1], -1);
    EXPECT_EQ(client->userlobbyStatesArray[1], -1);
    EXPECT_EQ(gm->noOfPlayersJoinedInGlobal, 2);
    // The toast follows about a second after the slot is freed, so it is absent now and present
    // after 1.1 s.
    EXPECT_EQ(ToastsSaying("RIVAL disconnected"), 0);
    h.Seconds(1.1f);
    EXPECT_EQ(ToastsSaying("RIVAL disconnected"), 1);

    // After the start lock, a leaver keeps name and id.
    ServerSends("ChangeLobbyState", {{"i", "p3"}, {"u", 6}});
    EXPECT_TRUE(gm->multiplayerGameTimerStarted);
    ServerSends("disconnected", {{"i", "p3"}, {"u", "THIRD"}});
    EXPECT_EQ(client->userIDsArray[2], "p3");
    EXPECT_EQ(client->userNamesArray[2], "THIRD");
    EXPECT_EQ(client->networkStatusCodeArray[2], -1);
    // A stranger's leave changes no slot.
    ServerSends("disconnected", {{"i", "nobody"}, {"u", "X"}});
    EXPECT_EQ(client->networkStatusCodeArray, (std::vector<int>{1, -1, -1, -1, -1}));
    EXPECT_EQ(gm->noOfPlayersJoinedInGlobal, 0);
}

TEST_F(Rooms, APrivateRoomFollowsItsHostsChanges) {
    int& roomId = Count(client->OnReceivedThePrivateRoomId);
    int& invalid = Count(client->OnNotValidRoomId);
    int& bet = Count(client->OnBetAmountChanged);
    int& member = Count(client->OnJoinedPrivateRoomAsMember);
    int& kicked = Count(client->OnKickOut);
    int& host = Count(client->OnHostChanged);
    int& tiles = Count(client->OnTilesUpdated);
    int& located = Count(client->OnLocationUpdated);
    int& details = Count(client->OnUpdateRaceDetails);
    Join(false);
    // Given a known value so that the first "getroomid" can be seen to leave it alone.
    gm->betAmountPrivateSelectedIndex = 1;
    ServerSends("getroomid", {{"r", "AB12"}, {"mp", 3}, {"b", 7000}, {"l", 2}, {"ri", 1}});
    EXPECT_EQ(roomId, 1);
    EXPECT_EQ(gm->roomCodeInPrivate, "AB12");
    EXPECT_EQ(gm->numberOfPlayers, 3);
    EXPECT_EQ(gm->betAmountInPrivateRoom, 7000);
    EXPECT_EQ(gm->betAmountPrivateSelectedIndex, 1);  // 7000 is not a bucket's bet
    ServerSends("getroomid", {{"r", "AB12"}, {"mp", 3}, {"b", 8000}, {"l", 2}, {"ri", 1}});
    // 8000 is a bucket's bet, at index 3, so this time the selection follows the room.
    EXPECT_EQ(gm->betAmountPrivateSelectedIndex, 3);
    // "getroomid" stores the location without raising OnLocationUpdated: the counter first reaches
    // 1 with the own spawn below.
    EXPECT_EQ(gm->multiplayerLocation, 2);

    ServerSends("checkroomidisvalid", {{"r", "Room <i>not</i> found"}});
    EXPECT_EQ(invalid, 1);
    EXPECT_EQ(ToastsSaying("Room <i>not</i> found"), 1);

    Json own = Spawn("p1", 0, "ZOE");
    own["pr"] = 1;
    ServerSends("spawn", own);
    // The own spawn has "h" 0, which makes the player a member and raises the event.
    EXPECT_EQ(member, 1);  // not the host
    EXPECT_EQ(located, 1) << "the own spawn carries the room's location";
    // The own spawn's location 1 replaces the 2 that "getroomid" had set.
    EXPECT_EQ(gm->multiplayerLocation, own["l"].get<int>());
    EXPECT_EQ(gm->multiplayerRoadSetStartIndex, own["ri"].get<int>());
    EXPECT_EQ(gm->playersHavingMaxCash[0], 4200);
    Json rival = Spawn("p2", 1, "RIVAL");
    rival["h"] = 1;
    rival["pr"] = 1;
    ServerSends("spawn", rival);
    EXPECT_TRUE(gm->multiplayerPlayersIsHost[1]);
    // Both spawns carry "pr" 1. The "PlayerReady" with 0 that follows takes one off again, 2 to 1.
    EXPECT_EQ(gm->playersReadyInRoomCount, 2);
    ServerSends("PlayerReady", {{"i", "p2"}, {"u", "RIVAL"}, {"p", 0}});
    EXPECT_EQ(gm->playersReadyInRoom[1], 0);
    EXPECT_EQ(gm->playersReadyInRoomCount, 1);

    // The bet arrives quoted and is still taken as the number 4000, as other quoted values are.
    ServerSends("OnPrivateBetAmountChanged", {{"b", "4000"}});
    EXPECT_EQ(bet, 1);
    EXPECT_EQ(gm->betAmountInPrivateRoom, 4000);
    EXPECT_EQ(ToastsSaying("Bet amount changed in the room 4000"), 1);

    ServerSends("ChangeLocation", {{"l", 3}, {"ri", 0}, {"lighting", 1}});
    EXPECT_EQ(located, 2);
    EXPECT_EQ(gm->multiplayerLocation, 3);
    EXPECT_EQ(gm->environmentRandomType, 1);
    ServerSends("UpdateTiles", {{"t", 4}});
    EXPECT_EQ(tiles, 1);
    EXPECT_EQ(gm->lastSelectedTiles, 4);
    ServerSends("UpdateTrafficOrder", {{"td", {{"tvo", {0, 0}}, {"tvln", {1, 0}}}}});
    EXPECT_EQ(client->trafficVehicleOrder, (std::vector<int>{0, 0}));
    EXPECT_EQ(client->trafficVehicleLaneNumber, (std::vector<int>{1, 0}));
    // This update has only the two vehicle lists, so the lane values keep what the own spawn
    // brought.
    EXPECT_EQ(client->trafficLaneMaxAccel, (std::vector<float>{10, 11, 12, 13}));

    ServerSends("getRaceDetails", {{"played", 30}, {"won", "9"}});
    EXPECT_EQ(gm->noOfRacesPlayedInMultiplayerByThisUser, 30);
    EXPECT_EQ(gm->noOfRacesWonInMultiplayerByThisUser, 9);
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return !Emitted(log, "updateRaceDetails").empty(); }));
    // The totals the server gives are stored and then sent straight back as "updateRaceDetails",
    // with the quoted "9" now a bare number.
    EXPECT_EQ(Sent("updateRaceDetails").back().dump(), R"({"w":9,"p":30})");
    ServerSends("updateRaceDetails", {{"i", "p2"}, {"p", 40}, {"w", 20}});
    // The event of the same name coming from the server is about another player: it fills p2's
    // slot and raises the event. Sending the own totals above did not raise it.
    EXPECT_EQ(details, 1);
    EXPECT_EQ(gm->noOfRacesPlayedInMultiplayer[1], 40);

    ServerSends("HostChanged", {{"i", "p1"}});
    EXPECT_TRUE(gm->hoster);
    // The host role is taken over at once, but OnHostChanged comes later, so listeners are told
    // within the next 0.6 s.
    EXPECT_EQ(host, 0);
    h.Seconds(0.6f);
    EXPECT_EQ(host, 1);
    EXPECT_TRUE(gm->multiplayerPlayersIsHost[0]);

    ServerSends("kickout", {{"i", "p2"}});
    EXPECT_EQ(ToastsSaying("RIVAL kicked out by Host"), 1);
    ServerSends("kickout", {{"i", "ghost"}});
    // An unknown id has no name to show, so the text begins with the blank. ToastsSaying compares
    // whole messages, so RIVAL's toast is not counted here.
    EXPECT_EQ(ToastsSaying(" kicked out by Host"), 1);
    // Kicking out others only shows a toast; the event is kept for the own player's kick-out, at
    // the end of this test.
    EXPECT_EQ(kicked, 0);
    // A private room tells of every leaver, whatever its state.
    ServerSends("ChangeLobbyState", {{"i", "p2"}, {"u", 5}});
    ServerSends("disconnected", {{"i", "p2"}, {"u", "RIVAL"}});
    // A leaver's cash entry goes back to 50000, not to 0, and its host flag is cleared.
    EXPECT_EQ(gm->playersHavingMaxCash[1], 50000);
    EXPECT_FALSE(gm->multiplayerPlayersIsHost[1]);
    h.Seconds(1.1f);
    EXPECT_EQ(ToastsSaying("RIVAL disconnected"), 1);
    // The own kick-out goes to the lobby, which leaves the room and closes the connection: what
    // the server sends after it may be dropped unread, so the close is what is waited for.
    server.Command({{"cmd", "emit"}, {"event", "kickout"}, {"data", {{"i", "p1"}}}});
    ASSERT_TRUE(Until([&] { return !client->wsConnected; }));
    EXPECT_EQ(kicked, 1);
}

// State 5 is what makes the difference: a leaver still in the lobby is toasted in the global room,
// and in a private room even state 5 is. The wait of 1.1 s is the one after which the toast
// appears in those tests.
TEST_F(Rooms, AResultDoneLeaverOfTheGlobalRoomIsNotToasted) {
    Join();
    ServerSends("spawn", Spawn("p1", 0, "ZOE"));
    ServerSends("spawn", Spawn("p2", 1, "RIVAL"));
    ServerSends("ChangeLobbyState", {{"i", "p2"}, {"u", 5}});
    ServerSends("disconnected", {{"i", "p2"}, {"u", "RIVAL"}});
    h.Seconds(1.1f);
    EXPECT_EQ(ToastsSaying("RIVAL disconnected"), 0);
}

// ---- what the server must not be able to do ----

struct BadEvent {
    const char* name;
    const char* event;
    // A function rather than a value, so the very large lists are built when their case runs and
    // not while the table is set up.
    std::function<Json()> payload;
};
// GoogleTest finds this by its name and prints the case's name in its messages; without it the
// parameter would be shown as raw bytes.
void PrintTo(const BadEvent& c, std::ostream* os) { *os << c.name; }

// Rooms already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class MalformedServerEvents : public Rooms, public ::testing::WithParamInterface<BadEvent> {};

TEST_P(MalformedServerEvents, ChangeNothingTheyShouldNot) {
    const BadEvent& c = GetParam();
    gm->userCoins = 5000;
    Join();
    ServerSends("spawn", Spawn("p1", 0, "ZOE"));
    ServerSends("spawn", Spawn("p2", 1, "RIVAL"));
    // These are copies taken after two good spawns, so the comparisons below show any change the
    // bad event makes.
    const auto ids = client->userIDsArray;
    const auto order = client->trafficVehicleOrder;
    const int location = gm->multiplayerLocation, road = gm->multiplayerRoadSetStartIndex;
    const int lighting = gm->environmentRandomType;
    const auto spots = client->otherPlayersPosInGarage;
    ServerSends(c.event, c.payload());
    // Long enough for delayed effects, such as the half second before objects go under the
    // container, to happen and be noticed.
    h.Seconds(1.5f);
    EXPECT_EQ(client->userIDsArray, ids);
    EXPECT_EQ(client->userIDsArray.size(), 5u);
    EXPECT_EQ(client->trafficVehicleOrder, order);
    EXPECT_EQ(gm->multiplayerLocation, location);
    EXPECT_EQ(gm->multiplayerRoadSetStartIndex, road);
    EXPECT_EQ(gm->environmentRandomType, lighting);
    EXPECT_EQ(client->otherPlayersPosInGarage, spots);
    // The two good players: a refused spawn must leave no object behind.
    EXPECT_EQ(client->serverObjects.size(), 2u);
    EXPECT_FALSE(BlockerShown());
    EXPECT_EQ(gm->userCoins, 5000);
    // A bad event is dropped on its own; it must not cost the player the connection.
    EXPECT_TRUE(client->IsConnected());
}

// "p9" is a new player and slot 2 is free, so the changed key is the one reason for the spawn to
// be refused.
Json SpawnWith(const char* key, Json value) {
    Json s = Spawn("p9", 2, "BAD");
    s[key] = std::move(value);
    return s;
}

// Several values lie just past the last good one: slot 5 in a room of five, lighting 3 where 2 is
// accepted, location 4 where 3 is. The two location cases for spawns use "p1", since the room's
// location is taken from the own spawn. A new entry must be an event that leaves everything the
// test compares unchanged.
const BadEvent kBadEvents[] = {
    {"SlotAboveTheRoom", "spawn", [] { return SpawnWith("index", 5); }},
    {"SlotNegative", "spawn", [] { return SpawnWith("index", -1); }},
    {"SlotNotANumber", "spawn", [] { return SpawnWith("index", "two"); }},
    {"SlotAnObject", "spawn", [] { return SpawnWith("index", Json{{"a", 1}}); }},
    {"CarOutOfRange", "spawn", [] { return SpawnWith("ci", 15); }},
    {"WheelOutOfRange", "spawn", [] { return SpawnWith("wi", 99); }},
    {"PaintOutOfRange", "spawn", [] { return SpawnWith("coi", -2); }},
    {"LightOutOfRange", "spawn", [] { return SpawnWith("li", 12); }},
    {"LightingOutOfRange", "spawn", [] { return SpawnWith("lighting", 3); }},
    {"AvatarOutOfRange", "spawn", [] { return SpawnWith("ali", 6); }},
    {"StateOutOfRange", "spawn", [] { return SpawnWith("uls", 9); }},
    {"NoId", "spawn", [] { return SpawnWith("i", ""); }},
    {"OwnLocationOutOfRange", "spawn", [] { Json s = Spawn("p1", 0, "ZOE"); s["l"] = 4; return s; }},
    {"OwnRoadOutOfRange", "spawn", [] { Json s = Spawn("p1", 0, "ZOE"); s["ri"] = 40; return s; }},
    {"HugeTrafficPlan", "UpdateTrafficOrder",
     [] { return Json{{"td", {{"tvo", std::vector<int>(100000, 0)}, {"tvln", std::vector<int>(100000, 0)}}}}; }},
    {"TrafficListsOfTwoLengths", "UpdateTrafficOrder", [] { return Json{{"td", {{"tvo", {0, 1, 0}}, {"tvln", {0}}}}}; }},
    {"TrafficLaneOutOfRange", "UpdateTrafficOrder", [] { return Json{{"td", {{"tvo", {0, 1}}, {"tvln", {0, 7}}}}}; }},
    {"TrafficNotAnObject", "UpdateTrafficOrder", [] { return Json{{"td", "x"}}; }},
    {"LocationOutOfRange", "ChangeLocation", [] { return Json{{"l", 4}, {"ri", 0}, {"lighting", 0}}; }},
    {"RoadOutOfRange", "ChangeLocation", [] { return Json{{"l", 1}, {"ri", 4}, {"lighting", 0}}; }},
    {"LightingOfChangeOutOfRange", "ChangeLocation", [] { return Json{{"l", 1}, {"ri", 0}, {"lighting", -1}}; }},
    {"RoomCodeWithABadSize", "getroomid", [] { return Json{{"r", "X"}, {"mp", 40}, {"b", 1}, {"l", 0}, {"ri", 0}}; }},
    {"StateOfAStranger", "ChangeLobbyState", [] { return Json{{"i", "nobody"}, {"u", 3}}; }},
    {"CashOfAStranger", "UpdateUerCash", [] { return Json{{"i", "nobody"}, {"u", 1e30}}; }},
    {"DisconnectedWithoutId", "disconnected", [] { return Json{{"u", 5}}; }},
    {"HugeResult", "calculateTheResult",
     [] { return Json{{"result", std::vector<float>(200000, 1.5f)}, {"userOrderRaceTime", std::vector<float>(200000, 10000)}}; }},
    {"ResultOfWrongTypes", "calculateTheResult", [] { return Json{{"result", "fast"}, {"userOrderRaceTime", {"a", nullptr}}}; }},
    {"FinishOfAStranger", "RaceCompleted",
     [] { return Json{{"i", "nobody"}, {"u", "X"}, {"r", "soon"}, {"m", 1}, {"p", 1}, {"pt", 0}}; }},
};
// The case's name becomes part of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Server, MalformedServerEvents, ::testing::ValuesIn(kBadEvents),
                         [](const ::testing::TestParamInfo<BadEvent>& i) { return std::string(i.param.name); });

// ---- race start, finishes and the final result ----

class RaceResult : public Rooms {
protected:
    // A global room of four with the own player in slot 0.
    void JoinFour() {
        // Must come before Join, because the client sizes its slot tables from the "register" it
        // gets while connecting.
        server.Command({{"cmd", "handshake"}, {"roomSize", 4}});
        Join();
        ServerSends("spawn", Spawn("p1", 0, "ZOE"));
        for (int i = 2; i <= 4; ++i) ServerSends("spawn", Spawn("p" + std::to_string(i), i - 1, "R" + std::to_string(i)));
    }
    // Plays the server passing on one player's finish. The time penalty is 1.5 for every finish
    // made this way.
    void Finish(const std::string& id, const std::string& name, float time, float speed = 120, int points = 60) {
        ServerSends("RaceCompleted", {{"i", id}, {"u", name}, {"r", time}, {"m", speed}, {"p", points}, {"pt", 1.5}});
    }
    // Gives the result both ways the server sends it: the times in order of place, and the times
    // by slot. The game first shows the toast, sets gameOver about a second later, and then
    // reports state 5.
    void Result(const Json& ranked, const Json& bySlot) {
        ServerSends("calculateTheResult", {{"result", ranked}, {"userOrderRaceTime", bySlot}});
        EXPECT_EQ(ToastsSaying("Calculating the Result!"), 1);
        EXPECT_FALSE(gm->gameOver);
        h.Seconds(1.1f);
        ASSERT_TRUE(gm->gameOver);
        // Searches all the states sent so far, because the race has usually reported others as
        // well.
        ASSERT_TRUE(server.WaitForLog([](const Json& log) {
            for (const Json& s : Emitted(log, "ChangeLobbyState"))
                if (s == Json{{"l", 5}}) return true;
            return false;
        }));
    }
    std::vector<int> Ranks() const { return gm->multiPlayerPlayersRankIndex; }
    std::vector<float> Times() const {
        // Only the first four entries belong to this room, whatever the table's full length.
        return {gm->multiplayer_playerCompletedRaceTime_Global.begin(), gm->multiplayer_playerCompletedRaceTime_Global.begin() + 4};
    }
};

TEST_F(RaceResult, TheServersStartRunsTheRaceToThreeKilometresAhead) {
    JoinFour();
    // A starting distance other than 0 shows that the target is counted from where the car is:
    // 1.25 + 3 = 4.25.
    gm->userTravelledDistance = 1.25f;
    client->CameToGameSceneCanStartTheRace();
    h.Frames(1);
    EXPECT_TRUE(BlockerShown());
    EXPECT_EQ(client->blocker_StatusText->text, "Get Ready... \nRace starts in a few seconds...");
    ServerSends("CanStartTheRace", Json());
    EXPECT_FALSE(BlockerShown());
    EXPECT_TRUE(gm->canStartRace);
    EXPECT_TRUE(gm->gameStarted);
    EXPECT_TRUE(gm->letsGoCounterImageActive);
    EXPECT_FLOAT_EQ(gm->multiplayerTargetDistance, 4.25f);
    EXPECT_EQ(gm->multiplayerUserTime, 0);
    // Waits for exactly two reports over the whole start, 2 and then 3.
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return Emitted(log, "ChangeLobbyState").size() == 2; }));
    const auto states = Sent("ChangeLobbyState");
    EXPECT_EQ(states[0].dump(), R"({"l":2})");
    EXPECT_EQ(states[1].dump(), R"({"l":3})");
}

TEST_F(RaceResult, AFinishReportCarriesTheRunAndPointsOnlyInTheGlobalRoom) {
    struct Case { bool global; const char* expected; };
    // The record is built by a static function, so both kinds of room are checked before
    // connecting. The 57 points go out as 0 outside the global room, and everything else is the
    // same.
    for (const Case& c : {Case{true, R"({"rt":93.25,"m":181.5,"p":57,"pt":2.5,"c":"N","o":7})"},
                          Case{false, R"({"rt":93.25,"m":181.5,"p":0,"pt":2.5,"c":"N","o":7})"}}) {
        EXPECT_EQ(NetworkClient::GameResultRecord(93.25f, 181.5f, 57, 2.5f, false, 7, c.global), c.expected);
    }
    JoinFour();
    client->SendGameResultData(93.25f, 181.5f, 57, 2.5f, true, 7);
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return !Emitted(log, "RaceCompleted").empty(); }));
    // The flag passed as true goes out as "Y"; the records above had false and "N".
    EXPECT_EQ(Sent("RaceCompleted").back().dump(), R"({"rt":93.25,"m":181.5,"p":57,"pt":2.5,"c":"Y","o":7})");
    // The report is followed by state 4, which must be the last state sent.
    ASSERT_TRUE(server.WaitForLog([](const Json& log) {
        const auto s = Emitted(log, "ChangeLobbyState");
        return !s.empty() && s.back() == Json{{"l", 4}};
    }));
}

TEST_F(RaceResult, RelayedFinishesAreStoredPerSlotAndToasted) {
    JoinFour();
    Finish("p3", "R<3>", 80.5f, 150, 70);
    EXPECT_FLOAT_EQ(gm->multiplayer_playersHighSpeed_Global[2], 150);
    EXPECT_EQ(gm->multiplayer_playersPoints_Global[2], 70);
    EXPECT_FLOAT_EQ(gm->multiplayer_playersPlayerTimePenalty[2], 1.5f);
    EXPECT_TRUE(client->playerCompletedTheRaceArray[2]);
    EXPECT_EQ(ToastsSaying("R<3> completed the race!"), 1);
    // In a private room every finish lowers the ready count, never below 0.
    gm->inGlobalRoom = false;
    gm->inPrivateRoom = true;
    // One is fewer than the two finishes to come: the first takes the count to 0 and the second
    // would take it to -1, so the lower limit is really reached.
    gm->playersReadyInRoomCount = 1;
    gm->playersReadyInRoom[1] = gm->playersReadyInRoom[3] = 1;
    Finish("p2", "R2", 81);
    Finish("p4", "R4", 82);
    EXPECT_EQ(gm->playersReadyInRoomCount, 0);
    EXPECT_EQ(gm->playersReadyInRoom[1], 0);
    EXPECT_EQ(gm->playersReadyInRoom[3], 0);
    // The finish also fills the private room's own table; 120 is the default speed of Finish.
    EXPECT_FLOAT_EQ(gm->multiplayer_playersHighSpeed_Private[3], 120);
}

struct ResultCase {
    const char* name;
    std::vector<std::pair<std::string, float>> finishes;  // relayed "RaceCompleted", in order
    std::vector<std::string> leavers;                    // "disconnected" before the result
    // ranked holds the times by place, fastest first, and bySlot the same times by slot. 10000 is
    // the time of a player who has not finished.
    Json ranked, bySlot;
    // Indexed by place and holding slots: {2, 0, 1, 3} means that slot 2 came first.
    std::vector<int> ranks;
    std::vector<float> times;
    // The place of slot 0, counted from 0.
    int ownRank;
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class FinalResult : public RaceResult, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(FinalResult, RanksTheSlotsByTheServersTimes) {
    const ResultCase& c = GetParam();
    JoinFour();
    // Set before anyone leaves, so that the leavers are handled as leaving during a race and not
    // from the lobby.
    gm->lobbyState = LobbyState::InGame;
    for (const auto& [id, time] : c.finishes) Finish(id, id, time);
    for (const std::string& id : c.leavers) ServerSends("disconnected", {{"i", id}, {"u", id}});
    Result(c.ranked, c.bySlot);
    EXPECT_EQ(Ranks(), c.ranks);
    EXPECT_EQ(Times(), c.times);
    EXPECT_EQ(gm->playerRankIndexGlobal, c.ownRank);
    // The result clears the finish flags, so none is carried into a following race.
    EXPECT_EQ(client->playerCompletedTheRaceArray, (std::vector<bool>(4, false)));
}

// In the first case 70.5 is slot 2's time, 72.25 slot 0's and 90 slot 1's, which gives {2, 0, 1,
// 3} and own place 1. With two times of 75, slot 0 goes before slot 1 although p2 reported first,
// and neither is listed twice. In the last case nobody has 51, so 52 moves up to place 1 and the
// leavers in slots 1 and 3 follow with 10000. The fractions used are exact as floats, so the times
// can be compared directly.
const ResultCase kResults[] = {
    {"ThreeFinishersAndALeaver", {{"p3", 70.5f}, {"p1", 72.25f}, {"p2", 90}}, {"p4"},
     {70.5, 72.25, 90, 10000}, {72.25, 90, 70.5, 10000},
     {2, 0, 1, 3}, {70.5f, 72.25f, 90, 10000}, 1},
    {"AFinisherWhoLeftKeepsTheServersRank", {{"p2", 60}, {"p1", 61}, {"p3", 62}, {"p4", 63}}, {"p2"},
     {60, 61, 62, 63}, {61, 60, 62, 63},
     {1, 0, 2, 3}, {60, 61, 62, 63}, 1},
    {"EqualTimesGoToBothFinishers", {{"p2", 75}, {"p1", 75}, {"p3", 80}, {"p4", 81}}, {},
     {75, 75, 80, 81}, {75, 75, 80, 81},
     {0, 1, 2, 3}, {75, 75, 80, 81}, 0},
    // The ranking closes up over it: every slot is listed once, leavers after the finishers.
    {"ATimeNobodyReportedIsSkipped", {{"p1", 50}, {"p3", 52}}, {"p2", "p4"},
     {50, 51, 52, 10000}, {50, 10000, 52, 10000},
     {0, 2, 1, 3}, {50, 52, 10000, 10000}, 0},
};
INSTANTIATE_TEST_SUITE_P(Server, FinalResult, ::testing::ValuesIn(kResults),
                         [](const ::testing::TestParamInfo<ResultCase>& i) { return std::string(i.param.name); });
