/*
 * Runs GameManager's web routines against a local test server and reads the outcome from the
 * manager's own fields. A challenge log at the start of a challenge obtains an id, the one at its
 * end sends that id back and clears it, and a failed request leaves the earlier answer alone. The
 * connectivity probe can start the same log. Each routine has to finish before its fields are
 * read.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/net/test_server.h"
#include "game/core/game_manager.h"
#include "game/support/game_harness.h"

using namespace engine;
using game::GameManager;

namespace {

class WebRequests : public ::testing::Test {
protected:
    void SetUp() override {
        gm = &SceneObject::Create("GameManager").AddComponent<GameManager>();
        gm->apiUrl = server.Url("/apps/api/");
    }
    // Keeps the harness running until the routine is done. Callers assert the result, so a routine
    // that never ends stops the test before it reads stale fields.
    bool Finished(const RoutineHandle& r) { return h.RunUntilReal([&] { return r.IsDone(); }); }
    // Declared before the harness, so it is destroyed after it and outlives the routines that talk
    // to it.
    TestServer server;
    GameHarness h;
    GameManager* gm = nullptr;
};

}  // namespace

TEST_F(WebRequests, ChallengeLogGetsAnIdAtTheStartAndSendsItBackAtTheEnd) {
    gm->userLastSelectedCar = 3;
    gm->challengeId = 17;
    gm->challengeStatus = 0;
    Prefs::Get().SetInt("UUID", 99);
    ASSERT_TRUE(Finished(gm->StartRoutine(gm->SendChallengeDataToPHPForLogging())));
    EXPECT_EQ(gm->challengeIdFromServer, "c-42");
    EXPECT_EQ(gm->challengeDataResponse.status, "S");
    // The answer's message carries the submitted form, which is how the test sees what was sent.
    const std::string start = gm->challengeDataResponse.message;
    const std::string expectedPrefix =
        "userUniqueId=99&androidId=" + gm->androidID + "&carUsed=3&challengeLevel=17&challengeStatus=0&tstamp=";
    // rfind at position 0 is a "starts with" check. The time stamp that follows varies from run to
    // run and is left out.
    EXPECT_EQ(start.rfind(expectedPrefix, 0), 0u) << start;
    EXPECT_EQ(start.find("challengeId="), std::string::npos);
    EXPECT_FALSE(gm->androidID.empty());

    // Status 2 makes this the end report, which carries the id gained above.
    gm->challengeStatus = 2;
    ASSERT_TRUE(Finished(gm->StartRoutine(gm->SendChallengeDataToPHPForLogging())));
    EXPECT_NE(gm->challengeDataResponse.message.find("challengeStatus=2"), std::string::npos);
    EXPECT_NE(gm->challengeDataResponse.message.find("&challengeId=c-42"), std::string::npos);
    EXPECT_EQ(gm->challengeIdFromServer, "");  // forgotten after the end report
}

TEST_F(WebRequests, ChallengeLogFailureKeepsTheLastAnswer) {
    gm->apiUrl = server.Url("/status/500/");
    // A marker value, so that any overwriting by the failed request would show.
    gm->challengeIdFromServer = "kept";
    gm->challengeStatus = 0;
    ASSERT_TRUE(Finished(gm->StartRoutine(gm->SendChallengeDataToPHPForLogging())));
    EXPECT_EQ(gm->challengeIdFromServer, "kept");
    EXPECT_EQ(gm->challengeDataResponse.status, "");
}

TEST_F(WebRequests, ProbeCountsAnyAnswerAsOnlineAndStartsTheLogWhenAsked) {
    gm->userOnline = false;
    gm->googleURL = "http://127.0.0.1:1/";  // nothing listens there
    gm->sendChallengeDataToPHP = 1;
    ASSERT_TRUE(Finished(gm->StartRoutine(gm->CheckGoogleForInternetConnectivity())));
    EXPECT_TRUE(gm->userOnline);
    // The log runs as a routine of its own, so the end of the probe does not mean that the id has
    // arrived.
    EXPECT_TRUE(h.RunUntilReal([&] { return gm->challengeIdFromServer == "c-42"; }));
}
