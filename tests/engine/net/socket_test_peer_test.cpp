#include "engine/net/socket_test_peer.h"

#include <gtest/gtest.h>

#include "engine/net/socket_test_server.h"

// Two scripted peers race a global room of the stand-in to its result; one that leaves mid-race
// is ranked last with 10000. What a test of the game against a peer relies on.
TEST(SocketTestPeer, TwoPeersRaceAGlobalRoomToItsResult) {
    struct Case {
        const char* name;
        std::vector<std::string> second;
        const char* result;
    };
    const Case cases[] = {
        {"both finish", {"--race", "0.5", "--time", "47.5"}, R"({"result":[41.25,47.5],"userOrderRaceTime":[41.25,47.5]})"},
        {"the second leaves", {"--leave-after", "0.2"}, R"({"result":[41.25,10000],"userOrderRaceTime":[41.25,10000]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocketTestServer server;
        ASSERT_TRUE(server.running());
        server.Command({{"cmd", "handshake"}, {"roomSize", 2}});
        const std::vector<std::string> common = {"--auto", "--countdown", "0.3", "--load", "0.1", "--quiet-positions"};
        std::vector<std::string> first = common, second = common;
        first.insert(first.end(), {"--qv", "41", "--name", "Ann", "--race", "0.8", "--time", "41.25"});
        second.insert(second.end(), {"--qv", "42", "--name", "Ben"});
        second.insert(second.end(), c.second.begin(), c.second.end());
        SocketTestPeer ann(server.port(), first);
        ASSERT_FALSE(ann.WaitForEvent("spawn").is_null());
        SocketTestPeer ben(server.port(), second);
        const SocketTestPeer::Json result = ann.WaitForEvent("calculateTheResult");
        ASSERT_FALSE(result.is_null());
        EXPECT_EQ(result["data"].dump(), c.result);
    }
}
