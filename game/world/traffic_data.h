#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The multiplayer traffic layout the game server sends in the "td" field of "spawn" and
// "UpdateTrafficOrder", so that every racer of a room drives among the same traffic.
struct TrafficData {
    int ttv = 0;                // number of traffic vehicles
    std::vector<int> tvo;       // template index per vehicle
    std::vector<int> tvln;      // LaneIndex per vehicle
    std::vector<float> tlma;    // top speed per lane, m/s
    std::vector<float> tlms;    // acceleration factor per lane, used unchanged
    float d = 0;                // densitySpacing

    // Fields that are missing or of the wrong kind keep their defaults.
    static TrafficData FromJson(std::string_view json);

    // Empty when the layout can drive `templateCount` templates; otherwise what is wrong.
    std::string Problem(int templateCount) const;
};

}  // namespace game
