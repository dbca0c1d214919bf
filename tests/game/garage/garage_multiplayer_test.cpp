// The garage's side of the multiplayer lobby and its rate-us pop-up: the entry into the
// lobby, the returns after a multiplayer race or a lost connection, and the rating offer.
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/toast_popup_message.h"
#include "game/garage/garage_fixture.h"
#include "game/online/network_client.h"

using namespace game;

namespace {

// Brings the garage into the states that a multiplayer race, a lost connection or a finished run
// leaves behind, and checks which panel, flag or pop-up follows. State is set directly on the game
// manager and the garage, and the server's part is played by calling the garage's handler or
// invoking the network client's event. Flags for a return have to be set before the garage scene
// loads, while the step counters are set once it is up. Pop-ups are judged by their anchored
// position, after enough game time for their slide.
class GarageRoom : public GarageTest {
public:
    // Into the garage with the given return flags, as a multiplayer result leaves them.
    void ReturnWith(bool global, bool priv, bool disconnect) {
        // Boots only on the first call, so one test can return to the garage several times in the
        // same running game.
        if (!booted_) {
            h.Boot();
            h.Seconds(3);
            booted_ = true;
        }
        GM().globalGameOverToGarage = global;
        GM().privateGameOverToGarage = priv;
        GM().navigateFromDisconnectToGarage = disconnect;
        GM().currentScene = SceneName::Garage;
        engine::SceneObject::Find("LoadScene")->GetComponent<LoadSceneController>()->LoadLevel(kGarageScene);
        ASSERT_TRUE(h.RunUntil([] { return !engine::SceneObject::Find("LoadScene/loadingScreen"); }));
    }
    // The framework builds a new fixture for each test, so this starts out false every time.
    bool booted_ = false;
    static bool BlockerShown() {
        // Having no blocker object counts as not shown, but the network client itself must exist
        // before this is called.
        return NetworkClient::instance->blocker && NetworkClient::instance->blocker->activeSelf();
    }
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (ToastPopupMessage* t : engine::SceneObject::FindObjectsOfType<ToastPopupMessage>()) texts.push_back(t->message);
        return texts;
    }
};

}  // namespace

TEST_F(GarageRoom, NextAtTheMultiplayerStepOpensTheLobby) {
    Enter(0);
    // Sets both step counters by hand, as though the player had already walked through the mode
    // panel, so one Next is all that is left.
    G().nextClickCount = GarageStep::MultiplayerSelected;
    G().backClickCount = int(GarageBackStep::ModePanel);
    Click(G().nextButton);
    h.Seconds(0.5f);
    EXPECT_EQ(G().backClickCount, int(GarageBackStep::Lobby));
    // Entering the lobby moves only the back step on; the next step stays where it was.
    EXPECT_EQ(G().nextClickCount, GarageStep::MultiplayerSelected);
    EXPECT_FLOAT_EQ(engine::GetRectTransform(*engine::SceneObject::Find("FX_Canvas/Multiplayer"))->anchoredPosition().x, 0);
    EXPECT_FALSE(G().nextButton_GO->activeSelf());
}

TEST_F(GarageRoom, AnswersUnderMaintenanceDropEveryReturn) {
    ReturnWith(true, true, false);
    // Set after loading and before the handler runs, so it is the handler that has to notice it
    // and drop the flags.
    GM().multiplayerMaintenance = true;
    G().HandleMultiplayerReplayAndDisconnected();
    EXPECT_FALSE(GM().globalGameOverToGarage);
    EXPECT_FALSE(GM().privateGameOverToGarage);
    EXPECT_FALSE(GM().navigateFromDisconnectToGarage);
}

// A return runs once: a later configuration answer finds its flag cleared.
TEST_F(GarageRoom, EachReturnClearsItsFlagAndLeavesNoBlockerBehind) {
    struct Case { bool global, priv, disconnect; };
    for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
        ReturnWith(c.global, c.priv, c.disconnect);
        // The multiplayer configuration's answer starts the global and private returns.
        if (!c.disconnect) G().HandleMultiplayerReplayAndDisconnected();
        h.Seconds(2);
        // On failure the three digits name the case: 100 is the global return, 010 the private
        // one, 001 the disconnect.
        EXPECT_FALSE(GM().globalGameOverToGarage) << c.global << c.priv << c.disconnect;
        EXPECT_FALSE(GM().privateGameOverToGarage) << c.global << c.priv << c.disconnect;
        EXPECT_FALSE(GM().navigateFromDisconnectToGarage) << c.global << c.priv << c.disconnect;
        EXPECT_FALSE(BlockerShown()) << "no \"Please wait!\" left over the garage";
        G().HandleMultiplayerReplayAndDisconnected();
        // Gives a blocker that comes up late the time to appear before it is ruled out.
        h.Seconds(1.5f);
        EXPECT_FALSE(BlockerShown()) << "a later answer takes no return path";
    }
}

TEST_F(GarageRoom, ADropRightAfterTheOwnBackDoesNotPressBackAgain) {
    Enter(0);
    // Marks the player's own Back as already pressed. The first drop uses the mark up and leaves
    // the step alone; the second finds it cleared and steps from the room to the lobby.
    G().backButtonInteractedFromMultiplayer = true;
    G().backClickCount = int(GarageBackStep::Room);
    NetworkClient::instance->OnUserDisconnectedInLobby.Invoke();
    EXPECT_FALSE(G().backButtonInteractedFromMultiplayer);
    EXPECT_EQ(G().backClickCount, int(GarageBackStep::Room)) << "Back was not pressed";
    NetworkClient::instance->OnUserDisconnectedInLobby.Invoke();
    EXPECT_EQ(G().backClickCount, int(GarageBackStep::Lobby)) << "the next drop goes back to the lobby";
}

TEST_F(GarageRoom, TheGarageLookSetsItsFieldOfViewAndTheCarsTurn) {
    Enter(0);
    EXPECT_FLOAT_EQ(G().mainCamera->fieldOfView, 22);
    EXPECT_NEAR(G().carBody_GO->transform().localEulerAngles().y, 200, 1e-3f);
    // Switches to the other look: the view widens from 22 to 35 and the car turns from 200 to 180
    // degrees.
    G().MultiplayerCubemapSettings();
    EXPECT_FLOAT_EQ(G().mainCamera->fieldOfView, 35);
    EXPECT_NEAR(G().carBody_GO->transform().localEulerAngles().y, 180, 1e-3f);
}

TEST_F(GarageRoom, TheRatingIsOfferedOnceARunWithItsButtonText) {
    struct Case { int rated, signedIn; const char* key; bool usable; };
    Enter(0);
    // The first case is also signed out, so it shows that "already_rated" wins over the sign-in
    // text.
    for (const Case& c : {Case{7, 0, "already_rated", false}, Case{0, 1, "rateus", true}, Case{0, 0, "rateus_signin", true}}) {
        GM().rateUsLevelComplete = c.rated;
        GM().playerLoginState = c.signedIn;
        G().RateUsFiveStarPopup();
        h.Seconds(2.4f);
        EXPECT_NEAR(G().rateUs_Transform->anchoredPosition().x, -1900, 1e-3f) << "not in before 2.5 s: " << c.key;
        // Now 2.9 s after the request: the delay of 2.5 s is over and the slide has ended.
        h.Seconds(0.5f);
        EXPECT_NEAR(G().rateUs_Transform->anchoredPosition().x, 0, 1e-3f) << c.key;
        EXPECT_EQ(G().rateUs_TxtKey->stringRef.key(), c.key);
        EXPECT_EQ(G().rateUs_Button->IsInteractable(), c.usable) << c.key;
        EXPECT_EQ(GM().askedRatingInThatGamePlaySession, 1);
        Click(G().rateUs_CloseButton);
        h.Seconds(0.4f);
        EXPECT_NEAR(G().rateUs_Transform->anchoredPosition().x, -1900, 1e-3f);
        G().RateUsFiveStarPopup();
        h.Seconds(3);
        EXPECT_NEAR(G().rateUs_Transform->anchoredPosition().x, -1900, 1e-3f) << "once a run";
        // Lifts the once-a-run limit so the next case can be offered.
        GM().askedRatingInThatGamePlaySession = 0;
    }
}

TEST_F(GarageRoom, TheRateButtonIsRememberedForGood) {
    Enter(0);
    G().RateUsFiveStarPopup();
    h.Seconds(3);
    Click(G().rateUs_Button);
    EXPECT_EQ(engine::Prefs::Get().GetInt("RateUsFiveStarInteracted"), 1);
    // With the run's limit lifted, only the stored preference can still hold the offer back.
    GM().askedRatingInThatGamePlaySession = 0;
    G().RateUsFiveStarPopup();
    h.Seconds(3);
    EXPECT_NEAR(G().rateUs_Transform->anchoredPosition().x, -1900, 1e-3f);
}

TEST_F(GarageRoom, TheWinningsPopUpShowsThePlainAmountAndGoesAwayWhenTheClaimEnds) {
    Enter(0);
    GM().unclaimedMultiplayerCash = 2000;
    G().UserUnclaimedCash();
    // No wait here: the pop-up is in place at once, and only its leaving is given time.
    EXPECT_NEAR(G().userUnlaimedCashPopup_Transform->anchoredPosition().x, 0, 1e-3f);
    // The amount has no thousands separator: 2000, not 2,000.
    EXPECT_EQ(G().unclaimedCashPopup_Text->text, "You have won 2000 cash in your last Multiplayer race");
    G().UserUnclaimedCashCloseAction();
    h.Seconds(0.4f);
    EXPECT_NEAR(G().userUnlaimedCashPopup_Transform->anchoredPosition().x, 3000, 1e-3f);
}
