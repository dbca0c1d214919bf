#pragma once
// What the room protocol accepts from the server: a "spawn" read into its record, and the
// ranges of the values it uses as indices.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/world/traffic_data.h"

namespace game {

class GameManager;

// One "spawn" payload, every index checked against the table it selects.
struct SpawnRecord {
    std::string i, un, np, loi;
    int index = 0, ci = 0, wi = 0, coi = 0, li = -1, sul = 0, bul = 0, hul = 0, ali = 0;
    std::optional<int> uc;  // absent unless a bare number
    int pr = 0, h = 0, mp = 0, uls = -1, trp = 0, trw = 0, lighting = 0, l = 0, ri = 0;
    float s = 0;

    // Empty when the id or a key used as an index is missing or out of its range.
    static std::optional<SpawnRecord> Read(const nlohmann::json& data);
};

// A multiplayer location (0 to 3) and an entry of its road-set start table.
bool ValidRoomRoad(int location, int road);
bool ValidLighting(int lighting);
// 2 to 5 players.
bool ValidRoomSize(int size);
// Counts and lanes that the traffic can drive, with at most a few hundred vehicles.
bool ValidTrafficPlan(const TrafficData& plan);

}  // namespace game
