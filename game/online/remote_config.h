#pragma once
#include <string>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/online/server_records.h"

namespace game {

// Remote configuration: once per launch it asks the game server for advert pacing, feature
// switches, a rewards banner and a special message, and stores what comes back for this run
// and the next launch.
class RemoteConfig : public engine::Component {
public:
    static inline engine::Ref<RemoteConfig> instance;
    std::string configUrl;
    std::string androidID;
    std::string dataToPostRemoteConfig;  // the request record's JSON text
    RemoteConfigConstants remoteConfigConstants;
    engine::DateTime configReceivedTime;

    void Awake() override;
    void Start() override;

    engine::Routine GetRemoteConfig();

    // The request record, fields in their wire order.
    static std::string RemoteConfigPostingConstants(const std::string& androidId);

private:
    void Apply(const RemoteConfigConstants& answer);
};

}  // namespace game
