// Answers of the game's HTTP servers and records a room's server relays: the scripts' answer
// record and the multiplayer traffic layout. Neither has an encoder: each must decode without a
// fault, and the layout's check must hold for what it lets through.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "game/core/server_response.h"
#include "game/world/traffic_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::ServerResponse answer;
    (void)game::ServerResponse::Read(text, answer);
    const game::TrafficData layout = game::TrafficData::FromJson(text);
    constexpr int kTemplates = 12;
    if (layout.Problem(kTemplates).empty()) {
        FUZZ_CHECK(layout.ttv >= 0 && size_t(layout.ttv) <= layout.tvo.size() && size_t(layout.ttv) <= layout.tvln.size());
        for (int i = 0; i < layout.ttv; ++i) FUZZ_CHECK(layout.tvo[size_t(i)] >= 0 && layout.tvo[size_t(i)] < kTemplates);
    }
    return 0;
}
