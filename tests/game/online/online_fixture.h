#pragma once
// The real game booted to its landing screen with the stand-in game server running and the
// game pointed at it, as the local-play command does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/net/socket_test_server.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/toast_popup_message.h"
#include "game/garage/garage.h"
#include "game/online/network_client.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"

// The payloads of the events the game sent as `event`, in order (null for none).
inline std::vector<SocketTestServer::Json> Emitted(const SocketTestServer::Json& log, const std::string& event) {
    std::vector<SocketTestServer::Json> out;
    for (const auto& e : log["log"]) {
        if (e.value("dir", "") != "in" || !e.contains("decoded")) continue;
        const auto& d = e["decoded"];
        if (!d.contains("socket") || !d["socket"].contains("data")) continue;
        const auto& array = d["socket"]["data"];
        if (array.is_array() && !array.empty() && array[0] == event)
            out.push_back(array.size() > 1 ? array[1] : SocketTestServer::Json());
    }
    return out;
}

// Racing a scripted peer: it races in real time, the game on its fixed step.

// The multiplayer result screen's rematch, pressed once the race is over.
inline constexpr const char* kResultRematch =
    "GameOver_FX_Canvas/CareerRace_GameOver/CareerRace_GameOver_Panel/Replay_Button";

// A whole sprint is raced in real time against the peer process; even at full throttle the
// sanitizer builds step it too slowly to finish well within the limit on a loaded machine, so
// they keep the cases that end before the sprint.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SKIP_A_WHOLE_SPRINT_IN_SLOW_BUILDS() GTEST_SKIP() << "a whole sprint in real time outlasts its limit in the sanitizer builds"
#else
#define SKIP_A_WHOLE_SPRINT_IN_SLOW_BUILDS() (void)0
#endif

class OnlineTest : public ::testing::Test {
protected:
    using Json = SocketTestServer::Json;

    void SetUp() override { ASSERT_TRUE(server.running()) << "the stand-in server did not start"; }
    void TearDown() override { unsetenv("OVERLANE_GAME_SERVER"); }

    // Boots with the game's server address from the environment; `seed` writes the store first.
    template <class Seed>
    void Boot(Seed seed) {
        setenv("OVERLANE_GAME_SERVER", server.HttpBase().c_str(), 1);
        seed(h.store);
        h.Boot();
        ASSERT_TRUE(h.RunUntil([] {
            return engine::SceneManager::ActiveSceneName() == game::kLandingScene &&
                   !engine::SceneObject::Find(game::kLoadingScreenPath);
        }));
        h.Frames(2);
        client = game::NetworkClient::instance.get();
        gm = game::GameManager::instance.get();
        ASSERT_TRUE(client && gm);
    }
    void Boot() {
        Boot([](engine::PrefsStore&) {});
    }

    void EnterGarage() {
        gm->currentScene = game::SceneName::Garage;
        engine::SceneObject::Find("LoadScene")->GetComponent<game::LoadSceneController>()->LoadLevel(game::kGarageScene);
        ASSERT_TRUE(h.RunUntil([] {
            return engine::SceneManager::ActiveSceneName() == game::kGarageScene &&
                   !engine::SceneObject::Find(game::kLoadingScreenPath);
        }));
        h.Seconds(0.5f);
    }

    // Counts each raise of an event of the client from now on.
    int& Count(engine::Event& event) {
        int& n = counts[&event];
        event.Subscribe([&n] { ++n; });
        return n;
    }

    // Frames with real pauses until the stand-in has answered `n` requests to `path` and the
    // game has handled the last answer (`done`).
    template <class F>
    bool Until(F done, float seconds = 10) {
        return h.RunUntilReal(done, seconds);
    }

    // The requests the stand-in received, in order.
    std::vector<Json> Requests(const std::string& path) {
        std::vector<Json> out;
        const Json answer = server.Command({{"cmd", "requests"}});
        for (const Json& r : answer["requests"])
            if (r.value("path", "") == path) out.push_back(r);
        return out;
    }

    static int ToastsSaying(const std::string& text) {
        int n = 0;
        for (auto* t : engine::SceneObject::FindObjectsOfType<game::ToastPopupMessage>()) n += t->message == text;
        return n;
    }
    bool BlockerShown() const { return client->blocker && client->blocker->activeInHierarchy(); }

    // A press and release at the centre of the object on screen, as a finger does.
    void TapAt(const std::string& path) {
        engine::SceneObject* o = engine::SceneObject::Find(path);
        ASSERT_TRUE(o) << path;
        auto* rect = dynamic_cast<const engine::RectTransform*>(&o->transform());
        ASSERT_TRUE(rect) << path;
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        engine::Input::Get().InjectPointer(0, engine::PointerAction::Down, at);
        h.Frames(2);
        engine::Input::Get().InjectPointer(0, engine::PointerAction::Up, at);
        h.Frames(2);
    }

    // ---- the rooms: a connection to the stand-in's socket and a race in it ----
    // Connects and runs until "register" has been handled.
    void ConnectAndRegister() {
        client->ConnectToTheServer();
        ASSERT_TRUE(Until([&] { return gm->lobbyState == game::LobbyState::InLobby && !BlockerShown(); }));
    }
    // Closes the connection and waits for the socket to let go of it.
    void CloseConnection() {
        if (!client) return;
        client->Close();
        Until([&] { return !client->wsConnected; }, 5);
    }
    // A returning guest with account `qvid` and `cash` who last chose multiplayer, from the landing
    // screen into the garage's lobby, with rooms of `roomSize`; `seed` writes more of the store.
    template <class Seed>
    void OpenLobbyAsReturningGuest(int qvid, int cash, Seed seed, int roomSize = 2) {
        Boot([&](engine::PrefsStore& s) {
            s.SetInt("OBS", 1);  // past the first-run guide and the garage's tips, which hold Next
            s.SetInt("OnboardingForChallengeMode", 1);
            s.SetInt("ULSGM", game::Multiplayer);
            s.SetInt("GU", 1);
            s.SetInt("QVID", qvid);
            s.SetInt("userCoins", cash);
            seed(s);
        });
        server.Command({{"cmd", "handshake"}, {"roomSize", roomSize}});
        EnterGarage();
        h.Seconds(2);
        TapAt("Canvas/NextBUttonPanelBG/NextButton");  // the mode panel: the multiplayer card asks for its configuration
        ASSERT_TRUE(Until([&] {
            return game::Garage::instance->nextClickCount == game::GarageStep::MultiplayerSelected && !BlockerShown();
        }));
        h.Seconds(1);
        TapAt("Canvas/NextBUttonPanelBG/NextButton");  // the lobby
        h.Seconds(1);
    }
    // The same guest, who has seen the global room's rules, for rooms of two.
    void OpenLobbyAsReturningGuest(int qvid, int cash) {
        OpenLobbyAsReturningGuest(qvid, cash, [](engine::PrefsStore& s) { s.SetInt("GlobalRulesShowed", 1); });
    }
    // Frames as fast as they run until `done`: a race is long in game time, and the stand-in and
    // its peers only wait on the game's reports.
    template <class F>
    bool Race(F done, float maxRealSeconds) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<float>(maxRealSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            h.Frames(4);
            GameHarness::PauseMilliseconds(1);
        }
        return true;
    }

    // ---- the throttle, held as a desktop player holds the Up key through the race ----
    // A new player drives with manual acceleration: without it the sprint crawls at the floor speed.
    static void HoldTheThrottle() { engine::Input::Get().InjectKey(engine::KeyCode::UpArrow, true); }

    SocketTestServer server;
    GameHarness h;
    game::NetworkClient* client = nullptr;
    game::GameManager* gm = nullptr;
    std::map<engine::Event*, int> counts;
};

// The game on its landing screen with its socket pointed at the stand-in, for an account; the
// connection closed after each case.
class SocketTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        Boot();
        gm->multiplayer_base_url = server.Url();
        gm->qvid = 3131;
    }
    void TearDown() override {
        CloseConnection();
        OnlineTest::TearDown();
    }
};
