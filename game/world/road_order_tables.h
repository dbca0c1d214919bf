/*
 * Holds the constant data that RoadManager builds its road from. Each location pairs an order of
 * set numbers with the positions where a race may enter it, plus the numbers that mark its tunnel.
 * The spans in kLocations point at the arrays above them, so nothing is copied.
 */
#pragma once
#include <array>
#include <span>

// Which road set follows which, per location, and where a race may enter each order.
namespace game::road_tables {

// Each value indexes the location's loaded templates, and a repeated value lays the same set
// again. The highest here is 19, so at least 20 templates are needed.
inline constexpr int greenHWRoadOrder[] = {
    7, 7, 7, 7, 7, 7, 19, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3,
    4, 5, 4, 5, 4, 5, 4, 5, 6, 8, 8, 8, 8, 8, 9, 10, 11, 11, 11, 11, 10, 12, 13, 14, 14, 14, 14, 14, 14, 14, 15,
    16, 17, 17, 16, 17, 17, 17, 16, 17, 17, 17, 18};
// Set 12 occurs once and is followed by nine 13s, the run that city's tunnel numbers describe.
inline constexpr int cityHWRoadOrder[] = {
    19, 19, 19, 19, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13, 13,
    13, 13, 13, 13, 13, 13, 0, 1, 2, 3, 4, 11, 14, 15, 16, 16, 16, 16, 15, 15, 16, 16, 16, 17, 18, 6, 7, 8, 9,
    10, 11, 20, 21, 22, 21, 21, 22, 21, 22, 21, 21, 22, 21, 21, 21, 22, 21, 21, 21, 22, 21, 23};
inline constexpr int mountainRoadOrderArray[] = {
    17, 18, 18, 18, 19, 19, 19, 19, 19, 19, 20, 0, 1, 2, 3, 1, 1, 3, 0, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
    5, 5, 5, 6, 6, 6, 6, 6, 7, 8, 8, 8, 7, 8, 8, 8, 9, 9, 10, 10, 10, 10, 10, 11, 11, 12, 13, 13, 14, 15, 13,
    15, 15, 15, 13, 14, 14, 14, 13, 14, 14, 16};
inline constexpr int mountainNightHWRoadOrder[] = {
    14, 14, 14, 14, 15, 15, 15, 15, 15, 14, 15, 14, 16, 17, 18, 18, 18, 18, 19, 19, 19, 19, 19, 19, 19, 18,
    18, 19, 19, 19, 20, 0, 1, 2, 3, 0, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 8, 9, 9, 9,
    8, 9, 8, 9, 9, 10, 11, 11, 11, 12, 13};
inline constexpr int snowHWRoadOrder[] = {
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 9, 10, 10, 10, 10, 10, 10, 10, 10,
    10, 10, 11, 12, 12, 12, 12, 13, 14, 14, 14, 14, 14, 14, 14, 14, 15, 16, 16, 16, 16, 16, 16, 16, 16, 16,
    17, 0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};

// Start values are positions in the order and must stay below its length, as they are used
// unchecked. The 5 here enters at the last of the opening 7s.
inline constexpr int greenRandomIndexArray[] = {0, 5, 11, 21, 33, 41, 50, 56, 67, 74};
inline constexpr int cityRandomIndexArray[] = {0, 3, 16, 43};
inline constexpr int mountainDayRandomIndexArray[] = {0, 4, 10, 34, 40, 50, 57};
inline constexpr int mountainNightRandomIndexArray[] = {0, 4, 14, 18, 52, 58};
inline constexpr int snowRandomIndexArray[] = {0, 2, 12, 18, 26, 34, 44, 52, 62};

struct LocationRoad {
    const char* resourcePath;
    std::span<const int> order;
    std::span<const int> starts;
    // Should occur once in the order, since the tunnel flag is raised wherever the car reaches
    // this number.
    int tunnelStartingSetNumber;  // -1: no tunnel
    // How many sets follow the starting one inside the tunnel.
    int tunnelLoopingNumber;
};

// In LocationId order.
inline constexpr std::array<LocationRoad, 5> kLocations = {{
    {"Locations/Green_Highway", greenHWRoadOrder, greenRandomIndexArray, -1, 0},
    {"Locations/City_Highway", cityHWRoadOrder, cityRandomIndexArray, 12, 9},
    {"Locations/MountainDay_Highway", mountainRoadOrderArray, mountainDayRandomIndexArray, 4, 13},
    {"Locations/MountainNight_Highway", mountainNightHWRoadOrder, mountainNightRandomIndexArray, 5, 12},
    {"Locations/Snow_Highway", snowHWRoadOrder, snowRandomIndexArray, 4, 13},
}};

}  // namespace game::road_tables
