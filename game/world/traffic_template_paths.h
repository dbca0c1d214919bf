#pragma once
#include <string>

namespace game {

// The traffic templates: 0..3 chase cars, then the police car and the ambulance, then the rest.
inline constexpr int kPoliceTemplate = 4;
inline constexpr int kAmbulanceTemplate = 5;
int TrafficTemplateCount();
inline std::string TrafficTemplatePath(int i) { return "Traffic/Vehicle" + std::to_string(i); }

// Horns 0..5 of cars, 6 the bus, 7 the truck, 8 the van.
inline constexpr int kTrafficHornCount = 9;
inline std::string TrafficHornPath(int i) { return "Sounds/TrafficHorns/Horn" + std::to_string(i); }

}  // namespace game

namespace game {
// The backdrop cars of the landing screen and the garage.
inline constexpr int kLandingCarCount = 4;
inline std::string LandingCarPath(int i) { return "Landing/TrafficCar" + std::to_string(i); }
}  // namespace game
