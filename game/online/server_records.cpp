/*
 * Builds the JSON texts posted to the game server and reads its JSON answers back into records. A
 * request starts with CommonRequestFields::From, which gathers device, screen, clock and
 * GameManager values; a post function then writes those it needs and its own in a fixed sequence,
 * sharing Times, Screen and Device for runs that recur. For answers, every ReadAnswer overload
 * hands its body to ReadObject, which parses it, reads the shared notice where the type carries
 * one and calls the ReadMembers overload for the type. Sending the texts and acting on the answers
 * is left to the callers.
 */
#include "game/online/server_records.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/json/json_fields.h"
#include "engine/json/json_text.h"
#include "engine/json/json_writer.h"
#include "game/core/game_manager.h"

namespace game {

namespace {

using engine::JsonWriter;
using engine::ReadField;
using Json = nlohmann::json;

// Any state other than the two named here, such as no connection, is sent as an empty string.
std::string NetworkType() {
    switch (engine::Device::Get().reachability()) {
        case engine::Reachability::ViaCarrier: return "MobileData";
        case engine::Reachability::ViaLocalNetwork: return "WIFI";
        default: return "";
    }
}

// to_chars writes the shortest text that reads back as the same float, with a point whatever the
// locale: 420 gives "420" and 160.5 gives "160.5".
std::string DecimalFloat(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string Gender(const GameManager& gm) { return gm.genderButtonToggle != 0 ? "F" : "M"; }

// Appends to the caller's writer and returns that same writer, so callers may chain on it or
// ignore the result. Screen and Device work likewise.
JsonWriter& Times(JsonWriter& w, const CommonRequestFields& c) {
    return w.Field("app_ver", c.app_ver)
        .Field("time_zone", c.time_zone)
        .Field("networkType", c.networkType)
        .Field("time_stamp", c.time_stamp)
        .Field("date_time", c.date_time);
}

JsonWriter& Screen(JsonWriter& w, const CommonRequestFields& c) {
    return w.Field("deviceWidth", c.deviceWidth).Field("deviceHeight", c.deviceHeight).Field("deviceDensity", c.deviceDensity);
}

JsonWriter& Device(JsonWriter& w, const CommonRequestFields& c) {
    return w.Field("device_id", c.device_id).Field("game_code", c.game_code).Field("platform", c.platform);
}

void ReadNotice(const Json& j, ServerNotice& out) {
    ReadField(j, "status", out.status);
    ReadField(j, "forced_update", out.forced_update);
    ReadField(j, "maintenance", out.maintenance);
    ReadField(j, "maintenance_time", out.maintenance_time);
}

Winner ReadWinner(const Json& j) {
    Winner w;
    ReadField(j, "qv_id", w.qv_id);
    ReadField(j, "position", w.position);
    ReadField(j, "points", w.points);
    ReadField(j, "displayname", w.displayname);
    ReadField(j, "avatar_index", w.avatar_index);
    ReadField(j, "current_player", w.current_player);
    return w;
}

std::vector<Winner> ReadWinners(const Json& j) {
    std::vector<Winner> out;
    auto it = j.find("winners");
    if (it == j.end() || !it->is_array()) return out;
    // Rows that are not objects are skipped, so an entry's place in the vector can differ from its
    // place in the answer.
    for (const Json& row : *it)
        if (row.is_object()) out.push_back(ReadWinner(row));
    return out;
}

// Any whole number, however large; fractions are truncated.
void ReadWide(const Json& j, const char* name, int64_t& out) {
    // A missing name or a value that is not a number leaves out as it was.
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_number_integer()) out = it->get<int64_t>();
    else if (it->is_number_unsigned()) out = INT64_MAX;
    else if (it->is_number_float() && std::isfinite(it->get<double>())) {
        double d = std::trunc(it->get<double>());
        // The bounds lie just inside the int64_t range, since converting a double outside it is
        // undefined. So 12.9 becomes 12, and 1e19 becomes INT64_MAX.
        out = d >= 9.2e18 ? INT64_MAX : d <= -9.2e18 ? INT64_MIN : int64_t(d);
    }
}

}  // namespace

// Copies the values at the moment of the call. A record kept for later would carry an old time and
// network type, so take a new one for each request.
CommonRequestFields CommonRequestFields::From(const GameManager& gm) {
    const engine::Device& device = engine::Device::Get();
    const engine::Screen& screen = engine::Screen::Get();
    const engine::DateTime utc = engine::Runtime::Current().clock().UtcNow();
    CommonRequestFields c;
    c.qv_id = gm.qvid;
    c.app_ver = gm.bundle;
    c.time_zone = device.timeZone();
    c.networkType = NetworkType();
    c.time_stamp = std::to_string(utc.millisecond);
    c.date_time = utc.Format("MM/dd/yyyy HH:mm:ss");
    c.deviceWidth = std::to_string(screen.width());
    c.deviceHeight = std::to_string(screen.height());
    c.deviceDensity = DecimalFloat(screen.dpi());
    c.device_id = device.uniqueId();
    c.game_code = gm.gameType != 0 ? 2 : 1;
    c.platform = gm.platform == GameManager::Platform::iOS ? 1 : 0;
    // The address is filled in only when validated is 1; for any other value the posts that use
    // this field send an empty one.
    c.email_id = gm.validated == 1 ? gm.userMailAddress : "";
    return c;
}

std::string MultiplayerFirstPingPost(const CommonRequestFields& c, const GameManager& gm) {
    JsonWriter w;
    // Device cannot write these fields, because here qv_id stands between device_id and game_code.
    w.Field("device_id", c.device_id).Field("qv_id", c.qv_id).Field("game_code", c.game_code).Field("platform", c.platform);
    Times(w, c);
    Screen(w, c);
    return w.Field("email_id", c.email_id).Field("validated", gm.validated).Field("guest", gm.isGuestUser).Text();
}

std::string SendEmailPost(const CommonRequestFields& c, const GameManager& gm) {
    JsonWriter w;
    // Taken from GameManager and not from c, whose email_id stays empty until validated is 1.
    // VerifyOTPPost does the same, since it too must name an address that may not be validated
    // yet.
    w.Field("qv_id", c.qv_id).Field("email_id", gm.userMailAddress);
    Times(w, c);
    Screen(w, c);
    w.Field("game_code", c.game_code).Field("platform", c.platform).Field("device_id", c.device_id);
    return w.Field("guest", gm.isGuestUser)
        .Field("displayname", gm.playerName)
        .Field("avatar_index", gm.avatarLogo_Index)
        .Field("gender", Gender(gm))
        .Field("validated", gm.validated)
        .Text();
}

std::string VerifyOTPPost(const CommonRequestFields& c, const GameManager& gm) {
    JsonWriter w;
    w.Field("qv_id", c.qv_id).Field("otp", gm.otpToVerify);
    Times(w, c);
    Screen(w, c);
    Device(w, c);
    return w.Field("email_id", gm.userMailAddress).Text();
}

std::string UserUniqueNamePost(const CommonRequestFields& c, const GameManager& gm) {
    JsonWriter w;
    w.Field("qv_id", c.qv_id).Field("displayname", gm.playerName);
    Times(w, c);
    Screen(w, c);
    Device(w, c);
    return w.Field("email_id", c.email_id).Field("avatar_index", gm.avatarLogo_Index).Field("gender", Gender(gm)).Text();
}

std::string PlayerProgressToServerPost(const CommonRequestFields& c) {
    JsonWriter w;
    w.Field("qv_id", c.qv_id);
    Times(w, c);
    Device(w, c);
    return w.Field("email_id", c.email_id).Field("player_progress_data", "").Text();
}

// The screen fields are split: width goes before the device fields, height and density after the
// email address, so Screen cannot write them. currentWeek is a flag, and any non-zero value is
// sent as "Y".
std::string GetLeaderBoard(const CommonRequestFields& c, int weekId, int currentWeek) {
    JsonWriter w;
    w.Field("qv_id", c.qv_id).Field("week_id", weekId).Field("currentWeek", currentWeek != 0 ? "Y" : "N");
    Times(w, c);
    w.Field("deviceWidth", c.deviceWidth);
    Device(w, c);
    return w.Field("email_id", c.email_id).Field("deviceHeight", c.deviceHeight).Field("deviceDensity", c.deviceDensity).Text();
}

std::string ClaimUnclaimedCashPost(const CommonRequestFields& c) {
    JsonWriter w;
    w.Field("qv_id", c.qv_id);
    Times(w, c);
    Device(w, c);
    return w.Field("email_id", c.email_id).Text();
}

namespace {

void ReadMembers(const Json& j, MultiplayerFirstPingResponse& out) {
    ReadField(j, "usertype", out.usertype);
    ReadField(j, "qv_id", out.qv_id);
    ReadField(j, "msg", out.msg);
    ReadField(j, "unclaimed", out.unclaimed);
    ReadField(j, "week_id", out.week_id);
    // The nested winners object is optional. When it is missing or of another type, pWeekWin keeps
    // what it held.
    if (auto it = j.find("pWeekWin"); it != j.end() && it->is_object()) {
        out.pWeekWin.winners = ReadWinners(*it);
        ReadField(*it, "dataExist", out.pWeekWin.dataExist);
    }
    ReadField(j, "total_race_played", out.total_race_played);
    ReadField(j, "total_race_won", out.total_race_won);
    ReadField(j, "gender", out.gender);
    ReadField(j, "display_name", out.display_name);
    ReadField(j, "avatar_index", out.avatar_index);
    // Read as 64 bits, so an amount above the int range, such as 3000000000, comes through whole.
    ReadWide(j, "unclaimed_cash", out.unclaimed_cash);
}

void ReadMembers(const Json& j, SendEmailResponse& out) {
    ReadField(j, "msg", out.msg);
    ReadField(j, "qv_id", out.qv_id);
    ReadField(j, "displayname", out.displayname);
    ReadField(j, "avatar_index", out.avatar_index);
    ReadField(j, "gender", out.gender);
    ReadField(j, "has_progress", out.has_progress);
}

void ReadMembers(const Json& j, MultiplayerConfigResponse& out) {
    ReadField(j, "multiplayer_base_url", out.multiplayer_base_url);
    ReadField(j, "voiceChat", out.voiceChat);
    ReadField(j, "voiceChatForGlobal", out.voiceChatForGlobal);
    ReadField(j, "voiceChatForPrivate", out.voiceChatForPrivate);
    ReadField(j, "updPosDataDur", out.updPosDataDur);
    ReadField(j, "maxPlayersInLobby", out.maxPlayersInLobby);
    ReadField(j, "maxPlayersInGlobal", out.maxPlayersInGlobal);
    ReadField(j, "maxPlayersInPrivate", out.maxPlayersInPrivate);
    ReadField(j, "lobby_wait_time", out.lobby_wait_time);
    ReadField(j, "can_use_wait_timer", out.can_use_wait_timer);
}

void ReadMembers(const Json& j, Root& out) {
    ReadField(j, "week_id", out.week_id);
    // Assigned, not merged: an answer without a winners list empties one left from an earlier
    // read.
    out.winners = ReadWinners(j);
    ReadField(j, "stat", out.stat);
    ReadField(j, "week_ending_duration", out.week_ending_duration);
    ReadField(j, "dataExist", out.dataExist);
}

void ReadMembers(const Json& j, ClaimUnclaimedCashResponse& out) {
    ReadField(j, "status", out.status);
}

void ReadMembers(const Json& j, RemoteConfigConstants& out) {
    ReadField(j, "adDuration", out.adDuration);
    ReadField(j, "maxAd", out.maxAd);
    ReadField(j, "status", out.status);
    ReadField(j, "maxRewardedAds", out.maxRewardedAds);
    ReadField(j, "mediation", out.mediation);
    ReadField(j, "sendChallengeData", out.sendChallengeData);
    ReadField(j, "quiz", out.quiz);
    ReadField(j, "offerWall", out.offerWall);
    ReadField(j, "rewards_banner_url", out.rewards_banner_url);
    ReadField(j, "rewards_banner_ver", out.rewards_banner_ver);
    ReadField(j, "can_show_rewards_banner", out.can_show_rewards_banner);
    ReadField(j, "enableAds", out.enableAds);
    ReadField(j, "sm_ver", out.sm_ver);
    ReadField(j, "sm_title", out.sm_title);
    ReadField(j, "sm_content", out.sm_content);
    ReadField(j, "sm_btn_text", out.sm_btn_text);
    ReadField(j, "sm_url", out.sm_url);
}

// The notice first for the answers that carry one; a body that is not an object reads nothing.
template <class Answer>
bool ReadObject(std::string_view body, Answer& out) {
    // Text that does not parse comes back as null and fails the object check below, so broken JSON
    // and a bare array or number end the same way: false, with out untouched.
    const Json j = engine::ParseOrNull(body);
    if (!j.is_object()) return false;
    // This must be if constexpr: for a type not derived from ServerNotice the call would not
    // compile.
    if constexpr (std::is_base_of_v<ServerNotice, Answer>) ReadNotice(j, out);
    ReadMembers(j, out);
    // True means only that the body was an object. Even {} gives true, so callers check the fields
    // they depend on, as RemoteConfig does with status.
    return true;
}

}  // namespace

// The type of out selects the ReadMembers overload at compile time, so a new answer type needs its
// own ReadMembers as well as a ReadAnswer line here.
bool ReadAnswer(std::string_view body, MultiplayerFirstPingResponse& out) { return ReadObject(body, out); }
bool ReadAnswer(std::string_view body, SendEmailResponse& out) { return ReadObject(body, out); }
bool ReadAnswer(std::string_view body, MultiplayerConfigResponse& out) { return ReadObject(body, out); }
bool ReadAnswer(std::string_view body, Root& out) { return ReadObject(body, out); }
bool ReadAnswer(std::string_view body, ClaimUnclaimedCashResponse& out) { return ReadObject(body, out); }
bool ReadAnswer(std::string_view body, RemoteConfigConstants& out) { return ReadObject(body, out); }

}  // namespace game
