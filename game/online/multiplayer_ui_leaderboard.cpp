// The lobby's weekly leaderboard: the current-week panel with its countdown to the end of the
// week, the previous-weeks panel with its arrows and winner box, the rules pop-up and the 3D
// board of last week's top three in the garage set.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/qvid_ui.h"
#include "game/online/multiplayer_ui.h"
#include "game/online/network_client.h"

namespace game {

namespace {

// Asks the server for a week's rows and turns the answer into rows, highlights and a winner box. A
// button stores the wanted week and click flags in GameManager and starts GetLeaderBoardData; the
// panel slides in later, when the client's loaded event calls back. Both panels read the same
// NetworkClient leaderBoardData, so what they show is whatever answer came last.
// LeaderboardListeners(true) has to run after the buttons exist, or the missing ones stay
// unconnected. The board in the garage set is filled from a separate list, previousWeekToppers.
constexpr engine::Color kRowGrey{0.5188f, 0.5188f, 0.5188f, 0.1f};
constexpr engine::Color kRowGreen{0.247f, 0.745f, 0.278f, 1};
constexpr int kRowFontSize = 20;

void Show(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

// Sets the alpha at once, with no tween, and keeps the image's own red, green and blue.
void FadeNow(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color c = image->color;
    c.a = alpha;
    image->color = c;
}

// The panels' dimmer: catches touches while it darkens the lobby.
void Dim(engine::Image* dimmer, float alpha, float seconds) {
    if (!dimmer) return;
    // Touch catching switches at the start of the fade, not at its end: on closing, the lobby
    // takes touches again while the dark is still fading out.
    dimmer->raycastTarget = alpha > 0;
    engine::Tweens::Fade(*dimmer, alpha, seconds);
}

void Toast(const char* key) {
    if (NetworkClient::instance) NetworkClient::instance->ToastKey(key);
}

void HideBlocker() {
    if (NetworkClient::instance) NetworkClient::instance->ShowBlocker(false, nullptr);
}

// Only the own row of an answer carries "Y".
bool OwnRow(const Winner& row) { return row.current_player == "Y"; }

// The rows an answer fills: the panels hold eleven, further rows are left out.
size_t FilledRows(const std::vector<Winner>& rows) {
    // Fifteen rows give 11, four rows give 4. The loops below still run over all eleven slots and
    // blank those from this count on.
    return std::min(rows.size(), size_t(Multiplayer_UI::kLeaderboardRows));
}

}  // namespace

// Cuts off the fraction and splits the seconds: 3725.9 becomes 3725, shown as "01 : 02 : 05".
// Hours are not wrapped into days, so 90000 would read 25 hours; ThisWeekTimer uses it only below
// one day. Negative time gives dashes.
std::string Multiplayer_UI::WeekClock(float t) {
    if (t < 0) return "- : - : -";
    const long total = long(t);
    char text[32];
    std::snprintf(text, sizeof text, "%02ld : %02ld : %02ld", total / 3600, (total / 60) % 60, total % 60);
    return text;
}

// Falls back to defaultSprite when the header is absent or the index lies outside its picture
// list, so an index from the server is never used unchecked.
std::shared_ptr<engine::Sprite> Multiplayer_UI::AvatarPicture(int index) const {
    if (headerUIScript && index >= 0 && index < int(headerUIScript->profilePicturesSprites.size()))
        return headerUIScript->profilePicturesSprites[size_t(index)];
    return defaultSprite;
}

// ---- life ----

void Multiplayer_UI::LeaderboardListeners(bool add) {
    // May be null both on connecting and on removing; the buttons are handled either way.
    NetworkClient* client = NetworkClient::instance.get();
    if (!add) {
        for (auto& [button, token] : leaderboardButtonTokens_)
            if (button) button->onClick.RemoveListener(token);
        leaderboardButtonTokens_.clear();
        // Three tokens are there only if a client existed when the listeners were added. Adding
        // twice without a removal between would leave six and fail this test, so calls with true
        // and false must alternate.
        if (client && leaderboardEventTokens_.size() == 3) {
            client->OnCurrentLBDataLoaded.Unsubscribe(leaderboardEventTokens_[0]);
            client->OnPreviousLBDataLoaded.Unsubscribe(leaderboardEventTokens_[1]);
            client->OnLobbyPosterInfoReceived.Unsubscribe(leaderboardEventTokens_[2]);
        }
        leaderboardEventTokens_.clear();
        return;
    }
    // Each callback holds this reference and tests it before the call, so a press or an answer
    // that arrives when it has become empty does nothing.
    engine::Ref<Multiplayer_UI> self(this);
    auto on = [&](engine::Ref<engine::Button>& button, void (Multiplayer_UI::*action)()) {
        if (!button) return;
        // The button is stored beside its token, because removal needs both.
        leaderboardButtonTokens_.emplace_back(button, button->onClick.AddListener([self, action] {
            if (self) (self.get()->*action)();
        }));
    };
    on(leaderBoardRulesQuestionmark_Button, &Multiplayer_UI::LeaderBoardRulesButtonAction);
    on(leaderBoardRulesOK_Button, &Multiplayer_UI::LeaderBoardRulesOkButtonAction);
    on(previousDayWinner_Button, &Multiplayer_UI::PreviousWeekWinnerAction);
    on(previousDayWinner_Ok_Button, &Multiplayer_UI::PreviousDayWinnerOkButtonAction);
    on(todayTopper_Button, &Multiplayer_UI::TodayTopperButtonAction);
    on(todayTopperClose_Button, &Multiplayer_UI::TodayTopperCloseButtonAction);
    on(previousDayWinner_Next_Button, &Multiplayer_UI::PreviousWeekWinnerNextButtonAction);
    on(previousDayWinner_Back_Button, &Multiplayer_UI::PreviousWeekWinnerBackButtonAction);
    // With no client the event token list stays empty, which the removal branch accepts.
    if (!client) return;
    auto sub = [&](engine::Event& event, void (Multiplayer_UI::*action)()) {
        leaderboardEventTokens_.push_back(event.Subscribe([self, action] {
            if (self) (self.get()->*action)();
        }));
    };
    // Removal picks the tokens by position, 0 to 2, so these three lines must keep the same order
    // as the Unsubscribe calls.
    sub(client->OnCurrentLBDataLoaded, &Multiplayer_UI::LoadCurrentToppersList);
    sub(client->OnPreviousLBDataLoaded, &Multiplayer_UI::OnPreviousWeekWinnersLoaded);
    sub(client->OnLobbyPosterInfoReceived, &Multiplayer_UI::AssignLobbyLeaderBoardToppers);
}

// ---- rules ----

void Multiplayer_UI::LeaderBoardRulesButtonAction() {
    // The text is set on each opening, so it follows the room size that GameManager holds at that
    // moment.
    MaximumPlayerForLeaderBoard();
    Show(leaderBoardRules_GO.get(), true);
    GameManager::instance->leaderBoardRulesShowned = 1;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLeaderboardRule(1);
}

void Multiplayer_UI::LeaderBoardRulesOkButtonAction() { Show(leaderBoardRules_GO.get(), false); }

// Puts the points line for the current room size into the general rules text: one key is looked up
// and its result is passed as a value to "lb_rules".
void Multiplayer_UI::MaximumPlayerForLeaderBoard() {
    const int players = GameManager::instance->maximumPlayersAllowedInMultiplayer;
    // Sizes outside 2 to 5 have no entry in the table below; the text then stays as it was.
    if (players < 2 || players > 5 || !leaderBoardRules_Text) return;
    // The winning positions' points, by room size from 2.
    static constexpr const char* kPoints[] = {"lb_points_2", "lb_points_3", "lb_points_4", "lb_points_5"};
    // The table starts at two players, so a room of four reads index 2, "lb_points_4".
    leaderBoardRules_Text->SetStringValues(engine::Localization::Get().Get(kPoints[players - 2]));
    leaderBoardRules_Text->SetKeyForText("lb_rules");
}

// ---- account ----

// The account pop-up on its registration block, for a player without a validated account.
void Multiplayer_UI::SignInForLeaderboard(bool ping) {
    // The callers ask for the ping only for a player who is not a guest but is not validated yet.
    if (ping && NetworkClient::instance) StartRoutine(NetworkClient::instance->MultiplayerFirstPingToTheServer());
    if (qvid_script) {
        // The blocks share one pop-up, so the other three are switched off here in case an earlier
        // visit left one of them open.
        Show(qvid_script->multiplayer_Getinfo_GO.get(), true);
        Show(qvid_script->registrationOrLoginBlock_GO.get(), true);
        Show(qvid_script->userHasAccountBlock_GO.get(), false);
        Show(qvid_script->verificationCodeBlock_GO.get(), false);
        Show(qvid_script->displayNameBlock_GO.get(), false);
        qvid_script->CheckForSubmitEmailAdress();
    }
    Toast("lb_toast_sign_in");
}

// ---- current week ----

void Multiplayer_UI::TodayTopperButtonAction() {
    GameManager& gm = *GameManager::instance;
    // Guests and players without validation get the sign-in pop-up and no request is sent.
    if (gm.isGuestUser == 0 && gm.validated == 1) {
        // The two click flags are set as a pair, the opposite way round from RequestPreviousWeek.
        // The panel does not open here but in LoadCurrentToppersList, once the answer is in.
        gm.currentWeekLeaderBoardClicked = true;
        gm.previousWeekLeaderBoardClicked = false;
        if (NetworkClient::instance)
            StartRoutine(NetworkClient::instance->GetLeaderBoardData(gm.multiplayerCurrentWeekId, 1));
    } else {
        // A guest passes false, a signed-in player with validated 0 passes true.
        SignInForLeaderboard(gm.isGuestUser == 0 && gm.validated == 0);
    }
    if (qvid_script) qvid_script->CheckGuestUserButtonActive();
}

// Slides the panel back to x 3000, the place where it was built, and gives the lobby back its back
// button and touches. LoadCurrentToppersList and ThisWeekTimer call it too, not just the close
// button.
void Multiplayer_UI::TodayTopperCloseButtonAction() {
    if (todayTopper_Transform) engine::Tweens::MoveAnchoredX(*todayTopper_Transform, 3000, 0.3f);
    Show(backButton_GO.get(), true);
    // ThisWeekTimer returns at once while this is false, so it neither lowers nor shows the
    // remaining time with the panel closed.
    topperListCanShowNow = false;
    Dim(bgBlocker_image.get(), 0, 0.2f);
}

// Answers OnCurrentLBDataLoaded: opens the panel, then rewrites every row, so nothing of the
// previous answer stays in the list.
void Multiplayer_UI::LoadCurrentToppersList() {
    // The panel may already be open from an earlier answer, so an answer without data closes it
    // before the toast.
    if (!GameManager::instance->leaderBoardDataExist) {
        HideBlocker();
        TodayTopperCloseButtonAction();
        Toast("lb_toast_no_participants");
        return;
    }
    Show(backButton_GO.get(), false);
    topperListCanShowNow = true;
    Dim(bgBlocker_image.get(), 0.8f, 0.2f);
    if (todayTopper_Transform) engine::Tweens::MoveAnchoredX(*todayTopper_Transform, 0, 0.3f);

    // A reference to the client's own list, not a copy.
    const std::vector<Winner>& rows = NetworkClient::instance->leaderBoardData.winners;
    const size_t filled = FilledRows(rows);
    // The last row is for the player ranked below ten; each answer decides it again.
    Show(todayTopperLastRow_GO.get(), true);
    // Decides after the loop whether the eleventh row may stay, since a player without a row in
    // the answer has nothing to show there.
    bool ownRowSeen = false;
    for (size_t i = 0; i < kLeaderboardRows; ++i) {
        engine::Text* name = rankingNames_Text[i].get();
        engine::Text* rank = rankingNumber_Text[i].get();
        engine::Text* points = noOfRacesWinsCount_Text[i].get();
        engine::Image* avatar = todayTopperAvatar_Image[i].get();
        // Cleared in every row first, as the own row may have moved since the last answer.
        FadeNow(slotHiglight_Image[i].get(), 0);
        if (i >= filled) {
            // Rows this answer does not fill would show another week's racers.
            SetText(name, "");
            SetText(rank, "");
            SetText(points, "");
            if (avatar) Show(&avatar->gameObject(), false);
            continue;
        }
        const Winner& row = rows[i];
        SetText(name, row.displayname);
        // Position 0 means no rank to show: the name stays, rank and points become dashes and the
        // picture is hidden.
        if (row.position != 0) {
            if (avatar) {
                avatar->sprite = AvatarPicture(row.avatar_index);
                Show(&avatar->gameObject(), true);
            }
            SetText(rank, std::to_string(row.position));
            SetText(points, std::to_string(row.points));
        } else {
            SetText(rank, "-");
            SetText(points, "-");
            if (avatar) Show(&avatar->gameObject(), false);
            Show(todayTopperLastRow_GO.get(), false);
        }
        if (OwnRow(row)) {
            ownRowSeen = true;
            FadeNow(slotHiglight_Image[i].get(), 1);
            // An own position of 3 is already among the ten rows, so the eleventh is hidden; with
            // 14 it stays visible.
            if (row.position <= 10) Show(todayTopperLastRow_GO.get(), false);
        }
        for (engine::Text* t : {name, rank, points})
            if (t) t->fontSize = kRowFontSize;
    }
    if (!ownRowSeen) Show(todayTopperLastRow_GO.get(), false);
    // The top slot takes the first row as it comes, without looking at its position. The test
    // keeps rows[0] from being read in an empty list; the slot then keeps its contents.
    if (filled > 0) {
        SetText(thisWeekLeftSlotTopperName_Text.get(), rows[0].displayname);
        if (thisWeekTopperLeftSlotImageAvatar) thisWeekTopperLeftSlotImageAvatar->sprite = AvatarPicture(rows[0].avatar_index);
        SetText(thisLeftSlotTopperPoints_Text.get(), std::to_string(rows[0].points));
    }
    Show(backButton_GO.get(), false);
    HideBlocker();
}

// Counts down to the end of the week and refreshes the text about once a second. It adds up frame
// times, so it has to be called once per frame.
void Multiplayer_UI::ThisWeekTimer() {
    if (!topperListCanShowNow) return;
    GameManager& gm = *GameManager::instance;
    const float dt = engine::Time::deltaTime();
    intervalTimeToUpdateTime += dt;
    // Lowered on every call, not only when the text changes, so the countdown does not depend on
    // how often the text is refreshed.
    gm.currentWeekEndingTime -= dt;
    if (intervalTimeToUpdateTime < 1) return;
    const float t = gm.currentWeekEndingTime;
    // Whole days, cut off: 200000 seconds give 2 and show as days, 86399 give 0 and show as "23 :
    // 59 : 59".
    const int days = int(t / 86400);
    if (todayTopperTimer_Text) {
        if (days >= 1) {
            todayTopperTimer_Text->SetIntValues(days);
            todayTopperTimer_Text->SetKeyForText(days == 1 ? "lb_day" : "lb_days");
        } else {
            todayTopperTimer_Text->SetStringValues(WeekClock(t));
            todayTopperTimer_Text->SetKeyForText("lb_clock");
        }
    }
    // The flag lets the end of the week send one request only. The panel closes, the new week's
    // rows are asked for, and the answer opens it again through LoadCurrentToppersList.
    if (t <= 0 && getResponseFromServerWhenTimeZero) {
        TodayTopperCloseButtonAction();
        gm.currentWeekEndingTime = 0;
        gm.currentWeekLeaderBoardClicked = true;
        if (NetworkClient::instance)
            StartRoutine(NetworkClient::instance->GetLeaderBoardData(gm.multiplayerCurrentWeekId, 1));
        getResponseFromServerWhenTimeZero = false;
    } else if (t > 0 && !getResponseFromServerWhenTimeZero) {
        // Armed again once there is time left, so that the next end of a week can send its own
        // request.
        getResponseFromServerWhenTimeZero = true;
    }
    // The part above one second is dropped. That delays the next refresh a little but not the
    // countdown, which is kept in currentWeekEndingTime.
    intervalTimeToUpdateTime = 0;
}

// ---- previous weeks ----

void Multiplayer_UI::RequestPreviousWeek() {
    // The callers must have set multiplayerPreviousWeekId and the two arrow flags first: the id
    // goes into the request and the flags are read when the answer comes.
    GameManager& gm = *GameManager::instance;
    gm.currentWeekLeaderBoardClicked = false;
    gm.previousWeekLeaderBoardClicked = true;
    if (NetworkClient::instance)
        StartRoutine(NetworkClient::instance->GetLeaderBoardData(gm.multiplayerPreviousWeekId, 0));
}

// Opens the previous weeks at the most recent finished one, whatever week was looked at last time.
void Multiplayer_UI::PreviousWeekWinnerAction() {
    GameManager& gm = *GameManager::instance;
    if (gm.validated == 0) {
        SignInForLeaderboard(gm.isGuestUser == 0);
        return;
    }
    // With current week 7 and a stored week of 4 or -1, the stored week becomes 6. In week 1
    // nothing has finished yet, so -1 stays and leads to the toast below.
    if (gm.multiplayerCurrentWeekId >= 2 &&
        (gm.multiplayerPreviousWeekId == -1 || gm.multiplayerPreviousWeekId < gm.multiplayerCurrentWeekId))
        gm.multiplayerPreviousWeekId = gm.multiplayerCurrentWeekId - 1;
    // Both false marks this request as an opening, which makes OnPreviousWeekWinnersLoaded slide
    // the panel in; an arrow sets one of them instead.
    nextWeekWinnerclicked = previousWeekWinnerclicked = false;
    if (gm.multiplayerPreviousWeekId == -1) {
        Toast("lb_toast_no_previous_week");
        return;
    }
    RequestPreviousWeek();
}

void Multiplayer_UI::OnPreviousWeekWinnersLoaded() {
    const GameManager& gm = *GameManager::instance;
    const bool rows = gm.leaderBoardDataExist;
    // Unlike the current week, a week without participants does not close the panel: a text takes
    // the place of the rows and the arrows can still lead on.
    if (!rows) {
        HideBlocker();
        Toast("lb_toast_no_participants_week");
    }
    Show(theresNopreviousWeek_Text.get(), !rows);
    Show(previousWeekSlotGroup.get(), rows);
    Show(middleStroke_GO.get(), rows);
    // After an arrow press the panel is already in place, and PreviousWeekWinnerArrows has set the
    // arrows.
    if (!nextWeekWinnerclicked && !previousWeekWinnerclicked) {
        Show(backButton_GO.get(), false);
        if (previousDayWinner_Transform) engine::Tweens::MoveAnchoredX(*previousDayWinner_Transform, 0, 0.3f);
        Dim(bgBlocker_image.get(), 0.9f, 0.2f);
        // An opening starts at the newest finished week, so there is no later one to go to.
        Show(previousDayWinner_Next_GO.get(), false);
        Show(previousDayWinner_Back_GO.get(), gm.multiplayerPreviousWeekId != 1);
    }
    HighlightPlayerRankedSlotColor();
    if (previousDay_Text) {
        previousDay_Text->SetIntValues(gm.multiplayerPreviousWeekId);
        previousDay_Text->SetKeyForText("lb_week_number");
    }
    HideBlocker();
}

// Fills the whole previous-weeks panel, not just the colour: names, points and ranks of all slots,
// the winner box, the own row's highlight and the sparks.
void Multiplayer_UI::HighlightPlayerRankedSlotColor() {
    const std::vector<Winner>& rows = NetworkClient::instance->leaderBoardData.winners;
    const size_t filled = FilledRows(rows);
    bool ownRowSeen = false;
    for (size_t i = 0; i < kLeaderboardRows; ++i) {
        engine::Image* slot = previousDayWinnerSlot_Image[i].get();
        // Every slot goes back to grey first, or the green of another week's own row would remain
        // after paging.
        if (slot) engine::Tweens::ColorTo(*slot, kRowGrey, 0.2f);
        if (i >= filled) {
            SetText(previousDayWinner_Name_Text[i].get(), "");
            SetText(noOfRaces_Text[i].get(), "");
            SetText(previousDayWinner_Ranks_Text[i].get(), "");
            continue;
        }
        const Winner& row = rows[i];
        SetText(previousDayWinner_Name_Text[i].get(), row.displayname);
        // Here zero points decide on the dashes, while the current-week list goes by position 0.
        const bool scored = row.points != 0;
        SetText(noOfRaces_Text[i].get(), scored ? std::to_string(row.points) : "-");
        SetText(previousDayWinner_Ranks_Text[i].get(), scored ? std::to_string(row.position) : "-");
        // The winner is found by position, not by row index. If two rows share position 1, the
        // later one stays in the box.
        if (row.position == 1) {
            if (avatarHolder_Image) avatarHolder_Image->sprite = AvatarPicture(row.avatar_index);
            SetText(topper_NoOfRacesCompleted.get(), std::to_string(row.points));
            SetText(winnerProfileName_Text.get(), row.displayname);
        }
        if (!OwnRow(row)) continue;
        ownRowSeen = true;
        // The else branch matters when paging: going from a week the player won to one they did
        // not must stop the sparks.
        if (row.position == 1) CongratsParticlesActive();
        else CongratsParticleDisable();
        // Up to position 10 the row is coloured where it stands and the eleventh slot is not
        // needed.
        if (row.position <= 10) {
            if (slot) engine::Tweens::ColorTo(*slot, kRowGreen, 0.2f);
            Show(eleventhSlot_GO.get(), false);
        } else {
            const size_t last = kLeaderboardRows - 1;
            if (engine::Image* eleventh = previousDayWinnerSlot_Image[last].get())
                engine::Tweens::ColorTo(*eleventh, kRowGreen, 0.2f);
            // Replaces what the loop wrote for this slot: a player at position 14 with no points
            // would have a dash as rank, and gets "14" here.
            SetText(previousDayWinner_Ranks_Text[last].get(), std::to_string(row.position));
            SetText(previousDayWinner_Name_Text[last].get(), row.displayname);
            Show(eleventhSlot_GO.get(), true);
        }
    }
    // The eleventh slot and the sparks are otherwise decided only at the own row, so without one
    // they must be reset here.
    if (!ownRowSeen) {
        Show(eleventhSlot_GO.get(), false);
        CongratsParticleDisable();
    }
}

void Multiplayer_UI::PreviousWeekWinnerArrows() {
    const GameManager& gm = *GameManager::instance;
    // With current week 7, Next shows up to week 5 and is gone at 6, the last finished week. The
    // running week is never reached by paging.
    Show(previousDayWinner_Next_GO.get(), gm.multiplayerPreviousWeekId < gm.multiplayerCurrentWeekId - 1);
    Show(previousDayWinner_Back_GO.get(), gm.multiplayerPreviousWeekId != 1);
}

void Multiplayer_UI::PreviousWeekWinnerNextButtonAction() {
    GameManager& gm = *GameManager::instance;
    if (gm.multiplayerPreviousWeekId < gm.multiplayerCurrentWeekId - 1) {
        nextWeekWinnerclicked = true;
        previousWeekWinnerclicked = false;
        // The id must change before the request, which reads it. From week 5 of 7 this asks for
        // week 6.
        ++gm.multiplayerPreviousWeekId;
        RequestPreviousWeek();
    }
    // Outside the test, so the arrows are put right even when no step was possible.
    PreviousWeekWinnerArrows();
}

void Multiplayer_UI::PreviousWeekWinnerBackButtonAction() {
    GameManager& gm = *GameManager::instance;
    // Week 1 is the first, so the id never drops below it here.
    if (gm.multiplayerPreviousWeekId > 1) {
        previousWeekWinnerclicked = true;
        nextWeekWinnerclicked = false;
        --gm.multiplayerPreviousWeekId;
        RequestPreviousWeek();
    }
    PreviousWeekWinnerArrows();
}

// Closes the panel but keeps the stored week id; PreviousWeekWinnerAction picks the week afresh on
// the next opening.
void Multiplayer_UI::PreviousDayWinnerOkButtonAction() {
    if (previousDayWinner_Transform) engine::Tweens::MoveAnchoredX(*previousDayWinner_Transform, 3000, 0.3f);
    Dim(bgBlocker_image.get(), 0, 0.2f);
    Show(backButton_GO.get(), true);
}

void Multiplayer_UI::CongratsParticlesActive() {
    // The object is switched on before the systems are told to play; they are built with
    // playOnAwake off, so showing it alone starts nothing.
    Show(congrats_GO.get(), true);
    for (auto& p : congrats_Particles)
        if (p) p->Play();
}

void Multiplayer_UI::CongratsParticleDisable() {
    Show(congrats_GO.get(), false);
    for (auto& p : congrats_Particles)
        if (p) p->Stop();
}

// ---- 3D board ----

void Multiplayer_UI::AssignLobbyLeaderBoardToppers() {
    const bool toppers = GameManager::instance->canShowPreviousWeekToppersListInLobby;
    // Exactly one of the two is visible: the default text or the podium.
    Show(defaultGraphicsIn3DLeaderboard.get(), !toppers);
    Show(thisWeekTopperIn3DLeaderboard.get(), toppers);
    if (!toppers || !NetworkClient::instance) return;
    // A list of its own, so paging through weeks in the panel does not change the board.
    const std::vector<Winners>& rows = NetworkClient::instance->previousWeekToppers.winners;
    const std::shared_ptr<engine::Material> avatars[3] = {
        PreviousWeekFirstTopperAvatar_Shader, PreviousWeekSecondTopperAvatar_Shader, PreviousWeekThirdTopperAvatar_Shader};
    // Stops at the shorter of three and the list; with two rows the third tile and name are left
    // as they are.
    for (size_t i = 0; i < 3 && i < rows.size(); ++i) {
        if (topperNamesIn3DLeaderboard[i]) topperNamesIn3DLeaderboard[i]->text = rows[i].displayname;
        const int index = rows[i].avatar_index;
        // The field and the tile share one material, so setting its texture changes the picture on
        // the board. An index without a texture leaves the tile unchanged.
        if (avatars[i] && index >= 0 && index < int(avatar_Texture.size()))
            avatars[i]->SetTexture("_BaseMap", avatar_Texture[size_t(index)]);
    }
}

}  // namespace game
