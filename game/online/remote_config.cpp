/*
 * Asks the server for its settings once, when the component starts, and copies the answer into
 * GameManager and the saved preferences. Start launches GetRemoteConfig, which builds the request
 * record, waits for the reply, parses it with ReadAnswer and passes it to Apply if its status is
 * "S". The ads callback and the stored time come after that, on failure too. GameManager::instance
 * must exist before Start runs.
 */
#include "game/online/remote_config.h"

#include <charconv>

#include "engine/core/runtime.h"
#include "engine/core/singleton.h"
#include "engine/device/device.h"
#include "engine/json/json_writer.h"
#include "engine/net/http.h"
#include "engine/prefs/prefs.h"
#include "game/core/controller.h"
#include "game/core/game_manager.h"
#include "game/online/network_client.h"

namespace game {

namespace {

// Without one the launch's only request could wait for the rest of the run.
constexpr float kRemoteConfigTimeout = 25;

// Reads the leading whole number and ignores the rest: "12.3" gives 12. Text that does not begin
// with a number, or a number too large for int, leaves 0.
int DecimalOrZero(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

void RemoteConfig::Awake() { engine::ClaimSingleton(instance, this); }

void RemoteConfig::Start() { StartRoutine(GetRemoteConfig()); }

std::string RemoteConfig::RemoteConfigPostingConstants(const std::string& androidId) {
    const GameManager& gm = *GameManager::instance;
    const bool iOS = gm.platform == GameManager::Platform::iOS;
    return engine::JsonWriter()
        .Field("appVer", DecimalOrZero(gm.bundle))
        .Field("androidId", androidId)
        .Field("pseudoId", "")
        .Field("xpLevel", CONTROLLER::Get().userCurrentXpLevelProgress)
        .Field("cash", gm.userCoins)
        .Field("os", iOS ? 2 : 1)
        .Field("time_zone", engine::Device::Get().timeZone())
        .Field("game_code", gm.gameType != 0 ? 2 : 1)
        .Field("platform", iOS ? 1 : 0)
        .Text();
}

engine::Routine RemoteConfig::GetRemoteConfig() {
    GameManager& gm = *GameManager::instance;
    configUrl = (NetworkClient::instance ? NetworkClient::instance->multiplayerNodeURL : std::string()) + "remote_config";
    androidID = engine::Device::Get().uniqueId();
    dataToPostRemoteConfig = RemoteConfigPostingConstants(androidID);
    auto request = engine::Http::Get().PostForm(configUrl, {{"data", dataToPostRemoteConfig}}, kRemoteConfigTimeout);
    co_await request;
    const engine::HttpResult& result = request->result();
    if (result.kind == engine::HttpResult::Kind::Success) {
        RemoteConfigConstants answer;
        if (ReadAnswer(result.body, answer)) {
            // Kept even when the status is not "S", but only an "S" answer changes the settings.
            remoteConfigConstants = answer;
            if (answer.status == "S") Apply(answer);
        }
    }
    // Called after Apply so that listeners see the new settings; after a failed request they see
    // the values already in GameManager.
    if (gm.OnAdsResponse) gm.OnAdsResponse();
    configReceivedTime = engine::Runtime::Current().clock().LocalNow();
    engine::Prefs::Get().SetString("CRT", configReceivedTime.Format("yy:MM:dd:HH:mm:ss"));
}

void RemoteConfig::Apply(const RemoteConfigConstants& answer) {
    GameManager& gm = *GameManager::instance;
    engine::Prefs& prefs = engine::Prefs::Get();
    gm.maxRewardedVideoAds = answer.maxRewardedAds;
    gm.maxIntersitialAds = answer.maxAd;
    gm.minimumTimeToShowInterstitialAds = answer.adDuration;
    gm.mediation = answer.mediation;
    gm.sendChallengeDataToPHP = answer.sendChallengeData;
    gm.quickQuiz = answer.quiz;
    gm.offerWall = answer.offerWall;
    // Held for this run only: unlike the settings above, it is not written to the preferences
    // here.
    gm.initializeAdSdk = answer.enableAds != 0;
    // The message texts are replaced together, and only when the version differs, whether higher
    // or lower. New text sent under the same version number is therefore ignored.
    if (answer.sm_ver != gm.smVersion) {
        gm.smVersion = answer.sm_ver;
        gm.sm_Url = answer.sm_url;
        gm.smContent = answer.sm_content;
        gm.smTitle = answer.sm_title;
        gm.smExternalBtn_Txt = answer.sm_btn_text;
        prefs.SetInt("smVer", gm.smVersion);
        prefs.SetString("sm_Url", gm.sm_Url);
        prefs.SetString("smContent", gm.smContent);
        prefs.SetString("smTitle", gm.smTitle);
        prefs.SetString("smExternalBtn_Txt", gm.smExternalBtn_Txt);
    }
    prefs.SetInt("maxRAds", gm.maxRewardedVideoAds);
    prefs.SetInt("maxIAds", gm.maxIntersitialAds);
    prefs.SetInt("minAdDuration", gm.minimumTimeToShowInterstitialAds);
    prefs.SetInt("mediation", gm.mediation);
    prefs.SetInt("SCDTS", gm.sendChallengeDataToPHP);
    prefs.SetInt("quiz", gm.quickQuiz);
    prefs.SetInt("offerWall", gm.offerWall);
    if (answer.can_show_rewards_banner == "Y") {
        gm.promotionalImageUrl = answer.rewards_banner_url;
        // The version is stored only along with a non-empty address, so an answer without one
        // leaves that version to count as new later.
        if (answer.rewards_banner_ver != gm.rewardsBannerVersion && !answer.rewards_banner_url.empty()) {
            gm.rewardsBannerVersion = answer.rewards_banner_ver;
            prefs.SetInt("RBV", gm.rewardsBannerVersion);
        }
    }
}

}  // namespace game
