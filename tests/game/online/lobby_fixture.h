#pragma once
// A returning player in the garage's multiplayer lobby against the stand-in.
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "game/garage/garage.h"
#include "game/online/multiplayer_ui.h"
#include "game/online/online_fixture.h"

class LobbyTest : public OnlineTest {
protected:
    static constexpr const char* kLobby = "FX_Canvas/Multiplayer/";

    struct Player {
        int week = 5;
        bool guest = false;
        const char* language = "en";
        int cash = 50000;
    };

    // A signed-in player (or a guest) with `cash`, past the rules, opens the lobby from the garage.
    void OpenLobby(const Player& p) {
        server.Command({{"cmd", "handshake"}, {"weekId", p.week}});
        Boot([&](engine::PrefsStore& s) {
            s.SetInt("OBS", 1);  // past the first-run guide and the garage's tips
            s.SetInt("OnboardingForChallengeMode", 1);
            s.SetInt("ULSGM", game::Multiplayer);
            s.SetInt("QVID", 1001);
            s.SetInt("VU", p.guest ? 0 : 1);
            s.SetInt("GU", p.guest ? 1 : 0);
            s.SetInt("userCoins", p.cash);
            s.SetString("LANG", p.language);
            s.SetString("playerName", "Tester");
        });
        EnterGarage();
        h.Seconds(2);
        TapAt("Canvas/NextBUttonPanelBG/NextButton");
        ASSERT_TRUE(Until([&] { return game::Garage::instance->nextClickCount == game::GarageStep::MultiplayerSelected; }));
        TapAt("Canvas/NextBUttonPanelBG/NextButton");
        ui = game::Multiplayer_UI::instance.get();
        ASSERT_TRUE(ui);
        ASSERT_TRUE(h.RunUntil([] {
            return std::abs(engine::GetRectTransform(*engine::SceneObject::Find("FX_Canvas/Multiplayer"))->anchoredPosition().x) < 1;
        }));
        h.Seconds(0.5f);
    }

    // A press at the lobby object's place on screen; false when it is not shown.
    bool Press(const std::string& path) {
        const bool shown = h.Tap(std::string(kLobby) + path);
        h.Frames(2);
        return shown;
    }

    game::Multiplayer_UI* ui = nullptr;
};
