#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class GameManager;

// The fields every game-server request shares, from the game state and the device.
struct CommonRequestFields {
    int qv_id = 0;
    std::string app_ver, time_zone, networkType, time_stamp, date_time, deviceWidth, deviceHeight, deviceDensity,
        device_id;
    int game_code = 1;
    int platform = 0;
    std::string email_id;  // the address only once validated
    static CommonRequestFields From(const GameManager& gm);
};

// Request records: the JSON text of each, fields in their wire order.
std::string MultiplayerFirstPingPost(const CommonRequestFields& c, const GameManager& gm);
std::string SendEmailPost(const CommonRequestFields& c, const GameManager& gm);
std::string VerifyOTPPost(const CommonRequestFields& c, const GameManager& gm);
std::string UserUniqueNamePost(const CommonRequestFields& c, const GameManager& gm);
std::string PlayerProgressToServerPost(const CommonRequestFields& c);
std::string GetLeaderBoard(const CommonRequestFields& c, int weekId, int currentWeek);
std::string ClaimUnclaimedCashPost(const CommonRequestFields& c);

// What every answer may carry: its status and the server's notices. A missing text is "".
struct ServerNotice {
    std::string status, forced_update, maintenance;
    float maintenance_time = 0;
};

struct Winner {
    int qv_id = 0, position = 0, points = 0;
    std::string displayname;
    int avatar_index = 0;
    std::string current_player;
};
using Winners = Winner;

struct PWeekWin {
    std::vector<Winners> winners;
    std::string dataExist;
};

struct MultiplayerFirstPingResponse : ServerNotice {
    int usertype = 0, qv_id = 0;
    std::string msg, unclaimed;
    int week_id = 0;
    PWeekWin pWeekWin;
    int total_race_played = 0, total_race_won = 0;
    std::string gender, display_name;
    int avatar_index = 0;
    int64_t unclaimed_cash = 0;  // wider than cash: a bigger value is clamped, not refused
};

struct SendEmailResponse : ServerNotice {
    std::string msg;
    int qv_id = 0;
    std::string displayname;
    int avatar_index = 0;
    std::string gender, has_progress;
};

struct MultiplayerConfigResponse : ServerNotice {
    std::string multiplayer_base_url, voiceChat, voiceChatForGlobal, voiceChatForPrivate, can_use_wait_timer;
    float updPosDataDur = 0;
    int maxPlayersInLobby = 0, maxPlayersInGlobal = 0, maxPlayersInPrivate = 0;
    float lobby_wait_time = 0;
};

struct Root : ServerNotice {
    int week_id = 0;
    std::vector<Winner> winners;
    std::string stat;
    float week_ending_duration = 0;
    std::string dataExist;
};

struct ClaimUnclaimedCashResponse {
    std::string status;
};

struct RemoteConfigConstants {
    int adDuration = 0, maxAd = 0;
    std::string status;
    int maxRewardedAds = 0, mediation = 0, sendChallengeData = 0, quiz = 0, offerWall = 0;
    std::string rewards_banner_url;
    int rewards_banner_ver = 0;
    std::string can_show_rewards_banner;
    int enableAds = 0, sm_ver = 0;
    std::string sm_title, sm_content, sm_btn_text, sm_url;
};

// Each reads one answer body; a body that is not a JSON object leaves the record as it was
// (status "", a refusal) and returns false. Missing or mistyped members keep their defaults.
bool ReadAnswer(std::string_view body, MultiplayerFirstPingResponse& out);
bool ReadAnswer(std::string_view body, SendEmailResponse& out);
bool ReadAnswer(std::string_view body, MultiplayerConfigResponse& out);
bool ReadAnswer(std::string_view body, Root& out);
bool ReadAnswer(std::string_view body, ClaimUnclaimedCashResponse& out);
bool ReadAnswer(std::string_view body, RemoteConfigConstants& out);

}  // namespace game
