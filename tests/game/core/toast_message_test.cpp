/*
 * Checks how toasts are raised, rise, end and behave under pause, and how the blocker's background
 * pulses. A text goes into the NetworkClient's string, ToastMessagePass turns it into a popup, and
 * the tests find the live popups in the scene. How far a popup rises depends on GameManager's
 * toastStartHeight, which is filled in from screen_height shortly after the start, so the time at
 * which a toast is raised matters.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/toast_message.h"
#include "game/core/toast_popup_message.h"
#include "game/online/network_client.h"

using namespace engine;
using namespace game;

namespace {

class Toasts : public ::testing::Test {
protected:
    // The host is wired by hand and no frame runs here, so a test can still set screen_height
    // before the first step.
    void SetUp() override {
        gm = &SceneObject::Create("GameManager").AddComponent<GameManager>();
        net = &SceneObject::Create("NetworkClient").AddComponent<NetworkClient>();
        RegisterToastTemplate();
        SceneObject& anchor = CreateUIObject("ToastAnchor");
        blocker = &SceneObject::Create("Blocker");
        background = &CreateUIObject("BlockerBackground").AddComponent<Image>();
        // Starts transparent, so an alpha above 0 later on can only come from the pulse.
        background->color.a = 0;
        host = &SceneObject::Create("ToastMessage").AddComponent<ToastMessage>();
        host->toast_InstantiateReference = GetRectTransform(anchor);
        host->blocker = blocker;
        host->bg_FadeOut_Image = background;
    }
    // Each call overwrites the one shared string before passing it on, and needs
    // ToastMessage::instance to be set.
    void Raise(const std::string& text) {
        net->ToastMessage_String = text;
        ToastMessage::instance->ToastMessagePass();
    }
    static std::vector<ToastPopupMessage*> Live() { return SceneObject::FindObjectsOfType<ToastPopupMessage>(); }
    // Advances in frames of 0.05 s, so 0.2 s is four frames.
    void Seconds(float s) { rt.StepSeconds(s, 0.05f); }

    EngineRuntime rt;
    GameManager* gm = nullptr;
    NetworkClient* net = nullptr;
    ToastMessage* host = nullptr;
    SceneObject* blocker = nullptr;
    Image* background = nullptr;
};

}  // namespace

TEST_F(Toasts, TwoToastsRaisedInOneFrameKeepTheirOwnTexts) {
    rt.Step(0.05f);
    Raise("You got disconnected!");
    // No frame runs between the two calls, so the shared string already holds the second text when
    // the popups get their first step.
    Raise("Please check your network connection!");
    rt.Step(0.05f);
    std::vector<std::string> texts;
    for (ToastPopupMessage* t : Live()) texts.push_back(t->toastMessage_Text->text);
    // Sorted because the order in which the scene returns the popups is not part of the check.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Please check your network connection!", "You got disconnected!"}));
}

TEST_F(Toasts, RiseToAFifthOfTheScreenInTwoSecondsThenGo) {
    gm->screen_height = 1920;
    rt.Step(0.05f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(gm->toastStartHeight, 0);
    Seconds(0.2f);
    // A fifth of 1920 is 384. It is still 0 at about 0.25 s and set by about 0.45 s.
    EXPECT_FLOAT_EQ(gm->toastStartHeight, 384);
    Raise("Saved");
    rt.Step(0.05f);
    ASSERT_EQ(Live().size(), 1u);
    RectTransform* rect = Live()[0]->toast_Transform.get();
    EXPECT_EQ(rect->anchoredPosition().x, 0);
    EXPECT_LT(rect->anchoredPosition().y, 30);  // starts at its anchor
    // With the frame above this makes 1.95 s, just inside the two-second life. The 0.2 s further
    // down goes past it.
    Seconds(1.9f);
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_GT(rect->anchoredPosition().y, 300);
    Seconds(0.2f);
    EXPECT_TRUE(Live().empty());
}

TEST_F(Toasts, ToastRaisedBeforeTheHeightIsKnownStaysAtItsAnchor) {
    gm->screen_height = 1920;
    rt.Step(0.05f);
    Raise("Early");
    Seconds(1);
    ASSERT_EQ(Live().size(), 1u);
    // By now toastStartHeight has its full value, as the test above shows, so a y of 0 means the
    // popup keeps the height it was raised with.
    EXPECT_FLOAT_EQ(Live()[0]->toast_Transform->anchoredPosition().y, 0);
}

TEST_F(Toasts, PausedGameKeepsTheToast) {
    rt.Step(0.05f);
    Raise("Paused");
    rt.SetTimeScale(0);
    // Well over the two-second life, so the toast survives only because its time follows the time
    // scale.
    Seconds(5);
    EXPECT_EQ(Live().size(), 1u);
    rt.SetTimeScale(1);
    Seconds(2.1f);
    EXPECT_TRUE(Live().empty());
}

TEST_F(Toasts, BlockerBackgroundPulsesOnlyAfterItWasHiddenOnce) {
    rt.Step(0.05f);  // shown in the first frame: no pulse
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(background->color.a, 0);
    blocker->SetActive(false);
    rt.Step(0.05f);
    blocker->SetActive(true);
    rt.Step(0.05f);
    Seconds(0.1f);
    EXPECT_GT(background->color.a, 0);
    blocker->SetActive(false);
    rt.Step(0.05f);
    EXPECT_FLOAT_EQ(background->color.a, 0);
    // Half a second more shows that the pulse has stopped for good and was not just caught at a
    // low point.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(background->color.a, 0);
}

TEST_F(Toasts, RisesToItsHeightAlongTheDefaultEaseInTwoSeconds) {
    gm->screen_height = 1920;
    rt.Step(0.05f);
    Seconds(0.4f);
    ASSERT_FLOAT_EQ(gm->toastStartHeight, 384);  // 20 % of 1920
    Raise("Rising");
    // Taken before the step, so the sample times count from the raise and include the first frame.
    const float started = float(rt.time());
    rt.Step(0.05f);  // the toast starts and its rise counts this frame
    ASSERT_EQ(Live().size(), 1u);
    RectTransform* rect = Live()[0]->toast_Transform.get();
    // The tweening library's default ease is out-quad: y = 384 (1 - (1 - t/2)^2).
    struct Sample { float t, y; };
    // At 0.5 s the curve gives 384 (1 - 0.75^2) = 168, and at 1.9 s 384 (1 - 0.05^2) = 383.04. The
    // last sample stays below 2 s because the popup is gone after that and rect would dangle.
    for (Sample s : {Sample{0.5f, 168}, Sample{1.0f, 288}, Sample{1.5f, 360}, Sample{1.9f, 383.04f}}) {
        while (float(rt.time()) - started < s.t - 1e-4f) rt.Step(0.05f);
        EXPECT_NEAR(rect->anchoredPosition().y, s.y, 0.05f) << "at " << s.t << " s";
        EXPECT_EQ(rect->anchoredPosition().x, 0);
    }
}
