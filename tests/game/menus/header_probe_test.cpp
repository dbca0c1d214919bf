// The header's reachability probe: only an answer from the site marks the device online.
#include <gtest/gtest.h>

#include <string>

#include "engine/net/test_server.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/landing_fixture.h"

using namespace game;

// Runs the header's connectivity routine against three addresses and reads the online flag each
// probe leaves behind. An HTTP error still proves that the network is reachable, so the refused
// page counts as online and only the dead port leaves the flag false.
TEST(HeaderProbe, OnlyAnAnswerMarksTheDeviceOnline) {
    TestServer server;
    const struct {
        std::string url;
        bool online;
    } cases[] = {
        {server.Url("/"), true},
        {server.Url("/status/500/"), true},  // refused, but answered
        {"http://127.0.0.1:1/", false},       // nothing listens there
    };
    LandingFixture f;
    HeaderPanelUI& header = *engine::SceneObject::Find("HeaderpanelCanvas/Header_Panel")->GetComponent<HeaderPanelUI>();
    EXPECT_EQ(header.googleURL, f.gm().googleURL);
    for (const auto& c : cases) {
        // The first case ends with the flag true, which would let the second pass even if its
        // probe did nothing.
        f.gm().userOnline = false;
        header.googleURL = c.url;
        const engine::RoutineHandle probe = header.StartRoutine(header.CheckForInternetConnectivity());
        ASSERT_TRUE(f.h.RunUntilReal([&] { return probe.IsDone(); })) << c.url;
        EXPECT_EQ(f.gm().userOnline, c.online) << c.url;
    }
}
