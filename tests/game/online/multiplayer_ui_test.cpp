// The lobby and its global room as a player reaches them: from the garage's multiplayer step,
// by presses on the screen, against the stand-in server with a scripted peer in the room.
#include <stdexcept>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/net/socket_test_peer.h"
#include "engine/locale/localization.h"
#include "engine/prefs/prefs.h"
#include "engine/render/cubemap.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/sound_manager.h"
#include "game/garage/garage.h"
#include "game/online/emoji_multiplayer.h"
#include "game/online/multiplayer_ui.h"
#include "game/online/online_fixture.h"

#include "game/menus/qvid_ui.h"
#include "game/menus/settings.h"
#include "game/online/server_time_out_popup_control.h"

using namespace game;
using Json = SocketTestServer::Json;

namespace {

constexpr const char* kLobby = "FX_Canvas/Multiplayer";
constexpr const char* kGlobalRace = "FX_Canvas/Multiplayer/Global_Private_Selection_Group/GlobalRace_Button";
constexpr const char* kBack = "Canvas/BackBUttonPanelBG/BackButton";
// The race scenes of the multiplayer locations 0 to 3.
constexpr const char* kLocationScenes[4] = {"Green_Highway", "City_Highway", "MountainDay_Highway", "MountainNight_Highway"};

}  // namespace

class Lobby : public OnlineTest {
protected:
    // A returning guest with an account id and `cash`, who last chose multiplayer; `seed` adds more.
    template <class Seed>
    void OpenLobby(int cash, Seed seed, int roomSize = 2) {
        OpenLobbyAsReturningGuest(4242, cash, seed, roomSize);
    }
    void OpenLobby(int cash) { OpenLobbyAsReturningGuest(4242, cash); }
    static Multiplayer_UI& UI() { return *Multiplayer_UI::instance; }
    static engine::SceneObject& At(const std::string& path) {
        engine::SceneObject* o = engine::SceneObject::Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    static float X(const char* path) { return engine::GetRectTransform(At(path))->anchoredPosition().x; }
    static std::string TextAt(const std::string& path) {
        engine::Text* t = At(path).GetComponent<engine::Text>();
        if (!t) throw std::runtime_error("no text on " + path);
        return t->text;
    }
    size_t Sent(const std::string& event, const Json& payload = nullptr) {
        size_t n = 0;
        for (const Json& p : Emitted(server.Log(), event)) n += payload.is_null() || p == payload;
        return n;
    }
    // Global Race pressed, then frames in real time until the own spawn has come.
    void JoinTheGlobalRoom() {
        TapAt(kGlobalRace);
        ASSERT_TRUE(Until([&] { return gm->noOfPlayersJoinedInGlobal >= 1 && !BlockerShown(); }, 15));
    }
};

TEST_F(Lobby, NextAtTheMultiplayerStepOpensTheLobbyOverTheGarage) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby(5000));
    EXPECT_FLOAT_EQ(X(kLobby), 0);
    EXPECT_EQ(Garage::instance->backClickCount, int(GarageBackStep::Lobby));
    EXPECT_FALSE(Garage::instance->nextButton_GO->activeSelf());
    EXPECT_EQ(TextAt("FX_Canvas/Multiplayer/Global_Private_Selection_Group/GlobalRace_Button/overallCashWillGet"), "10000");
    EXPECT_TRUE(Multiplayer_UI::instance);
}

// The landing header makes way for the lobby's own: its cash and its settings button, which
// opens the settings; Back out of the lobby brings the landing header back.
TEST_F(Lobby, TheLobbysOwnHeaderShowsTheCashAndOpensTheSettings) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby(25000));
    auto headerY = [] { return engine::GetRectTransform(At("HeaderpanelCanvas/Header_Panel"))->anchoredPosition().y; };
    EXPECT_FLOAT_EQ(headerY(), 1000);
    EXPECT_TRUE(GameHarness::Shown("FX_Canvas/Multiplayer/LobbyHeader/userCoinsIcon_Lobby"));
    EXPECT_EQ(TextAt("FX_Canvas/Multiplayer/LobbyHeader/userCashText_Lobby"), "25,000");
    EXPECT_FALSE(gm->settingsOpened);
    TapAt("FX_Canvas/Multiplayer/LobbyHeader/settingsIcon_Lobby");
    EXPECT_TRUE(gm->settingsOpened);
    engine::SceneObject::Find("Settings_Canvas/SettingsPanel")->GetComponent<Settings>()->SettingsCloseButton();
    h.Seconds(1);
    TapAt(kBack);
    h.Seconds(1);
    EXPECT_FLOAT_EQ(headerY(), 0);
    EXPECT_FALSE(engine::SceneObject::Find("FX_Canvas/Multiplayer/LobbyHeader/userCashText_Lobby"));
}

// The player's race through the global room: a scripted peer waits in a room of two, the
// countdown runs once the room is full, locks the start at 5 s, and at its end reports
// RaceLoading, takes the 2000 bet once and loads the race scene of the server's location.
TEST_F(Lobby, TheGlobalRoomCountsDownTakesTheBetOnceAndLoadsTheRace) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby(5000));
    SocketTestPeer peer(server.port(), {"--room", "global", "--size", "2", "--name", "RIVAL"});
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return Emitted(log, "joinGame").size() == 1; }, 15));
    JoinTheGlobalRoom();
    ASSERT_TRUE(Until([&] { return gm->noOfPlayersJoinedInGlobal == 2; }, 15));
    h.Seconds(0.4f);  // the room panel slides in
    const Json join = Emitted(server.Log(), "joinGame").back();
    EXPECT_EQ(join["r"], "global");
    EXPECT_EQ(join["b"], 2000);
    EXPECT_EQ(join["c"], 4242);
    EXPECT_EQ(Requests("/connectivity.json").size(), 2u) << "the mode card's check and the room action's";
    EXPECT_FLOAT_EQ(X("FX_Canvas/Multiplayer/Global_Room"), 0);
    EXPECT_EQ(Garage::instance->backClickCount, int(GarageBackStep::Room));
    EXPECT_FALSE(UI().global_Private_Selection_Group_GO->activeSelf());
    EXPECT_TRUE(UI().emojiMultiplayer_Script) << "the own car's taunt component, found when the lobby opened";
    EXPECT_EQ(SoundManager::instance->emojiSounds.size(), 8u) << "the taunt clips, loaded for the room";

    h.Seconds(0.2f);  // the slots are drawn 0.05 s after the count changed
    std::string names;
    for (int i = 0; i < 5; ++i) {
        const std::string slot = "FX_Canvas/Multiplayer/Global_Room/Slots/Slot_" + std::to_string(i);
        EXPECT_EQ(UI().numberOfPlayers_Slot_Public_GO[size_t(i)]->activeSelf(), i < 2) << "a room of two shows two slots";
        if (i < 2) names += TextAt(slot + "/Name") + ";";
    }
    EXPECT_NE(names.find("RIVAL;"), std::string::npos) << names;
    EXPECT_EQ(TextAt("FX_Canvas/Multiplayer/Global_Room/Countdown/matchStartedInSeconds_Text").rfind("Race starts in ", 0), 0u);

    h.Seconds(3);
    EXPECT_EQ(Sent("ChangeLobbyState", {{"l", 6}}), 0u) << "no lock above 5 s";
    EXPECT_TRUE(UI().backButton_GO->activeSelf());
    h.Seconds(3);
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return !Emitted(log, "ChangeLobbyState").empty(); }));
    EXPECT_EQ(Sent("ChangeLobbyState", {{"l", 6}}), 1u);
    EXPECT_TRUE(gm->multiplayerGameTimerStarted);
    EXPECT_FALSE(UI().backButton_GO->activeSelf());
    EXPECT_EQ(gm->userCoins, 5000) << "nothing paid before the end";

    const int location = gm->multiplayerLocation;
    ASSERT_GE(location, 0);
    ASSERT_LT(location, 4);
    h.Seconds(4.5f);
    EXPECT_EQ(gm->userCoins, 3000);
    EXPECT_EQ(engine::Prefs::Get().GetInt("userCoins"), 3000);
    EXPECT_EQ(gm->lobbyState, LobbyState::InGame);
    EXPECT_EQ(gm->userLastSelectedGameMode, Multiplayer);
    EXPECT_EQ(gm->nightMode, location == 3 ? 1 : 0);
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return !Emitted(log, "updateTotalRacesPlayed").empty(); }));
    EXPECT_EQ(Sent("ChangeLobbyState", {{"l", 1}}), 1u);
    ASSERT_TRUE(h.RunUntil([&] { return engine::SceneManager::ActiveSceneName() == kLocationScenes[location]; }));
    h.Seconds(2);
    EXPECT_EQ(gm->userCoins, 3000) << "the bet is taken once";
    EXPECT_EQ(Sent("ChangeLobbyState", {{"l", 1}}), 1u);
}

// No race scene exists for a location outside 0 to 3: nothing is paid, nothing loads, and the
// player is back in the lobby. No server event carries such a location (the room protocol
// drops it), so the test writes it where a bad one would land.
TEST_F(Lobby, ALocationWithNoRaceSceneIsRefusedBeforeThePayment) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby(5000));
    SocketTestPeer peer(server.port(), {"--room", "global", "--size", "2", "--name", "RIVAL"});
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return Emitted(log, "joinGame").size() == 1; }, 15));
    JoinTheGlobalRoom();
    ASSERT_TRUE(Until([&] { return gm->noOfPlayersJoinedInGlobal == 2; }, 15));
    gm->multiplayerLocation = 4;
    h.Seconds(11);
    EXPECT_EQ(gm->userCoins, 5000);
    EXPECT_EQ(engine::Prefs::Get().GetInt("userCoins"), 5000);
    EXPECT_NE(gm->lobbyState, LobbyState::InGame);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), kGarageScene);
    EXPECT_EQ(Sent("ChangeLobbyState", {{"l", 1}}), 0u);
    EXPECT_EQ(Garage::instance->backClickCount, int(GarageBackStep::Lobby));
    EXPECT_FALSE(gm->inGlobalRoom);
}

TEST_F(Lobby, BackLeavesTheRoomOnlyOnceItsGuardHasPassedAndGlobalRaceIsDebounced) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby(5000));
    JoinTheGlobalRoom();
    ASSERT_EQ(Garage::instance->backClickCount, int(GarageBackStep::Room));
    TapAt(kBack);
    EXPECT_TRUE(gm->inGlobalRoom) << "Back within 1.5 s of the join does nothing";
    EXPECT_EQ(Garage::instance->backClickCount, int(GarageBackStep::Room));
    h.Seconds(2);
    TapAt(kBack);
    h.Seconds(0.5f);
    EXPECT_FALSE(gm->inGlobalRoom);
    EXPECT_EQ(Garage::instance->backClickCount, int(GarageBackStep::Lobby));
    EXPECT_FLOAT_EQ(X("FX_Canvas/Multiplayer/Global_Room"), 3000);
    EXPECT_TRUE(UI().global_Private_Selection_Group_GO->activeSelf());
    EXPECT_FLOAT_EQ(X(kLobby), 0) << "still in the lobby";

    // The leave was a room action: a press within 1 s of it is ignored, a later one enters.
    const size_t checks = Requests("/connectivity.json").size();
    TapAt(kGlobalRace);
    EXPECT_FALSE(gm->inGlobalRoom);
    // The drop the leave causes presses no second Back.
    ASSERT_TRUE(Until([&] { return !client->wsConnected; }));
    h.Seconds(0.5f);
    EXPECT_EQ(Garage::instance->backClickCount, int(GarageBackStep::Lobby));
    h.Seconds(1.2f);
    TapAt(kGlobalRace);
    EXPECT_TRUE(gm->inGlobalRoom);
    ASSERT_TRUE(Until([&] { return Requests("/connectivity.json").size() == checks + 1; }));
}

TEST_F(Lobby, WithoutTheBetThePopUpSaysSoAndNothingIsTakenOrSent) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby(1999));
    TapAt(kGlobalRace);
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(X("FX_Canvas/Multiplayer/NoCash_Popup"), 0);
    EXPECT_EQ(TextAt("FX_Canvas/Multiplayer/NoCash_Popup/cashPopup_Text"), "You don't have sufficient cash!");
    EXPECT_FALSE(gm->inGlobalRoom);
    TapAt("FX_Canvas/Multiplayer/NoCash_Popup/OK_Button");
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(X("FX_Canvas/Multiplayer/NoCash_Popup"), 3000);
    EXPECT_EQ(gm->userCoins, 1999);
    EXPECT_EQ(Requests("/connectivity.json").size(), 1u) << "only the mode card's check";
    EXPECT_EQ(Sent("joinGame"), 0u);
}

// The first Global Race shows the rules, whose OK goes on into the room; the rules opened by
// their own button do not.
TEST_F(Lobby, TheFirstGlobalRaceShowsTheRulesAndTheirOkGoesOn) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby(5000, [](engine::PrefsStore&) {}));
    TapAt(kGlobalRace);
    ASSERT_TRUE(UI().globalRoomRules_GO->activeSelf());
    const std::string text = TextAt("FX_Canvas/Multiplayer/GlobalRoomRules/Panel/globalRules_Text");
    EXPECT_EQ(text.rfind("• Location to race will be set by the Server and bet amount is fixed (2000 game cash per player) \n"
                         "• Each Global race room will be connected with " +
                             std::to_string(gm->maximumPlayersAllowedInMultiplayer) + " live players, so no Bots for sure! \n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find(std::string(49, ' ') + "<align=center> <size=150%>INSTRUCTIONS FOR MULTIPLAYER</size></align>"),
              std::string::npos);
    EXPECT_EQ(engine::Prefs::Get().GetInt("GlobalRulesShowed"), 1);
    EXPECT_FALSE(gm->inGlobalRoom);
    TapAt("FX_Canvas/Multiplayer/GlobalRoomRules/Panel/OK_Button");
    EXPECT_FALSE(UI().globalRoomRules_GO->activeSelf());
    EXPECT_TRUE(gm->inGlobalRoom) << "the first OK goes on into the room";
    ASSERT_TRUE(Until([&] { return !BlockerShown() && gm->noOfPlayersJoinedInGlobal >= 1; }, 15));
    h.Seconds(2);
    TapAt(kBack);
    h.Seconds(0.5f);
    ASSERT_FALSE(gm->inGlobalRoom);
    // The connection blocker stays up until the leave's close has gone through the network,
    // which takes real time however fast the frames run.
    ASSERT_TRUE(Until([&] { return !client->wsConnected; }));

    h.Seconds(1.5f);
    TapAt("FX_Canvas/Multiplayer/Global_Private_Selection_Group/GlobalRace_Button/GlobalRoomRules_Button");
    ASSERT_TRUE(UI().globalRoomRules_GO->activeSelf());
    TapAt("FX_Canvas/Multiplayer/GlobalRoomRules/Panel/OK_Button");
    EXPECT_FALSE(gm->inGlobalRoom) << "the rules' own button does not go on";
}

TEST_F(Lobby, TheLobbyAndTheRoomSpeakFrench) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby(5000, [](engine::PrefsStore& s) {
        s.SetInt("GlobalRulesShowed", 1);
        s.SetString("LANG", "fr");
    }));
    EXPECT_EQ(TextAt("FX_Canvas/Multiplayer/Global_Private_Selection_Group/GlobalRace_Button/Title"), "COURSE MONDIALE");
    EXPECT_EQ(TextAt("FX_Canvas/Multiplayer/Global_Private_Selection_Group/PrivateRace_Button/Title"), "COURSE PRIVÉE");
    JoinTheGlobalRoom();
    h.Seconds(0.2f);
    EXPECT_EQ(TextAt("FX_Canvas/Multiplayer/Global_Room/Countdown/matchStartedInSeconds_Text"), "En attente d'autres joueurs...");
    EXPECT_EQ(TextAt("FX_Canvas/Multiplayer/Global_Room/Slots/Slot_1/Name"), "RECHERCHE...");
}

// A floor tile chosen in the global room stays on this device, drawn at 20 x 20 until the
// floor is drawn again; tile 1 is drawn at 25 x 40 when the room is entered again.
TEST_F(Lobby, AFloorTileChosenInTheGlobalRoomIsStoredAndDrawn) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby(5000));
    JoinTheGlobalRoom();
    h.Seconds(0.5f);
    TapAt("FX_Canvas/Multiplayer/Global_Room/Online/mainSelectionTiles_Public_Button");
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(X("FX_Canvas/Multiplayer/TilesSelectionPanel_Public"), 0);
    TapAt("FX_Canvas/Multiplayer/TilesSelectionPanel_Public/Tiles1");
    h.Seconds(0.5f);
    engine::Material& floor = *UI().lobby_Ground_Material->GetComponent<engine::Renderer>()->material();
    EXPECT_EQ(floor.mainTexture().get(), static_cast<engine::Texture*>(UI().groundTexture[1].get()));
    EXPECT_EQ(floor.GetTextureScale("_BaseMap"), (engine::Vector2{20, 20}));
    EXPECT_EQ(engine::Prefs::Get().GetInt("TilesColor"), 1);
    EXPECT_FLOAT_EQ(UI().tilesSelectedHighlight_PublicRace_Image[1]->color.a, 1);
    EXPECT_FLOAT_EQ(UI().tilesSelectedHighlight_PublicRace_Image[0]->color.a, 0);
    EXPECT_EQ(Sent("UpdateTiles"), 0u) << "the global room's floor is not sent";
    TapAt("FX_Canvas/Multiplayer/TilesSelectionPanel_Public/Close_Button");
    h.Seconds(2);
    EXPECT_FLOAT_EQ(X("FX_Canvas/Multiplayer/TilesSelectionPanel_Public"), 3000);
    TapAt(kBack);
    h.Seconds(1.5f);
    ASSERT_FALSE(gm->inGlobalRoom);
    ASSERT_TRUE(Until([&] { return !client->wsConnected; })) << "the leave's close, which takes real time";
    JoinTheGlobalRoom();
    EXPECT_EQ(floor.GetTextureScale("_BaseMap"), (engine::Vector2{25, 40}));
}

// The connection lost in the room takes the player back to the lobby, room flags cleared.
TEST_F(Lobby, ALostConnectionInTheRoomReturnsToTheLobby) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby(5000));
    JoinTheGlobalRoom();
    h.Seconds(2);
    server.Command({{"cmd", "drop"}});
    ASSERT_TRUE(Until([&] { return Garage::instance->backClickCount == int(GarageBackStep::Lobby); }, 15));
    h.Seconds(0.5f);
    EXPECT_FALSE(gm->inGlobalRoom);
    EXPECT_FLOAT_EQ(X("FX_Canvas/Multiplayer/Global_Room"), 3000);
    EXPECT_TRUE(UI().global_Private_Selection_Group_GO->activeSelf());
    EXPECT_EQ(gm->userCoins, 5000);
}

// Whatever the connectivity file's answer, the room entry goes on; only an answer marks the
// player online (the landing screen's failed probe left them offline).
struct Connectivity {
    const char* name;
    Json answer;
    bool online;
};
void PrintTo(const Connectivity& c, std::ostream* os) { *os << c.name; }

class LobbyConnectivity : public Lobby, public ::testing::WithParamInterface<Connectivity> {};

TEST_P(LobbyConnectivity, TheRoomEntryGoesOnAndOnlyAnAnswerMarksOnline) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby(5000));
    gm->userOnline = false;
    server.Answer("/connectivity.json", Json::array({GetParam().answer}));
    TapAt(kGlobalRace);
    ASSERT_TRUE(Until([&] { return Sent("joinGame") == 1; }, 15));
    EXPECT_EQ(gm->userOnline, GetParam().online);
}

const Connectivity kConnectivity[] = {
    {"Answered", {{"body", "{}"}}, true},
    {"EmptyBody", {{"body", ""}}, true},
    {"ErrorPage", {{"code", 404}, {"body", "not here"}}, true},
    {"Dropped", {{"drop", true}}, false},
};
INSTANTIATE_TEST_SUITE_P(Answers, LobbyConnectivity, ::testing::ValuesIn(kConnectivity),
                         [](const ::testing::TestParamInfo<Connectivity>& i) { return std::string(i.param.name); });

// With the configuration's wait timer, two players of three: after the 10 s wait the start
// locks with one StartLocked, and the 10 s countdown that follows sends no second one.
TEST_F(Lobby, TheWaitForMorePlayersLocksTheStartOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby(5000, [](engine::PrefsStore& s) { s.SetInt("GlobalRulesShowed", 1); }, 3));
    SocketTestPeer peer(server.port(), {"--room", "global", "--size", "3", "--name", "RIVAL"});
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return Emitted(log, "joinGame").size() == 1; }, 15));
    JoinTheGlobalRoom();
    ASSERT_TRUE(Until([&] { return gm->noOfPlayersJoinedInGlobal == 2; }, 15));
    ASSERT_TRUE(gm->canUseWaitTimerToPlayersJoin);
    h.Seconds(5);
    EXPECT_TRUE(UI().waitTimer_GO->activeSelf());
    EXPECT_EQ(TextAt("FX_Canvas/Multiplayer/Global_Room/WaitTimer/WaitText"), "Searching for 1 more player!");
    EXPECT_EQ(TextAt("FX_Canvas/Multiplayer/Global_Room/Countdown/matchStartedInSeconds_Text"), "Waiting for other players to join...");
    EXPECT_EQ(Sent("ChangeLobbyState", {{"l", 6}}), 0u);
    h.Seconds(6);
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return !Emitted(log, "ChangeLobbyState").empty(); }));
    EXPECT_EQ(Sent("ChangeLobbyState", {{"l", 6}}), 1u);
    EXPECT_FALSE(UI().waitTimer_GO->activeSelf());
    EXPECT_FALSE(UI().backButton_GO->activeSelf());
    h.Seconds(6);
    EXPECT_EQ(gm->userCoins, 5000);
    EXPECT_EQ(Sent("ChangeLobbyState", {{"l", 6}}), 1u) << "no second lock at 5 s";
    h.Seconds(5);
    EXPECT_EQ(gm->userCoins, 3000);
}

// The global room's 2000 bet at both of its cash checks, Global Race and the join: one below is
// refused at the press, the bet itself and one above enter the room and join it.
class GlobalRoomCash : public Lobby, public ::testing::WithParamInterface<int> {};

TEST_P(GlobalRoomCash, EqualToTheBetIsEnough) {
    const int cash = GetParam();
    const bool enough = cash >= 2000;
    ASSERT_NO_FATAL_FAILURE(OpenLobby(cash));
    TapAt(kGlobalRace);
    EXPECT_EQ(Until([&] { return Sent("joinGame") == 1 && !BlockerShown(); }, enough ? 15 : 2), enough) << cash;
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(X("FX_Canvas/Multiplayer/NoCash_Popup"), enough ? 3000 : 0) << cash;
    EXPECT_EQ(gm->inGlobalRoom, enough) << cash;
    EXPECT_EQ(Garage::instance->backClickCount, int(enough ? GarageBackStep::Room : GarageBackStep::Lobby)) << cash;
    if (enough) {
        EXPECT_EQ(Emitted(server.Log(), "joinGame").back()["uc"], cash);
    }
    EXPECT_EQ(gm->userCoins, cash) << "nothing is taken before the race";
}

INSTANTIATE_TEST_SUITE_P(AroundTheBet, GlobalRoomCash, ::testing::Values(1999, 2000, 2001));

// A player without an account presses Global Race: the account pop-up opens and the account
// check, which the press starts, answers that the server is in maintenance for 2 s. When the countdown ends, the
// maintenance pop-up, the account pop-up and the lobby all close.
TEST_F(Lobby, TheMaintenanceEndClosesTheAccountPopUpOverTheLobby) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby(5000, [](engine::PrefsStore& s) {
        s.SetInt("GlobalRulesShowed", 1);
        s.SetInt("GU", 0);
        s.SetInt("QVID", 0);
    }));
    // The garage greets a player without an account with the account pop-up; it is put away.
    QVID_UI& account = *QVID_UI::instance;
    ASSERT_TRUE(account.multiplayer_Getinfo_GO->activeInHierarchy());
    ASSERT_TRUE(h.Tap("Multiplayer_Getinfo/QVID_popup/QVID_Close_Button"));
    h.Seconds(0.5f);
    ASSERT_FALSE(account.multiplayer_Getinfo_GO->activeInHierarchy());
    server.Answer("/check_qv_id", Json::array({{{"json", {{"status", "S"}, {"maintenance", "Y"}, {"maintenance_time", 2},
                                                           {"forced_update", "N"}, {"unclaimed", "N"}}}}}));
    TapAt(kGlobalRace);
    EXPECT_TRUE(account.multiplayer_Getinfo_GO->activeInHierarchy()) << "the account pop-up again";
    auto* popups = engine::SceneObject::FindObjectOfType<ServerTimeOutPopupControl>();
    ASSERT_TRUE(popups);
    ASSERT_TRUE(Until([&] { return popups->maintenanceTimerCanUpdate; }));
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(popups->serverTimeOut_Transform->anchoredPosition().x, 0);
    EXPECT_TRUE(account.multiplayer_Getinfo_GO->activeInHierarchy()) << "still up under the maintenance pop-up";
    h.Seconds(2);
    EXPECT_FALSE(popups->maintenanceTimerCanUpdate);
    EXPECT_FALSE(account.multiplayer_Getinfo_GO->activeInHierarchy());
    EXPECT_EQ(gm->userLastSelectedGameMode, GameModeId::Endless);
    EXPECT_NE(Garage::instance->backClickCount, int(GarageBackStep::Lobby)) << "out of the lobby";
    EXPECT_FALSE(BlockerShown());
}

// Back out of a room with another racer in it: the players' objects go, and with them their
// registries; the lobby places stay until the next connection.
TEST_F(Lobby, LeavingTheRoomReleasesThePlayersRegistries) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby(5000));
    SocketTestPeer peer(server.port(), {"--room", "global", "--size", "2", "--name", "RIVAL"});
    ASSERT_TRUE(server.WaitForLog([](const Json& log) { return Emitted(log, "joinGame").size() == 1; }, 15));
    JoinTheGlobalRoom();
    ASSERT_TRUE(Until([&] { return gm->noOfPlayersJoinedInGlobal == 2; }, 15));
    h.Seconds(2);  // past the guard on Back, short of the start lock
    EXPECT_EQ(client->serverObjects.size(), 2u);
    EXPECT_EQ(client->otherPlayersCarSettings.size(), 1u);
    EXPECT_EQ(client->otherPlayersCarAccel.size(), 2u);
    TapAt(kBack);
    h.Seconds(0.5f);
    ASSERT_FALSE(gm->inGlobalRoom);
    EXPECT_TRUE(client->serverObjects.empty());
    for (const auto* registry : {&client->otherPlayersPreviousPosX, &client->otherPlayersPreviousPosY, &client->otherPlayersPreviousPosZ,
                                 &client->otherPlayersDataReceivedTime, &client->otherPlayersDiffInZPos, &client->otherPlayersCarAccel,
                                 &client->otherPlayersTargetAccel, &client->otherPlayersSteerRawInput, &client->otherPlayersSpeedStability,
                                 &client->otherPlayersSteerMultiplayer, &client->otherPlayersAccel, &client->otherPlayersMaxSpeedForCurrentGear})
        EXPECT_TRUE(registry->empty());
    EXPECT_TRUE(client->otherPlayersCarSettings.empty());
    EXPECT_TRUE(client->otherPlayersCarBodyTransform.empty());
    EXPECT_EQ(client->otherPlayersPosInGarage, std::vector<int>{1}) << "the lobby places stay";
    EXPECT_EQ(client->otherPlayersCurrentPosX.size(), 2u) << "the current positions stay";
}

TEST_F(Lobby, ARoomMirrorsTheLobbysInteriorAndLeavingItTheGarages) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby(5000));
    const auto& reflection = engine::RenderSettings::Get().customReflection;
    ASSERT_TRUE(Garage::instance->interior_Garage_Cubemap && Garage::instance->interior_multiplayerLobby_Cubemap);
    EXPECT_EQ(reflection, Garage::instance->interior_Garage_Cubemap);
    JoinTheGlobalRoom();
    EXPECT_EQ(reflection, Garage::instance->interior_multiplayerLobby_Cubemap);
    h.Seconds(2);
    TapAt(kBack);
    h.Seconds(0.5f);
    ASSERT_FALSE(gm->inGlobalRoom);
    EXPECT_EQ(reflection, Garage::instance->interior_Garage_Cubemap);
}
