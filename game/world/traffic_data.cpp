/*
 * Parses a traffic layout from JSON and tests whether it fits the loaded templates. FromJson
 * accepts values unchecked, so Problem has to pass before the lists are used as indexes.
 */
#include "game/world/traffic_data.h"

#include "engine/json/json_fields.h"
#include "engine/json/json_text.h"

namespace game {

TrafficData TrafficData::FromJson(std::string_view json) {
    TrafficData data;
    nlohmann::json obj = engine::ParseOrNull(json);
    engine::ReadField(obj, "ttv", data.ttv);
    engine::ReadField(obj, "tvo", data.tvo);
    engine::ReadField(obj, "tvln", data.tvln);
    engine::ReadField(obj, "tlma", data.tlma);
    engine::ReadField(obj, "tlms", data.tlms);
    engine::ReadField(obj, "d", data.d);
    return data;
}

std::string TrafficData::Problem(int templateCount) const {
    constexpr size_t kLanes = 4;
    if (ttv <= 0) return "no vehicles";
    // ttv is known to be positive here, so the cast cannot wrap.
    if (tvo.size() != size_t(ttv) || tvln.size() != size_t(ttv)) return "per-vehicle lists do not match the count";
    if (tlma.size() != kLanes || tlms.size() != kLanes) return "per-lane lists are not four long";
    for (int lane : tvln)
        if (lane < 0 || lane >= int(kLanes)) return "lane out of range";
    // tvo holds at least one entry by now, so a templateCount of zero means refusal.
    for (int t : tvo)
        if (t < 0 || t >= templateCount) return "template out of range";
    return {};
}

}  // namespace game
