#pragma once
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "engine/math/color.h"
#include "game/core/types.h"

namespace game {

class GameManager;

// The career's rivals and levels: who races where, how far, for what, and how hard.
enum class RivalStyle { Male, Female };
enum class PortraitList { Male, Female, Boss };

struct CareerRival {
    const char* nameKey;
    PortraitList list;
    int portrait;  // index in its list
    RivalStyle style;
};

inline constexpr int kMaxCareerRivals = 5;
inline constexpr engine::Color kMaleNameColour{0.0901f, 0.5294f, 0.745f, 1};
inline constexpr engine::Color kFemaleNameColour{0.898f, 0.5098f, 0.5725f, 1};
inline constexpr engine::Color kPlayerNameColour{1, 0.8235f, 0.1137f, 1};
// The player's default name, listed under the translation of "you_cc" instead.
inline constexpr std::string_view kDefaultPlayerName = "TOVA NIX";
// List gaps of the standings list for 2 to 6 racers.
inline constexpr std::array<float, 5> kSlotSortingSpace = {-220, -180, -115, -50, 0};

bool IsCareerLevel(int level);
bool IsCareerBossLevel(int level);
int CareerLevelLocation(int level);
float CareerLevelDistance(int level);  // km
int CareerRivalCount(int level);
// The level's rivals, slot 0 first; empty outside 0..49.
std::span<const CareerRival> CareerRivals(int level);
const char* CareerHeaderKey(int level);
// The standings list's gap by the racer count (level 28 uses 0); nothing outside 0..49.
std::optional<float> CareerListGap(int level);
int CareerStarBase(int level);
// Difficulty stars 1..5 of a level with a car.
int CareerStars(int level, int car);
// The first-win reward of a level.
int CareerFirstWinCash(const GameManager& gm, int level);

// A stored or received career list: exactly 50 integers 0..2, or nothing.
std::optional<std::array<int, kCareerLevelCount>> ParseCareerList(std::string_view text);

// The career progress after a race of `careerRaceModeLevelNumber`: status list, boss counter,
// cash and the race's earned cash. Returns the cash credited.
int ApplyCareerProgress(GameManager& gm, bool won);

}  // namespace game
