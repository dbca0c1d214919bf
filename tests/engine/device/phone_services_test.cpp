/*
 * Checks the two singletons that stand between the game and a phone's platform, each test under a
 * fresh EngineRuntime. RatingService counts review requests and passes a platform callback, found
 * by its name, to the one handler registered for it, as long as the component that registered it
 * lives. PermissionsBridge records each static call and answers with the text set for that class
 * and method, or with nullopt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/permissions_bridge.h"
#include "engine/device/rating_service.h"
#include "engine/host/engine_runtime.h"

using namespace engine;

namespace {
// Does nothing itself: it gives callbacks an owner whose destruction or removal can be tested.
struct Screen : Component {};
}  // namespace

TEST(RatingService, WithoutADialogRequestsAreCountedAndAnsweredNotAvailable) {
    EngineRuntime rt;
    RatingService& rating = RatingService::Get();
    EXPECT_FALSE(rating.RequestReview());
    EXPECT_FALSE(rating.RequestReview());
    EXPECT_EQ(rating.requestCount(), 2);
    rating.SetAvailable(true);
    EXPECT_TRUE(rating.RequestReview());
}

TEST(RatingService, ThePlatformCallsBackByNameWithOneText) {
    EngineRuntime rt;
    RatingService& rating = RatingService::Get();
    auto& screen = SceneObject::Create("MainMenu").AddComponent<Screen>();
    std::vector<std::string> heard;
    rating.SetCallback("HasUserRated", screen, [&](const std::string& reason) { heard.push_back("rated:" + reason); });
    rating.SetCallback("OnFeedbackReceived", screen, [&](const std::string& v) { heard.push_back("feedback:" + v); });

    EXPECT_TRUE(rating.Deliver("HasUserRated", "GAME_RATED"));
    EXPECT_TRUE(rating.Deliver("OnFeedbackReceived", "false"));
    EXPECT_FALSE(rating.Deliver("OnRated", "true"));
    EXPECT_EQ(heard, (std::vector<std::string>{"rated:GAME_RATED", "feedback:false"}));

    // A later screen takes the name over; a destroyed one hears nothing.
    auto& next = SceneObject::Create("MainMenu").AddComponent<Screen>();
    rating.SetCallback("HasUserRated", next, [&](const std::string&) { heard.push_back("next"); });
    EXPECT_TRUE(rating.Deliver("HasUserRated", "x"));
    EXPECT_EQ(heard.back(), "next");
    SceneObject::Destroy(&next.gameObject());
    // Destroy takes effect in the frame's destroys step, so a frame must run before the callback's
    // owner is gone.
    rt.Step(0.1f);
    EXPECT_FALSE(rating.Deliver("HasUserRated", "x"));
    rating.RemoveCallbacksOf(screen);
    EXPECT_FALSE(rating.Deliver("OnFeedbackReceived", "true"));
    // Three entries: rated, feedback and next. The refused deliveries added none.
    EXPECT_EQ(heard.size(), 3u);
}

TEST(PermissionsBridge, CallsAreRecordedAndAnsweredOnlyWhereThePlatformHasThem) {
    EngineRuntime rt;
    PermissionsBridge& bridge = PermissionsBridge::Get();
    EXPECT_EQ(bridge.CallStatic("PermissionsClass", "NetworkStatus"), std::nullopt);
    bridge.SetAnswer("PermissionsClass", "NetworkStatus", "WIFI");
    EXPECT_EQ(bridge.CallStatic("PermissionsClass", "NetworkStatus"), "WIFI");
    EXPECT_EQ(bridge.CallStatic("PermissionsClass", "Camera"), std::nullopt);
    // The call made before an answer was set and the Camera call without one are listed too, in
    // call order.
    const std::vector<PermissionsBridge::Call> expected = {
        {"PermissionsClass", "NetworkStatus"}, {"PermissionsClass", "NetworkStatus"}, {"PermissionsClass", "Camera"}};
    EXPECT_EQ(bridge.calls(), expected);
}
