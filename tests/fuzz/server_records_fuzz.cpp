// Answers of the game's HTTP servers and records a room's server relays: the scripts' answer
// record, the game server's answer records and the multiplayer traffic layout. None has an
// encoder: each must decode without a fault, and the layout's check must hold for what it lets
// through.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "game/core/server_response.h"
#include "game/online/server_records.h"
#include "game/world/traffic_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::ServerResponse answer;
    (void)game::ServerResponse::Read(text, answer);
    game::MultiplayerFirstPingResponse ping;
    (void)game::ReadAnswer(text, ping);
    game::SendEmailResponse email;
    (void)game::ReadAnswer(text, email);
    game::MultiplayerConfigResponse config;
    (void)game::ReadAnswer(text, config);
    game::Root root;
    (void)game::ReadAnswer(text, root);
    game::ClaimUnclaimedCashResponse claim;
    (void)game::ReadAnswer(text, claim);
    game::RemoteConfigConstants constants;
    (void)game::ReadAnswer(text, constants);
    const game::TrafficData layout = game::TrafficData::FromJson(text);
    constexpr int kTemplates = 12;
    if (layout.Problem(kTemplates).empty()) {
        FUZZ_CHECK(layout.ttv >= 0 && size_t(layout.ttv) <= layout.tvo.size() && size_t(layout.ttv) <= layout.tvln.size());
        for (int i = 0; i < layout.ttv; ++i) FUZZ_CHECK(layout.tvo[size_t(i)] >= 0 && layout.tvo[size_t(i)] < kTemplates);
    }
    return 0;
}
