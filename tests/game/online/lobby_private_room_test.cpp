// The lobby's private room against the stand-in, with a scripted peer as the other player: the
// game hosts and the peer joins by code, or the peer hosts and the game joins; every press is at
// its control's place on screen.
#include <cmath>

#include "engine/input/input.h"
#include "engine/net/socket_test_peer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/driving/car_rotation_script.h"
#include "game/driving/car_settings.h"
#include "game/online/lobby_fixture.h"

using namespace game;
using Json = SocketTestServer::Json;

namespace {

constexpr const char* kRoom = "Private_Room/";

class PrivateRoom : public LobbyTest {
protected:
    // The game hosts a room for two: Private Race, Host, and the size block's confirm.
    // Private Race, the first time: the rules, whose OK goes on to the host-or-join pop-up.
    void PrivateRace() {
        ASSERT_TRUE(Press("Global_Private_Selection_Group/PrivateRace_Button"));
        ASSERT_TRUE(Shown("PrivateRoomRules/Panel/PrivateRoomRulesOk_Button"));
        ASSERT_TRUE(Press("PrivateRoomRules/Panel/PrivateRoomRulesOk_Button"));
        EXPECT_EQ(h.store.GetInt("PrivateRulesShowed", 0), 1);
    }

    void HostRoom(int cash = 50000) {
        OpenLobby({5, false, "en", cash});
        PrivateRace();
        ASSERT_TRUE(Until([&] { return Shown("HostJoin_Popup/JoinHost_Block/Global_Host_Button") && !BlockerShown(); }));
        ASSERT_TRUE(Press("HostJoin_Popup/JoinHost_Block/Global_Host_Button"));
        ASSERT_TRUE(Until([&] { return Shown("HostJoin_Popup/NumberOfPlayers_Block/Private_NumberofPlayers_Host_Button"); }));
        h.Seconds(0.2f);
        ASSERT_TRUE(Press("HostJoin_Popup/NumberOfPlayers_Block/Private_NumberofPlayers_Host_Button"));
        ASSERT_TRUE(Until([&] { return !gm->roomCodeInPrivate.empty() && !BlockerShown(); }));
        h.Seconds(0.5f);
        ASSERT_EQ(ui->privateRoomCode_Text->text, gm->roomCodeInPrivate);
    }

    static std::string PathOf(engine::SceneObject& o) {
        std::string path = o.name();
        for (engine::Transform* p = o.transform().parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
        return path;
    }
    bool Shown(const std::string& path) { return GameHarness::Shown(std::string(kLobby) + path); }
    static std::string Label(const engine::Ref<DynamicLocalizationKey>& k) {
        return k && k->CharacSelectionName ? k->CharacSelectionName->text : "<none>";
    }
    // Real-time frames until the peer has received `n` events named `event`.
    bool PeerGot(SocketTestPeer& peer, const std::string& event, size_t n = 1) {
        return Until([&] { return peer.Events(event).size() >= n; });
    }
    // What the game sent, from the stand-in's log.
    std::vector<Json> GameSent(const std::string& event) {
        std::vector<Json> out;
        for (const std::string& text : SocketTestServer::Received(server.Log())) {
            if (text.rfind("42", 0) != 0) continue;
            Json packet = Json::parse(text.substr(2), nullptr, false);
            if (packet.is_array() && !packet.empty() && packet[0] == event)
                out.push_back(packet.size() > 1 ? packet[1] : Json());
        }
        return out;
    }
};

TEST_F(PrivateRoom, TheHostRunsTheRoomAndTheStandInRefusesAMembersHostAction) {
    HostRoom();
    EXPECT_TRUE(gm->hoster);
    EXPECT_EQ(Garage::instance->backClickCount, int(GarageBackStep::Room));
    EXPECT_TRUE(Shown(std::string(kRoom) + "Slot_01/Hoster"));
    SocketTestPeer peer(server.port(), {"--name", "<b>Peer</b>", "--cash", "30000", "--room", "join:" + gm->roomCodeInPrivate});
    ASSERT_TRUE(Until([&] { return gm->noOfPlayersJoinedInPrivate == 2; }));
    h.Frames(2);
    EXPECT_EQ(ui->nameOfPlayers_Private_Text[1]->text, "<b>Peer</b>");
    EXPECT_FALSE(ui->nameOfPlayers_Private_Text[1]->richText);
    EXPECT_EQ(Label(ui->maximumBetAmountInRoom_Private_Text), "Max bet amount 10000");

    // Bet up to 4000, the location on to CITY, a floor tile: each goes to the member.
    ASSERT_TRUE(Press(std::string(kRoom) + "BetBox/BetIncrement_Button"));
    ASSERT_TRUE(PeerGot(peer, "OnPrivateBetAmountChanged"));
    EXPECT_EQ(peer.Events("OnPrivateBetAmountChanged")[0]["b"], 4000);
    EXPECT_EQ(ui->betAmountPrivateRoom_Text->text, "4000");
    ASSERT_TRUE(Press(std::string(kRoom) + "LocationBox/Location_Next_Button"));
    ASSERT_TRUE(PeerGot(peer, "ChangeLocation"));
    EXPECT_EQ(peer.Events("ChangeLocation")[0]["l"], 1);
    EXPECT_EQ(Label(ui->selectedLocation_Text), "CITY");
    EXPECT_TRUE(Shown(std::string(kRoom) + "LocationBox/Location_Previous_Button"));
    ASSERT_TRUE(Press("mainSelectionTiles_Private_Button"));
    h.Seconds(0.5f);
    ASSERT_TRUE(h.Tap(PathOf(ui->tilesButtonArray_Private[2]->gameObject())));
    ASSERT_TRUE(PeerGot(peer, "UpdateTiles"));
    EXPECT_EQ(peer.Events("UpdateTiles")[0]["t"], 2);
    ASSERT_TRUE(Press("TilesSelectionPanel_Private/" + ui->tileSlectionClose_Button->gameObject().name()));
    h.Seconds(0.5f);

    // The member tries the host's bet: the stand-in does not pass it on.
    peer.Send({{"cmd", "emit"}, {"event", "OnPrivateBetAmountChanged"}, {"data", {{"b", 10000}}}});
    Until([&] { return false; }, 1);  // a second of real time for a relay that must not come
    EXPECT_EQ(gm->betAmountInPrivateRoom, 4000);
    EXPECT_EQ(ui->betAmountPrivateRoom_Text->text, "4000");

    // Both ready: the countdown runs; the member un-readies and it stops.
    peer.Send({{"cmd", "ready"}, {"p", 1}});
    ASSERT_TRUE(Until([&] { return gm->playersReadyInRoom[1] == 1; }));
    h.Frames(2);
    EXPECT_EQ(Label(ui->slotButton_Text[1]), "READY");
    ASSERT_TRUE(Press(std::string(kRoom) + "ReadyButton"));
    ASSERT_TRUE(Until([&] { return !GameSent("PlayerReady").empty(); }));
    EXPECT_EQ(GameSent("PlayerReady").back()["p"], 1);
    EXPECT_EQ(Label(ui->readyButton_Text), "CANCEL");
    h.Seconds(1.5f);
    EXPECT_LT(ui->privateMatchStartInSeconds, 9.0f);
    EXPECT_EQ(Label(ui->privateMatchStartedInSeconds_Text).rfind("Race starts in ", 0), 0u);
    peer.Send({{"cmd", "ready"}, {"p", 0}});
    ASSERT_TRUE(Until([&] { return gm->playersReadyInRoom[1] == 0; }));
    h.Frames(2);
    EXPECT_EQ(ui->privateMatchStartInSeconds, 10.0f);
    EXPECT_EQ(Label(ui->privateMatchStartedInSeconds_Text), "Waiting for other players to be ready...");

    // Kick-out: the member's slot, then KICK OUT.
    ASSERT_TRUE(Press(std::string(kRoom) + "Slot_02/Card"));
    ASSERT_TRUE(Shown(std::string(kRoom) + "Slot_02/KickCloseButtonGroup/Kick_Button"));
    ASSERT_TRUE(Press(std::string(kRoom) + "Slot_02/KickCloseButtonGroup/Kick_Button"));
    ASSERT_TRUE(Until([&] { return peer.SawStatus("kicked"); }));
    ASSERT_TRUE(Until([&] { return gm->noOfPlayersJoinedInPrivate == 1; }));

    // Back leaves the room, and its panel goes.
    h.Seconds(2);
    TapAt("Canvas/BackBUttonPanelBG/BackButton");
    h.Seconds(0.5f);
    EXPECT_FALSE(gm->inPrivateRoom);
    EXPECT_FALSE(Shown(std::string(kRoom) + "ReadyButton"));
}

TEST_F(PrivateRoom, TheHostsOwnSlotAndAnEmptySlotOpenNoKickOut) {
    HostRoom();
    ASSERT_TRUE(Press(std::string(kRoom) + "Slot_01/Card"));
    EXPECT_FALSE(ui->kickCloseButtonGroup_GO->activeSelf());
    ASSERT_TRUE(Press(std::string(kRoom) + "Slot_02/Card"));
    EXPECT_FALSE(ui->kickCloseButtonGroup_GO->activeSelf());
}

TEST_F(PrivateRoom, AHostWhoseMemberCannotPayTheBetIsNotReady) {
    HostRoom();
    SocketTestPeer peer(server.port(), {"--name", "Poor", "--cash", "5000", "--room", "join:" + gm->roomCodeInPrivate});
    ASSERT_TRUE(Until([&] { return gm->noOfPlayersJoinedInPrivate == 2; }));
    h.Frames(2);
    EXPECT_EQ(Label(ui->maximumBetAmountInRoom_Private_Text), "Max bet amount 5000");
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Press(std::string(kRoom) + "BetBox/BetIncrement_Button"));
        h.Seconds(0.2f);
    }
    EXPECT_EQ(gm->betAmountInPrivateRoom, 6000);
    ASSERT_TRUE(Press(std::string(kRoom) + "ReadyButton"));
    h.Seconds(0.5f);
    EXPECT_EQ(Label(ui->betPopup_Text), "Poor don't have enough cash");
    EXPECT_FALSE(ui->privateReadyButtonToggle);
    EXPECT_TRUE(GameSent("PlayerReady").empty());
}

TEST_F(PrivateRoom, AMemberJoinsByCodeAndIsUnreadiedWhenTheHostRaisesTheBetBeyondItsCash) {
    SocketTestPeer host(server.port(), {"--name", "Host", "--room", "host", "--size", "2"});
    ASSERT_TRUE(Until([&] { return host.SawStatus("room code"); }));
    std::string code;
    for (const Json& line : host.Lines())
        if (line.value("status", "") == "room code") code = line["code"].get<std::string>();
    OpenLobby({5, false, "en", 3000});

    // A wrong code first: the server's text, and the code block stays for another try.
    PrivateRace();
    ASSERT_TRUE(Until([&] { return Shown("HostJoin_Popup/JoinHost_Block/PrivateRace_Join_Button") && !BlockerShown(); }));
    ASSERT_TRUE(Press("HostJoin_Popup/JoinHost_Block/PrivateRace_Join_Button"));
    ASSERT_TRUE(Until([&] { return Shown("HostJoin_Popup/EnterCode_Block/Private_Code_Join_Button"); }));
    h.Seconds(0.2f);
    ASSERT_TRUE(Press("HostJoin_Popup/EnterCode_Block/RoomCode_InputField"));
    engine::EventSystem::Get().InjectText("000000");
    h.Frames(2);
    ASSERT_TRUE(Press("HostJoin_Popup/EnterCode_Block/Private_Code_Join_Button"));
    ASSERT_TRUE(Until([&] { return !GameSent("joinGame").empty() && !BlockerShown(); }));
    h.Seconds(0.5f);
    EXPECT_TRUE(Shown("HostJoin_Popup/EnterCode_Block/Private_Code_Join_Button"));
    EXPECT_FALSE(gm->hoster);

    // The right code.
    ASSERT_TRUE(Press("HostJoin_Popup/EnterCode_Block/RoomCode_InputField"));
    for (int i = 0; i < 6; ++i) engine::EventSystem::Get().InjectBackspace();
    h.Frames(2);
    engine::EventSystem::Get().InjectText(code);
    h.Frames(2);
    ASSERT_TRUE(Press("HostJoin_Popup/EnterCode_Block/Private_Code_Join_Button"));
    ASSERT_TRUE(Until([&] { return gm->noOfPlayersJoinedInPrivate == 2 && !BlockerShown(); }));
    h.Seconds(0.5f);
    EXPECT_EQ(GameSent("joinGame").back()["ri"], code);
    EXPECT_FALSE(Shown(std::string(kRoom) + "BetBox/BetIncrement_Button"));
    EXPECT_TRUE(Shown(std::string(kRoom) + "Slot_01/Hoster"));

    // Ready at 2000; the host raises to 4000, beyond this player's 3000.
    ASSERT_TRUE(Press(std::string(kRoom) + "ReadyButton"));
    ASSERT_TRUE(Until([&] { return !GameSent("PlayerReady").empty(); }));
    EXPECT_TRUE(ui->privateReadyButtonToggle);
    const int own = NetworkClient::instance->userIDsArray[1] == NetworkClient::clientID ? 1 : 0;
    EXPECT_EQ(gm->playersReadyInRoom[size_t(own)], 1);
    host.Send({{"cmd", "emit"}, {"event", "OnPrivateBetAmountChanged"}, {"data", {{"b", 4000}}}});
    ASSERT_TRUE(Until([&] { return gm->betAmountInPrivateRoom == 4000; }));
    ASSERT_TRUE(Until([&] { return GameSent("PlayerReady").size() == 2; }));
    EXPECT_EQ(GameSent("PlayerReady").back()["p"], 0);
    EXPECT_FALSE(ui->privateReadyButtonToggle);
    EXPECT_EQ(gm->playersReadyInRoom[size_t(own)], 0);
    EXPECT_EQ(Label(ui->readyButton_Text), "READY");
    h.Seconds(0.5f);
    EXPECT_EQ(Label(ui->betPopup_Text), "You don't have enough cash!");
    EXPECT_EQ(gm->userCoins, 3000);
}

}  // namespace

namespace {

TEST_F(PrivateRoom, EverybodyReadyCountsDownAndStartsTheRaceWithTheBetPaid) {
    HostRoom(9000);
    SocketTestPeer peer(server.port(), {"--name", "Peer", "--cash", "30000", "--ready", "--room", "join:" + gm->roomCodeInPrivate});
    ASSERT_TRUE(Until([&] { return gm->noOfPlayersJoinedInPrivate == 2 && gm->playersReadyInRoom[1] == 1; }));
    ASSERT_TRUE(Press(std::string(kRoom) + "BetBox/BetIncrement_Button"));
    ASSERT_TRUE(Press(std::string(kRoom) + "ReadyButton"));
    // Below 5 s nobody leaves: Back and the ready button stop.
    ASSERT_TRUE(h.RunUntil([&] { return ui->privateMatchStartInSeconds < 4.9f; }, 8));
    EXPECT_FALSE(Garage::instance->backButton->interactable());
    EXPECT_FALSE(ui->readyButton_Private->interactable());
    ASSERT_TRUE(Until([&] { return engine::SceneManager::ActiveSceneName() == "Green_Highway"; }, 20));
    EXPECT_EQ(gm->userCoins, 5000);
    EXPECT_EQ(h.store.GetInt("userCoins", 0), 5000);
    EXPECT_EQ(gm->lobbyState, LobbyState::InGame);
    EXPECT_EQ(gm->userLastSelectedGameMode, Multiplayer);
}

}  // namespace

namespace {

// The garage entered again with the return flag of a private race's result: the lobby tells the
// room it is back, with the cash after the race, and joins nothing anew.
TEST_F(PrivateRoom, BackFromItsRaceTheLobbyRejoinsTheRoomStateWithoutANewJoin) {
    HostRoom(9000);
    SocketTestPeer peer(server.port(), {"--name", "Peer", "--cash", "30000", "--room", "join:" + gm->roomCodeInPrivate});
    ASSERT_TRUE(Until([&] { return gm->noOfPlayersJoinedInPrivate == 2; }));
    h.Seconds(1);
    const size_t joins = GameSent("joinGame").size();
    gm->privateGameOverToGarage = true;  // what the result screen's replay sets in a private room
    EnterGarage();
    ui = Multiplayer_UI::instance.get();
    ASSERT_TRUE(ui);
    ASSERT_TRUE(Until([&] { return GameSent("UpdateUerCash").size() == 1 && GameSent("getRaceDetails").size() >= 2; }));
    EXPECT_EQ(GameSent("UpdateUerCash").back()["u"], 9000);
    EXPECT_EQ(GameSent("ChangeLobbyState").back()["l"], 0);
    EXPECT_EQ(GameSent("joinGame").size(), joins);
    EXPECT_EQ(ui->privateRoomCode_Text->text, gm->roomCodeInPrivate);
    EXPECT_EQ(ui->betAmountPrivateRoom_Text->text, "2000");
    EXPECT_EQ(gm->lobbyState, LobbyState::InLobby);
}

// The whole road: host and a scripted member race the room to its result, the result screen's
// rematch brings this player back into the same room, and the room can start again.
TEST_F(PrivateRoom, AfterItsRaceTheRematchBringsTheHostBackIntoTheSameRoom) {
    SKIP_A_WHOLE_SPRINT_IN_SLOW_BUILDS();
    // The game runs faster than real time in the race: lift the relays' flood limits.
    server.Command({{"cmd", "roomConfig"}, {"limits", false}});
    HostRoom(9000);
    const std::string code = gm->roomCodeInPrivate;
    SocketTestPeer peer(server.port(), {"--auto", "--name", "Peer", "--cash", "30000", "--ready", "--load", "0.2",
                                      "--race", "2", "--time", "41.25", "--room", "join:" + code});
    ASSERT_TRUE(Until([&] { return gm->noOfPlayersJoinedInPrivate == 2 && gm->playersReadyInRoom[1] == 1; }));
    ASSERT_TRUE(Press(std::string(kRoom) + "ReadyButton"));
    ASSERT_TRUE(Until([&] { return engine::SceneManager::ActiveSceneName() == "Green_Highway"; }, 30));
    HoldTheThrottle();
    const size_t joins = GameSent("joinGame").size();
    ASSERT_TRUE(Race([&] { return gm->gameOver; }, 90)) << "the race to the server's result";
    ASSERT_TRUE(Until([&] { return h.Tap(kResultRematch); }, 20)) << "the result screen's rematch, pressed on screen";
    ASSERT_TRUE(Until([&] {
        return engine::SceneManager::ActiveSceneName() == kGarageScene && !engine::SceneObject::Find(kLoadingScreenPath);
    }, 20));

    ASSERT_TRUE(Until([&] { return Multiplayer_UI::instance && Shown(std::string(kRoom) + "ReadyButton") && !BlockerShown(); }, 30))
        << "the room panel is back";
    ui = Multiplayer_UI::instance.get();
    h.Seconds(0.5f);
    EXPECT_FALSE(gm->privateGameOverToGarage);
    EXPECT_TRUE(gm->inPrivateRoom);
    EXPECT_TRUE(gm->hoster);
    EXPECT_EQ(gm->roomCodeInPrivate, code);
    EXPECT_EQ(ui->privateRoomCode_Text->text, code);
    EXPECT_EQ(GameSent("ChangeLobbyState").back()["l"], 0);
    EXPECT_EQ(GameSent("joinGame").size(), joins) << "the same room, not a new join";
    EXPECT_EQ(GameSent("UpdateUerCash").back()["u"], 7000) << "the cash after the lost bet";
    EXPECT_EQ(gm->lobbyState, LobbyState::InLobby);
    EXPECT_EQ(Garage::instance->backClickCount, int(GarageBackStep::Room));
    EXPECT_EQ(gm->noOfPlayersJoinedInPrivate, 2);
    EXPECT_EQ(ui->nameOfPlayers_Private_Text[1]->text, "Peer");
    EXPECT_EQ(gm->playersReadyInRoom[0], 0);
    EXPECT_EQ(gm->playersReadyInRoom[1], 0);
    EXPECT_EQ(Label(ui->readyButton_Text), "READY");
    // The member's car is back in the room with its name tag over it.
    ASSERT_EQ(NetworkClient::instance->otherPlayersCarSettings.size(), 1u);
    const CarSettings& member = *NetworkClient::instance->otherPlayersCarSettings.begin()->second;
    ASSERT_TRUE(member.multiplayerOpponentGroup_GO && member.multiplayerOpponentName);
    EXPECT_TRUE(member.multiplayerOpponentGroup_GO->activeInHierarchy());
    EXPECT_EQ(member.multiplayerOpponentName->text, "Peer");

    // The host starts the room again: ready goes out and, with the member ready, the countdown runs.
    const size_t readies = peer.Events("PlayerReady").size();
    ASSERT_TRUE(Press(std::string(kRoom) + "ReadyButton"));
    ASSERT_TRUE(PeerGot(peer, "PlayerReady", readies + 1));
    EXPECT_EQ(peer.Events("PlayerReady").back()["i"], NetworkClient::clientID);
    EXPECT_EQ(peer.Events("PlayerReady").back()["p"], 1);
    peer.Send({{"cmd", "ready"}, {"p", 1}});
    ASSERT_TRUE(Until([&] { return gm->playersReadyInRoom[1] == 1; }));
    h.Seconds(1.5f);
    EXPECT_LT(ui->privateMatchStartInSeconds, 9.0f);
}

}  // namespace

namespace {

// A member who joins after the host chose the bet and the location: its room is the host's,
// bet, location, road start and lighting, and it pays the host's bet when the race starts.
TEST_F(PrivateRoom, ALateMemberTakesTheHostsBetAndLocationAndPaysThatBet) {
    SocketTestPeer host(server.port(), {"--name", "Host", "--room", "host", "--size", "2", "--bet", "4000"});
    ASSERT_TRUE(Until([&] { return host.SawStatus("room code"); }));
    std::string code;
    for (const Json& line : host.Lines())
        if (line.value("status", "") == "room code") code = line["code"].get<std::string>();
    host.Send({{"cmd", "emit"}, {"event", "ChangeLocation"}, {"data", {{"l", 1}, {"ri", 2}}}});
    int lighting = -1;
    ASSERT_TRUE(Until([&] {
        const Json rooms = server.Command({{"cmd", "rooms"}});
        for (const Json& room : rooms["rooms"])
            if (room["code"] == code && room["location"] == 1) lighting = room["lighting"].get<int>();
        return lighting >= 0;
    }));
    OpenLobby({5, false, "en", 9000});
    PrivateRace();
    ASSERT_TRUE(Until([&] { return Shown("HostJoin_Popup/JoinHost_Block/PrivateRace_Join_Button") && !BlockerShown(); }));
    ASSERT_TRUE(Press("HostJoin_Popup/JoinHost_Block/PrivateRace_Join_Button"));
    ASSERT_TRUE(Until([&] { return Shown("HostJoin_Popup/EnterCode_Block/Private_Code_Join_Button"); }));
    h.Seconds(0.2f);
    ASSERT_TRUE(Press("HostJoin_Popup/EnterCode_Block/RoomCode_InputField"));
    engine::EventSystem::Get().InjectText(code);
    h.Frames(2);
    ASSERT_TRUE(Press("HostJoin_Popup/EnterCode_Block/Private_Code_Join_Button"));
    ASSERT_TRUE(Until([&] { return gm->noOfPlayersJoinedInPrivate == 2 && gm->betAmountInPrivateRoom == 4000 && !BlockerShown(); }));
    h.Seconds(0.5f);

    // The panel shows the room it joined.
    EXPECT_EQ(ui->privateRoomCode_Text->text, code);
    EXPECT_EQ(ui->betAmountPrivateRoom_Text->text, "4000");
    EXPECT_EQ(gm->betAmountPrivateSelectedIndex, 1);
    EXPECT_EQ(Label(ui->selectedLocation_Text), "CITY");
    EXPECT_EQ(ui->locationSelection_Image_Private->sprite, ui->location_Sprites_Private[1]);
    EXPECT_EQ(gm->multiplayerLocation, 1);
    EXPECT_EQ(gm->multiplayerRoadSetStartIndex, 2);
    EXPECT_EQ(gm->environmentRandomType, lighting);
    EXPECT_FALSE(Shown(std::string(kRoom) + "LocationBox/Location_Next_Button")) << "the arrows are the host's";

    // The host moves on to MOUNTAIN DAY: the member's panel follows.
    host.Send({{"cmd", "emit"}, {"event", "ChangeLocation"}, {"data", {{"l", 2}, {"ri", 3}}}});
    ASSERT_TRUE(Until([&] { return gm->multiplayerLocation == 2; }));
    h.Frames(2);
    EXPECT_EQ(Label(ui->selectedLocation_Text), "MOUNTAIN DAY");
    EXPECT_EQ(ui->locationSelection_Image_Private->sprite, ui->location_Sprites_Private[2]);
    EXPECT_EQ(gm->multiplayerRoadSetStartIndex, 3);

    // Both ready: the race of the host's location, at the host's bet.
    host.Send({{"cmd", "ready"}, {"p", 1}});
    ASSERT_TRUE(Press(std::string(kRoom) + "ReadyButton"));
    ASSERT_TRUE(Until([&] { return engine::SceneManager::ActiveSceneName() == "MountainDay_Highway"; }, 30));
    EXPECT_EQ(gm->userCoins, 5000);
    EXPECT_EQ(h.store.GetInt("userCoins", 0), 5000);
}

// A relayed race total redraws the room's slots at once, with nobody changing their ready state.
TEST_F(PrivateRoom, ARacersTotalsRedrawItsSlotWhenTheyArrive) {
    HostRoom();
    SocketTestPeer peer(server.port(), {"--qv", "7070", "--name", "Peer", "--cash", "30000", "--room", "join:" + gm->roomCodeInPrivate});
    ASSERT_TRUE(Until([&] { return gm->noOfPlayersJoinedInPrivate == 2; }));
    h.Seconds(1);
    ASSERT_EQ(NetworkClient::instance->otherPlayersPosIdRef.size(), 1u);
    const int slot = NetworkClient::instance->SlotOf(NetworkClient::instance->otherPlayersPosIdRef[0]);
    ASSERT_GE(slot, 0);
    struct Case { int won, played; const char* percentage; const char* races; };
    for (const Case& c : {Case{3, 4, "75.0%", "3/4"}, Case{1, 3, "33.3%", "1/3"}, Case{0, 7, "0.0%", "0/7"}}) {
        // The totals the server keeps for the peer's account, which it relays when the peer sends its own.
        server.Command({{"cmd", "totals"}, {"account", 7070}, {"played", c.played}, {"won", c.won}});
        peer.Send({{"cmd", "emit"}, {"event", "updateRaceDetails"}, {"data", {{"w", c.won}, {"p", c.played}}}});
        ASSERT_TRUE(Until([&] { return gm->noOfRacesPlayedInMultiplayer[size_t(slot)] == c.played; }));
        h.Frames(2);
        EXPECT_EQ(ui->winPercentage_Private_Text[size_t(slot)]->text, c.percentage);
        EXPECT_EQ(ui->noOfRaces_Private_Text[size_t(slot)]->text, c.races);
    }
}

// The other racer's car in the room: its name over it, and the garage's camera drawn back to keep
// its lobby place in view when the player tilts the view down.
TEST_F(PrivateRoom, AnOpponentsCarShowsItsNameAndTheCameraFramesItsPlace) {
    HostRoom();
    SocketTestPeer peer(server.port(), {"--name", "Rival", "--cash", "30000", "--room", "join:" + gm->roomCodeInPrivate});
    ASSERT_TRUE(Until([&] { return gm->noOfPlayersJoinedInPrivate == 2; }));
    h.Seconds(1);
    NetworkClient& client = *NetworkClient::instance;
    ASSERT_EQ(client.otherPlayersPosInGarage, std::vector<int>{1});
    const std::string rival = client.otherPlayersPosIdRef[0];
    engine::SceneObject* car = engine::SceneObject::Find("Car" + rival);
    ASSERT_TRUE(car);
    auto* look = car->GetComponent<CarSettings>();
    ASSERT_TRUE(look && look->multiplayerOpponentName);
    EXPECT_EQ(look->multiplayerOpponentName->text, "Rival");
    EXPECT_TRUE(look->multiplayerOpponentGroup_GO->activeInHierarchy());

    // A swipe down tilts the view past 15 degrees: the camera backs off to 14 + the farthest place.
    engine::Input::Get().InjectPointer(0, engine::PointerAction::Down, {640, 620});
    h.Frames(1);
    for (int step = 1; step <= 6; ++step) {
        engine::Input::Get().InjectPointer(0, engine::PointerAction::Move, {640, 620 - 80.0f * step});
        h.Frames(1);
    }
    engine::Input::Get().InjectPointer(0, engine::PointerAction::Up, {640, 140});
    h.Seconds(3);
    const CarRotationScript& orbit = *Garage::instance->carRotationScript;
    ASSERT_GT(std::fmod(orbit.transform().localEulerAngles().x, 360.0f), 15) << "the swipe tilted the view";
    EXPECT_NEAR(orbit.mainCameraTransform->localPosition().z, -15, 0.05f);
}

}  // namespace
