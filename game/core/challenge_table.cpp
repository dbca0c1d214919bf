/*
 * Builds the fixed table of 100 challenges and answers lookups by challenge id. Small constexpr
 * builders each fill the ChallengeRow fields that one challenge type uses and leave the rest at
 * their defaults, so the table is read as one builder call per id. A row's position in the table
 * is its id, and ChallengeLocation divides that id by 20, so inserting or moving a row shifts ids,
 * locations and rewards together. ChallengeReward doesn't read the rows: it works from the id and
 * the cash and status fields of GameManager.
 */
#include "game/core/challenge_table.h"

#include "game/core/game_manager.h"

namespace game {

namespace {

using T = ChallengeTypes;
using Four = std::array<float, ChallengeRow::kMaxCheckpoints + 1>;

// Lists shorter than four entries are padded with zeros, so only indices 0 to checkpoints count.
// Finish(2, 1, {45, 40}, {1, 2}) starts with 45 s, adds 40 s at the checkpoint at 1 km and has its
// finish at 2 km. In the table the entry of `at` at index checkpoints equals km; keep both in step
// when a distance changes.
constexpr ChallengeRow Finish(float km, int checkpoints, Four times, Four at) {
    // The timer takes only the start time; the seconds added at checkpoints stay in times.
    ChallengeRow r{.type = T::ReachFinishLine, .timer = times[0], .distance = km, .checkpoints = checkpoints};
    r.times = times;
    r.km = at;
    return r;
}
constexpr ChallengeRow Drive(float timer, float km) { return {.type = T::DriveDistance, .timer = timer, .distance = km}; }
// Same target as Drive, but with oneWay cleared, which otherwise defaults to true.
constexpr ChallengeRow DriveTwoWay(float timer, float km) {
    return {.type = T::DriveDistance, .oneWay = false, .timer = timer, .distance = km};
}
// The count shares the float target field with speeds and combos; whole numbers of this size
// convert exactly.
constexpr ChallengeRow Overtake(float timer, int count) { return {.type = T::OverTake, .timer = timer, .target = float(count)}; }
// The speed goes into both target and mark, so HighSpeed(90, 120, 30) raises the mark from its
// default 100 to 120.
constexpr ChallengeRow HighSpeed(float timer, float speed, float seconds) {
    return {.type = T::HighSpeed, .timer = timer, .target = speed, .seconds = seconds, .mark = speed};
}
constexpr ChallengeRow Clean(float timer, float km) { return {.type = T::CleanDrive, .timer = timer, .distance = km}; }
// Shares HighSpeed's layout, with the mark following the speed, but is two-way.
constexpr ChallengeRow Opposite(float timer, float speed, float seconds) {
    return {.type = T::DriveOppositeLane, .oneWay = false, .timer = timer, .target = speed, .seconds = seconds, .mark = speed};
}
// Two Snow rows leave the high-speed mark as the race start set it.
constexpr ChallengeRow OppositeKeepingMark(float timer, float speed, float seconds) {
    ChallengeRow r = Opposite(timer, speed, seconds);
    // Replaces the mark that Opposite has just set to the speed, so this must come after that
    // call.
    r.mark = ChallengeRow::kMarkNotWritten;
    return r;
}
constexpr ChallengeRow Combo(float timer, int combo) { return {.type = T::MaxCombo, .timer = timer, .target = float(combo)}; }
// The lower bound is stored in target and the upper in maxSpeed: Band(120, 150, 170, 40) asks for
// 40 s between 150 and 170 within a 120 s timer.
constexpr ChallengeRow Band(float timer, float low, float high, float seconds) {
    return {.type = T::MinMaxSpeed, .timer = timer, .target = low, .maxSpeed = high, .seconds = seconds};
}
// Uses distance and target together: Cross(80, 3, 170) is 3 km with a finish-line speed of 170.
constexpr ChallengeRow Cross(float timer, float km, float speed) {
    return {.type = T::CrossFinishLine, .timer = timer, .distance = km, .target = speed};
}

// By ChallengeId; 20 per location: Green, City, MountainDay, MountainNight, Snow.
constexpr std::array<ChallengeRow, kChallengeCount> kRows = {
    // Green
    Finish(2, 2, {40, 30, 30}, {0.6666f, 1.3333f, 2}), Drive(100, 2), Overtake(75, 10),
    Finish(2, 1, {45, 40}, {1, 2}), Drive(115, 3), HighSpeed(90, 100, 30), Clean(90, 2),
    Finish(3, 2, {45, 30, 30}, {1, 2, 3}), Opposite(70, 100, 10), Overtake(90, 20),
    Finish(3, 2, {45, 30, 25}, {1, 2, 3}), Drive(100, 3), Combo(60, 6), HighSpeed(90, 120, 30),
    Opposite(100, 100, 20), Drive(130, 4), Finish(4, 3, {40, 35, 30, 25}, {1, 2, 3, 4}), Clean(140, 4),
    Overtake(80, 25), Combo(100, 16),
    // City
    Finish(4, 2, {40, 35, 35}, {1.334f, 2.668f, 4}), Drive(110, 4), HighSpeed(120, 120, 80), Opposite(100, 120, 30),
    Finish(4, 2, {45, 35, 25}, {1.334f, 2.668f, 4}), Band(120, 150, 170, 40), Cross(80, 3, 170),
    Finish(4, 2, {40, 30, 25}, {1.334f, 2.668f, 4}), Drive(95, 4), Combo(90, 20), HighSpeed(100, 130, 60),
    Overtake(70, 30), Band(120, 160, 175, 40), Opposite(100, 120, 30),
    Finish(4, 2, {40, 30, 20}, {1.334f, 2.668f, 4}), Clean(90, 4), HighSpeed(100, 140, 60), Cross(90, 3, 175),
    Opposite(100, 130, 30), Overtake(70, 35),
    // MountainDay
    Drive(120, 5), Finish(5, 3, {40, 25, 25, 25}, {1.25f, 2.5f, 3.75f, 5}),
    Finish(5, 2, {45, 40, 35}, {1.6666f, 3.3333f, 5}), Clean(130, 5), Opposite(100, 135, 30),
    Band(120, 160, 180, 50), DriveTwoWay(125, 5), Overtake(80, 40), Combo(90, 24), Clean(120, 5),
    Finish(5, 2, {40, 35, 30}, {1.666f, 3.3333f, 5}), Overtake(90, 45), Opposite(100, 140, 30), Cross(80, 3, 180),
    Band(120, 170, 190, 50), Finish(5, 3, {35, 20, 20, 20}, {1.25f, 2.5f, 3.75f, 5}), Combo(80, 24),
    Overtake(90, 50), Finish(5, 2, {40, 35, 25}, {1.666f, 3.3333f, 5}), Clean(110, 5),
    // MountainNight
    Cross(70, 3, 185), DriveTwoWay(110, 5), Combo(90, 32), Overtake(100, 60),
    Finish(6, 3, {40, 35, 30, 25}, {1.5f, 3, 4.5f, 6}), Band(100, 180, 200, 40),
    Finish(6, 3, {35, 30, 25, 25}, {1.5f, 3, 4.5f, 6}), Drive(120, 6), Overtake(100, 60), Cross(70, 3, 190),
    Clean(135, 6), Combo(100, 40), Band(100, 190, 210, 40), Overtake(110, 70), Cross(70, 3, 195), Combo(100, 45),
    Drive(110, 6), Overtake(120, 80), Finish(6, 3, {35, 25, 20, 20}, {1.5f, 3, 4.5f, 6}), Cross(70, 3, 200),
    // Snow
    Finish(3, 2, {35, 25, 20}, {1, 2, 3}), Drive(80, 3), Overtake(60, 10), Finish(3, 2, {35, 25, 20}, {1, 2, 3}),
    Drive(100, 4), HighSpeed(90, 100, 30), Clean(60, 2), Finish(4, 2, {40, 30, 25}, {1.3333f, 2.6666f, 4}),
    OppositeKeepingMark(90, 100, 30), Overtake(70, 20), Finish(4, 2, {45, 30, 20}, {1.333f, 2.6666f, 4}),
    Drive(85, 4), Combo(60, 8), HighSpeed(90, 160, 30), OppositeKeepingMark(100, 100, 30), Drive(110, 5),
    Finish(5, 3, {40, 25, 25, 20}, {1.25f, 2.5f, 3.75f, 5}), Clean(125, 5), Overtake(80, 25), Clean(120, 5),
};

}  // namespace

// The pointer refers to the static table, so it stays valid for the whole run and the caller must
// not free it.
const ChallengeRow* ChallengeRowOf(int challengeId) {
    // Negative ids are rejected before the cast to size_t, which would turn -1 into a huge index.
    if (challengeId < 0 || challengeId >= kChallengeCount) return nullptr;
    return &kRows[size_t(challengeId)];
}

// The result depends on the status at the moment of the call, so the first-win amount has to be
// read before the challenge is marked Completed.
int ChallengeReward(const GameManager& gm, int challengeId) {
    if (challengeId < 0 || challengeId >= kChallengeCount) return 0;
    if (gm.careerStatusLocked[size_t(challengeId)] == int(PinStatus::Completed)) return gm.challengeModeReplayedCash;
    // Ids start at 0, so the factor is id + 1: id 0 pays one times the cash, id 9 ten times.
    return gm.challengeSuccessfullCompleteCash * (challengeId + 1);
}

}  // namespace game
