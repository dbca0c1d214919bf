// The game server's HTTP requests: each routine shows the blocker, posts its record as the form
// field "data", and turns the answer into game state and one of the client's events.
#include <algorithm>
#include <climits>

#include "engine/locale/localization.h"
#include "engine/core/runtime.h"
#include "engine/net/http.h"
#include "engine/net/websocket_url.h"
#include "engine/prefs/prefs.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/player_prefs_handler.h"
#include "game/menus/header_panel_ui.h"
#include "game/online/network_client.h"

namespace game {

namespace {

using Kind = engine::HttpResult::Kind;

constexpr const char* kLoading = "blocker_loading";
constexpr const char* kNoNetwork = "toast_no_network";
constexpr const char* kServerError = "toast_server_error";

// A timeout counts as a network failure, so the player gets the offline message; an HTTP error
// gets the server message instead.
bool NetworkFailed(const engine::HttpResult& r) { return r.kind == Kind::NetworkError || r.kind == Kind::Timeout; }
bool HttpFailed(const engine::HttpResult& r) { return r.kind == Kind::HttpError; }

// An answer that came, reads as its record and says "S".
template <class Answer>
bool Accepted(const engine::HttpResult& r, Answer& answer) {
    // The order matters: the body is parsed only after a successful transfer, and the status is
    // looked at only once the body has been read.
    return r.kind == Kind::Success && ReadAnswer(r.body, answer) && answer.status == "S";
}

// May be null when no handler exists, so callers test it before each use.
PlayerPrefsHandler* Prefs() { return PlayerPrefsHandler::instance.get(); }

// Forget the account: the server does not know it.
void ForgetAccount(GameManager& gm) {
    for (const char* key : {"QVID", "VU", "GU"}) engine::Prefs::Get().DeleteKey(key);
    // The live values are zeroed along with the stored keys, so the two do not disagree about who
    // is signed in.
    gm.qvid = gm.isGuestUser = gm.validated = 0;
}

void StoreAccountId(GameManager& gm, int qvid) {
    // Zero stands for an answer without an id and must not overwrite the one already known.
    if (qvid == 0) return;
    gm.qvid = qvid;
    engine::Prefs::Get().SetInt("QVID", qvid);
}

void StoreName(GameManager& gm, const std::string& name) {
    gm.playerName = name;
    engine::Prefs::Get().SetString("playerName", name);
}

}  // namespace

std::shared_ptr<engine::HttpRequest> NetworkClient::Post(const char* endpoint, const std::string& record) const {
    // The caller keeps the returned pointer in a local, so the request outlives the wait and its
    // result can be read afterwards. The record is finished text by now; later changes to the game
    // state do not reach it.
    return engine::Http::Get().PostForm(multiplayerNodeURL + endpoint, {{"data", record}}, requestTimeout);
}

// Returns true when the routine has to stop, having already shown the toast and hidden the
// blocker. The caller's own message is used for network failures only. An empty body counts as a
// failure only if the caller asks for that.
bool NetworkClient::EndedInFailure(const engine::HttpResult& result, const char* offline, bool bodyNeeded) {
    const bool failed = NetworkFailed(result) || HttpFailed(result);
    if (!failed && !(bodyNeeded && result.body.empty())) return false;
    ToastKey(NetworkFailed(result) ? offline : kServerError);
    ShowBlocker(false, nullptr);
    return true;
}

void NetworkClient::StoreAvatarAndGender(int avatarIndex, const std::string& gender) {
    GameManager& gm = *GameManager::instance;
    // The index picks a picture: one out of range keeps the current one.
    if (avatarIndex >= 0 && avatarIndex < HeaderPanelUI::kAvatarCount) {
        gm.avatarLogo_Index = avatarIndex;
        if (Prefs()) Prefs()->SetLogoIndex(avatarIndex);
    }
    // Only "M" and "F" are understood; any other text keeps the gender already set.
    const int toggle = gender == "M" ? 0 : gender == "F" ? 1 : -1;
    if (toggle < 0) return;
    gm.genderButtonToggle = toggle;
    if (Prefs()) Prefs()->SetGender(toggle);
}

NetworkClient::NoticeStop NetworkClient::ForcedUpdateOrMaintenance(const ServerNotice& notice, bool maintenanceUnlessN) {
    GameManager& gm = *GameManager::instance;
    // A forced update outranks maintenance and returns before the maintenance flag is touched. On
    // any result but None the caller must simply stop, since RaiseNotice has already dealt with
    // the blocker.
    if (notice.forced_update == "Y") {
        gm.forcedUpdate = true;
        RaiseNotice(OnForcedUpdate);
        return NoticeStop::ForcedUpdate;
    }
    gm.forcedUpdate = false;
    // The switch decides how an absent or odd value reads. When it is true, anything but "N" means
    // maintenance, as in the first ping; when false, only "Y" does.
    if (maintenanceUnlessN ? notice.maintenance != "N" : notice.maintenance == "Y") {
        gm.multiplayerMaintenance = true;
        gm.maintanenceModeRemainingTime = notice.maintenance_time;
        RaiseNotice(OnMaintenanceMode);
        return NoticeStop::Maintenance;
    }
    gm.multiplayerMaintenance = false;
    return NoticeStop::None;
}

// The notice's pop-up takes over from the blocker; where no screen shows one, the blocker goes.
void NetworkClient::RaiseNotice(engine::Event& notice) {
    if (notice.Count() == 0) ShowBlocker(false, nullptr);
    notice.Invoke();
}

engine::Routine NetworkClient::MultiplayerFirstPingToTheServer() {
    GameManager& gm = *GameManager::instance;
    ShowBlocker(true, kLoading);
    auto request = Post("check_qv_id", MultiplayerFirstPingPost(CommonRequestFields::From(gm), gm));
    co_await request;
    const engine::HttpResult& result = request->result();
    if (EndedInFailure(result, "toast_no_network_try_again", false)) co_return;
    // An empty body ends the first ping quietly: the blocker goes, but no toast and no event
    // follow.
    if (result.body.empty()) {
        ShowBlocker(false, nullptr);
        co_return;
    }
    MultiplayerFirstPingResponse answer;
    ReadAnswer(result.body, answer);
    if (answer.status == "S") {
        // Stopping here also skips the account id and user type at the end, so nothing from an
        // answer under a notice is stored beyond the notice itself.
        if (ForcedUpdateOrMaintenance(answer, true) != NoticeStop::None) co_return;
        gm.multiplayerCurrentWeekId = answer.week_id;
        // The totals are taken as a pair and only when both are nonzero. An answer of 5 races and
        // 0 wins leaves both local counters as they were.
        if (answer.total_race_played != 0 && answer.total_race_won != 0) {
            gm.noOfRacesPlayedInMultiplayerByThisUser = answer.total_race_played;
            gm.noOfRacesWonInMultiplayerByThisUser = answer.total_race_won;
        }
        if (answer.usertype == 2) {
            if (!answer.display_name.empty()) StoreName(gm, answer.display_name);
            StoreAvatarAndGender(answer.avatar_index, answer.gender);
            // The message is stored before the event so that its handlers can read it.
            msgString = answer.msg;
            OnUserHasAccount.Invoke();
        }
        if (answer.unclaimed == "N") {
            gm.userHasMultiplayerUnclaimedCash = false;
        } else {
            gm.userHasMultiplayerUnclaimedCash = true;
            // The 64-bit amount is fitted into an int: 3000000000 becomes INT_MAX and a negative
            // amount becomes 0. Any unclaimed value except "N" leads here, so the amount itself
            // may be 0.
            gm.unclaimedMultiplayerCash = int(std::clamp<int64_t>(answer.unclaimed_cash, 0, INT_MAX));
            OnUserHasUnclaimedCash.Invoke();
        }
        gm.canShowPreviousWeekToppersListInLobby = answer.pWeekWin.dataExist == "Y";
        // The list and its flag are in place before the poster event, whose handlers may read
        // them.
        previousWeekToppers = answer.pWeekWin;
        OnLobbyPosterInfoReceived.Invoke();
    } else {
        gm.canShowPreviousWeekToppersListInLobby = false;
        // Only "E" drops the account. Other refusals keep it, though both events fire for them
        // too, the poster event first.
        if (answer.status == "E") ForgetAccount(gm);
        OnLobbyPosterInfoReceived.Invoke();
        OnErrorFromServer.Invoke();
    }
    // Reached on acceptance and refusal alike. It follows ForgetAccount, so a nonzero id in an "E"
    // answer is stored anew, while zero leaves the account forgotten.
    StoreAccountId(gm, answer.qv_id);
    gm.userTypeForLogin = answer.usertype;
    ShowBlocker(false, nullptr);
}

engine::Routine NetworkClient::SendEmailForVerification() {
    GameManager& gm = *GameManager::instance;
    // The address is saved before the request, so it is kept whatever the answer; the value that
    // stands for no address is not stored.
    if (!gm.userMailAddress.empty() && gm.userMailAddress != GameManager::kNoMailAddress)
        engine::Prefs::Get().SetString("UEMA", gm.userMailAddress);
    ShowBlocker(true, kLoading);
    auto request = Post("qv_id_registration", SendEmailPost(CommonRequestFields::From(gm), gm));
    co_await request;
    const engine::HttpResult& result = request->result();
    if (EndedInFailure(result, kNoNetwork, false)) co_return;
    SendEmailResponse answer;
    ReadAnswer(result.body, answer);
    if (answer.status == "S") {
        // A notice ends the routine before the code-sent event and before the id is stored.
        if (ForcedUpdateOrMaintenance(answer, false) != NoticeStop::None) co_return;
        OnVerificationCodeSent.Invoke();
        StoreAccountId(gm, answer.qv_id);
    } else {
        // Despite its name, this field receives the server's message, set ahead of the event for
        // its handlers.
        gm.mailidInDB = answer.msg;
        OnInvalidMailID.Invoke();
    }
    ShowBlocker(false, nullptr);
}

engine::Routine NetworkClient::VerifyOTP() {
    GameManager& gm = *GameManager::instance;
    ShowBlocker(true, kLoading);
    auto request = Post("verify_otp", VerifyOTPPost(CommonRequestFields::From(gm), gm));
    co_await request;
    const engine::HttpResult& result = request->result();
    if (EndedInFailure(result, kNoNetwork, true)) co_return;
    SendEmailResponse answer;
    ReadAnswer(result.body, answer);
    if (answer.status == "S") {
        // Before the notices, so that saved progress comes back even under one.
        if (answer.has_progress == "Y") StartRoutine(LoadPlayerProgressFromServer());
        if (ForcedUpdateOrMaintenance(answer, false) != NoticeStop::None) co_return;
        // The guest and validated marks change only past the notices, so a correct code entered
        // during maintenance does not yet mark the player as validated.
        gm.isGuestUser = 0;
        if (Prefs()) Prefs()->SetPlayerIsGuestUser(0);
        gm.validated = 1;
        engine::Prefs::Get().SetInt("VU", 1);
        // With no name from the server a fixed one is used for this session only: it is not
        // written to the prefs, and the answer's avatar and gender are left aside.
        if (answer.displayname.empty()) {
            gm.playerName = "TOVA NIX";
        } else {
            gm.playerName = answer.displayname;
            StoreAvatarAndGender(answer.avatar_index, answer.gender);
            engine::Prefs::Get().SetString("playerName", gm.playerName);
        }
        OnCodeVerifiedSuccessfully.Invoke();
    } else {
        OnInvalidOTP.Invoke();
    }
    ShowBlocker(false, nullptr);
}

engine::Routine NetworkClient::UserUniqueName() {
    GameManager& gm = *GameManager::instance;
    // The flag means the change came from the header panel. The update then runs in the
    // background, without a blocker and without notice events.
    if (!gm.playerProfileUpdatedInHeaderPanel) ShowBlocker(true, "blocker_loading_please_wait");
    auto request = Post("update_profile", UserUniqueNamePost(CommonRequestFields::From(gm), gm));
    co_await request;
    const engine::HttpResult& result = request->result();
    // A failed transfer ends the quiet mode. This has to be done before the next line, which may
    // leave the routine.
    if (NetworkFailed(result) || HttpFailed(result)) gm.playerProfileUpdatedInHeaderPanel = false;
    if (EndedInFailure(result, kNoNetwork, true)) co_return;
    SendEmailResponse answer;
    ReadAnswer(result.body, answer);
    if (answer.status == "S") {
        // From the player profile the notices are kept quiet.
        const bool quiet = gm.playerProfileUpdatedInHeaderPanel;
        // The notice is handled by hand because ForcedUpdateOrMaintenance would raise its event
        // even in quiet mode. Leaving early is fine there, as no blocker was put up.
        if (answer.forced_update == "Y") {
            gm.forcedUpdate = true;
            if (!quiet) RaiseNotice(OnForcedUpdate);
            co_return;
        }
        gm.forcedUpdate = false;
        if (answer.maintenance == "Y") {
            gm.multiplayerMaintenance = true;
            gm.maintanenceModeRemainingTime = answer.maintenance_time;
            // Invoked directly, without RaiseNotice, because the end of the routine hides the
            // blocker in any case.
            if (!quiet) OnMaintenanceMode.Invoke();
        } else {
            gm.multiplayerMaintenance = false;
            OnUserUniqueNameSetted.Invoke();
            // The new name already sits in the game state; it reaches the prefs only once the
            // server has accepted it and no notice is in force.
            engine::Prefs::Get().SetString("playerName", gm.playerName);
        }
    } else {
        msgString = answer.msg;
        OnUserUniqueNameRefused.Invoke();
    }
    ShowBlocker(false, nullptr);
}

engine::Routine NetworkClient::GetMultiplayerConfigData() {
    GameManager& gm = *GameManager::instance;
    auto request = Post("multiplayer_config", PlayerProgressToServerPost(CommonRequestFields::From(gm)));
    co_await request;
    const engine::HttpResult& result = request->result();
    // Remembers that the player has already been told, so ShowMultiplayerConfigFailure does not
    // repeat the toast. It is set before the error event. An answer that arrives but is refused
    // leaves it false, and the message is then still due.
    multiplayerConfigFailureToasted = NetworkFailed(result) || HttpFailed(result);
    if (multiplayerConfigFailureToasted) ToastKey(NetworkFailed(result) ? kNoNetwork : "toast_connection_error_sometime");
    MultiplayerConfigResponse answer;
    if (!Accepted(result, answer)) {
        OnErrorReceivingMultiplayerConfigData.Invoke();
        co_return;
    }
    // The socket address must be one the transport will verify: wss, or ws on this machine.
    engine::WebSocketUrl parsed;
    std::string refusal;
    // A refused address leaves the earlier one in use, and the rest of the configuration is
    // applied all the same.
    if (engine::ParseWebSocketUrl(answer.multiplayer_base_url, parsed, refusal)) gm.multiplayer_base_url = answer.multiplayer_base_url;
    // Only the flags are set here. Unlike the other routines, this one raises no forced-update or
    // maintenance event.
    gm.forcedUpdate = answer.forced_update == "Y";
    gm.multiplayerMaintenance = answer.maintenance == "Y";
    if (gm.multiplayerMaintenance) gm.maintanenceModeRemainingTime = answer.maintenance_time;
    gm.gotMultiplayerConfigData = 1;
    gm.enableVoiceChat = answer.voiceChat == "Y";
    gm.enableVoiceChatInGlobal = answer.voiceChatForGlobal == "Y";
    gm.enableVoiceChatInPrivate = answer.voiceChatForPrivate == "Y";
    gm.sendUpdatePositionDuration = answer.updPosDataDur;
    // Room sizes index the five-player room tables.
    gm.maximumPlayersAllowedInMultiplayer = std::clamp(answer.maxPlayersInGlobal, 1, kRoomSlots);
    gm.maximumPlayersAllowedInMultiplayerPrivateRoom = std::clamp(answer.maxPlayersInPrivate, 1, kRoomSlots);
    gm.canUseWaitTimerToPlayersJoin = answer.can_use_wait_timer == "Y";
    // The wait time is taken only when the timer is switched on; otherwise the previous value
    // stays.
    if (gm.canUseWaitTimerToPlayersJoin) gm.globalRaceWaitTimerToPlayersJoin = answer.lobby_wait_time;
    OnMultiplayerConfigDataReceived.Invoke();
}

void NetworkClient::ShowMultiplayerConfigFailure() {
    ShowBlocker(false, nullptr);
    // The blocker goes every time, but the toast appears once per failed fetch, since the next
    // fetch sets the flag afresh.
    if (multiplayerConfigFailureToasted) return;
    multiplayerConfigFailureToasted = true;
    ToastKey("toast_connection_error_sometime");
}

engine::Routine NetworkClient::GetLeaderBoardData(int weekId, int currentWeek) {
    GameManager& gm = *GameManager::instance;
    // The two click flags tell which week's list was asked for. They are read after the answer has
    // come, so they must not be cleared before the matching event has been chosen.
    auto clearClicks = [&gm] { gm.currentWeekLeaderBoardClicked = gm.previousWeekLeaderBoardClicked = false; };
    ShowBlocker(true, kLoading);
    auto request = Post("get_leaderboard_data", GetLeaderBoard(CommonRequestFields::From(gm), weekId, currentWeek));
    co_await request;
    const engine::HttpResult& result = request->result();
    if (EndedInFailure(result, kNoNetwork, true)) {
        clearClicks();
        co_return;
    }
    Root answer;
    ReadAnswer(result.body, answer);
    // Stored before the status is checked, so handlers of the error event find the refused answer
    // here and not the last good list.
    leaderBoardData = answer;
    if (answer.status != "S") {
        ShowBlocker(false, nullptr);
        OnErrorFromServer.Invoke();
        clearClicks();
        co_return;
    }
    switch (ForcedUpdateOrMaintenance(answer, false)) {
        case NoticeStop::ForcedUpdate: co_return;
        case NoticeStop::Maintenance: clearClicks(); co_return;
        case NoticeStop::None: break;
    }
    // Any value besides "Y" and "N" keeps the earlier setting.
    if (answer.dataExist == "Y") gm.leaderBoardDataExist = true;
    else if (answer.dataExist == "N") gm.leaderBoardDataExist = false;
    // The previous week wins if both flags are set, and with neither set no event fires. The
    // week's ending time is taken only for the current week.
    if (gm.previousWeekLeaderBoardClicked) {
        gm.multiplayerCurrentWeekId = answer.week_id;
        OnPreviousLBDataLoaded.Invoke();
    } else if (gm.currentWeekLeaderBoardClicked) {
        gm.currentWeekEndingTime = answer.week_ending_duration;
        gm.multiplayerCurrentWeekId = answer.week_id;
        OnCurrentLBDataLoaded.Invoke();
    }
    // The blocker stays: the lobby hides it once the list is shown.
    clearClicks();
}

engine::Routine NetworkClient::ClaimUnclaimedMultiplayerCash() {
    GameManager& gm = *GameManager::instance;
    ShowBlocker(true, kLoading);
    auto request = Post("update_unclaimed_data", ClaimUnclaimedCashPost(CommonRequestFields::From(gm)));
    co_await request;
    const engine::HttpResult& result = request->result();
    // EndedInFailure is not used here because its callers return at once, while the claim window
    // has to be closed after a failure as well.
    if (NetworkFailed(result) || HttpFailed(result)) {
        ToastKey(NetworkFailed(result) ? kNoNetwork : kServerError);
    } else if (!result.body.empty()) {
        ClaimUnclaimedCashResponse answer;
        ReadAnswer(result.body, answer);
        if (answer.status == "S") {
            // Lives until the end of this branch, so it spans the pref writes made below.
            engine::PrefsGroup group;
            // The sum is made in 64 bits and then capped: 2147483000 coins plus 1000 would
            // overflow an int and give INT_MAX instead. A negative claim adds nothing.
            const int coins = int(std::clamp<int64_t>(int64_t(gm.userCoins) + std::max(gm.unclaimedMultiplayerCash, 0), 0, INT_MAX));
            gm.userCoins = coins;
            if (Prefs()) Prefs()->SetUserCoins(coins);
            gm.canUpdateUserCoins = true;
            // The new balance exists only locally so far. The mark stays until
            // SavePlayerGameProgressToServer gets an accepted answer.
            gm.SetPlayerHasUnSyncedProgress(1);
            gm.userHasMultiplayerUnclaimedCash = false;
            // Zeroing the amount keeps a second accepted claim from paying the same cash again.
            gm.unclaimedMultiplayerCash = 0;
        } else {
            OnErrorFromServer.Invoke();
        }
    }
    OnCloseClaimCash.Invoke();
    ShowBlocker(false, nullptr);
}

engine::Routine NetworkClient::LoadPlayerProgressFromServer() {
    GameManager& gm = *GameManager::instance;
    auto request = Post("get_player_progress_data", PlayerProgressToServerPost(CommonRequestFields::From(gm)));
    co_await request;
    const engine::HttpResult& result = request->result();
    ClaimUnclaimedCashResponse answer;
    // A failure here is silent: no toast, no event, and the player stays on the present screen.
    if (!Accepted(result, answer)) co_return;
    co_await engine::WaitForSeconds{0.5f};
    if (Prefs()) Prefs()->CheckAndLoadPlayerPrefs();
    co_await engine::WaitForSeconds{0.1f};
    gm.popUp = false;
    // The scene is recorded before the load starts, so code that asks during the change already
    // sees the landing screen.
    gm.currentScene = SceneName::LandingScreen;
    if (loadSceneController) loadSceneController->LoadLevel("LandingScreen");
}

engine::Routine NetworkClient::SavePlayerGameProgressToServer() {
    GameManager& gm = *GameManager::instance;
    // The record is built before the short wait, so it holds the state at the time of the call and
    // not what changes during the pause.
    const std::string record = PlayerProgressToServerPost(CommonRequestFields::From(gm));
    co_await engine::WaitForSeconds{0.1f};
    auto request = Post("put_player_progress_data", record);
    co_await request;
    const engine::HttpResult& result = request->result();
    ClaimUnclaimedCashResponse answer;
    // The unsynced mark is cleared only by an accepted answer. After any failure it stays as it
    // was, so the progress still counts as unsaved.
    if (Accepted(result, answer)) gm.SetPlayerHasUnSyncedProgress(0);
}

}  // namespace game
