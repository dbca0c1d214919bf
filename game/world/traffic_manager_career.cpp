// Career rivals: who races, how fast, where they start, the finish line and the standings.
#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/core/career_table.h"
#include "game/core/game_manager.h"
#include "game/modes/career_race_mode_game_play.h"
#include "game/race_ui/game_play_ui.h"
#include "game/world/traffic_manager.h"

namespace game {

namespace {

int ClampedLevel(int level) { return std::clamp(level, 0, kCareerLevelCount - 1); }

}  // namespace

int TrafficManager::CareerRivalCount(int level, bool* bossLevel) {
    level = ClampedLevel(level);
    if (bossLevel) *bossLevel = IsCareerBossLevel(level);
    // The game:: prefix picks the free function; without it this method's own name would hide that
    // one.
    return game::CareerRivalCount(level);
}

void TrafficManager::SetUpCareer() {
    GameManager& gm = *GameManager::instance;
    // Cleared first because the code below only ever sets it to true.
    gm.careerBossLevel = false;
    gm.SetCareerRaceModeParameters();
    if (const engine::Template* line = engine::Resources::LoadTemplate("UIElements/FinishLineQuad")) {
        // Distance times 1000 is also the finish test in UpdateCareerRaceModeVehicles, so the two
        // must agree; a distance of 2.5 puts the line at z 2500. The y of 0.03 holds it just above
        // y 0.
        engine::SceneObject* made = engine::Instantiate(*line, {0, 0.03f, gm.careerRaceModeDistance * 1000}, {});
        made->SetName("FinishLineQuad");
        finishReachLine = made;
        if (engine::Transform* one = made->transform().Find("Flower pot Box_1"))
            flowerpotBox_One_Particle = one->gameObject().GetComponent<engine::ParticleSystem>();
        if (engine::Transform* two = made->transform().Find("Flower pot Box_2"))
            flowerpotBox_Two_Particle = two->gameObject().GetComponent<engine::ParticleSystem>();
    }
    bool boss = false;
    gm.careerRaceModeNumberOfOpponents = CareerRivalCount(gm.careerRaceModeLevelNumber, &boss);
    if (boss) {
        gm.careerRaceModenumberOfBosses = gm.careerRaceModeNumberOfOpponents;
        gm.careerBossLevel = true;
    }
    overtakeInitiatingDistance = 100;
    TRAFFIC_STARTING_DISTANCE = -100;
}

float TrafficManager::SetMaxAccelerationForChaseCarsForCareerRaceMode() const {
    GameManager& gm = *GameManager::instance;
    const int level = ClampedLevel(gm.careerRaceModeLevelNumber);
    const float a = gm.initSpeedPercentage[size_t(recomendedCarNumberForCareerRaceMode)] / 100 * gm.topCarMaxSpeed;
    // Take a percentage of 80 and a topCarMaxSpeed of 50: a is 40. At level 4 the draw is 32 to 36
    // plus 40 * 0.01 * 5 = 2, so 34 to 38. The level bonus wraps at 10 rather than stopping there:
    // at level 27 it reaches 11.2 and becomes 1.2.
    float top = engine::Random::Range(0.8f, 0.9f) * a + std::fmod(a * 0.01f * float(level + 1), 10.0f);
    // Levels 9, 19 and so on replace that result, giving 36 to 40 for the same a.
    if ((level + 1) % 10 == 0) top = a * engine::Random::Range(0.9f, 1.0f);
    if (Location() == Snow) top *= 0.8f;
    return top;
}

float TrafficManager::CareerRivalAccelerationFactor(float topSpeed) const {
    const int level = ClampedLevel(GameManager::instance->careerRaceModeLevelNumber);
    // Zero-based levels 26 to 40 use the larger factor: a top speed of 60 gives 4 there and 3
    // elsewhere.
    return level >= 26 && level <= 40 ? topSpeed / 15 : topSpeed / 20;
}

void TrafficManager::CreateCareerRival(int i) {
    GameManager& gm = *GameManager::instance;
    const int n = gm.careerRaceModeNumberOfOpponents;
    const size_t v = size_t(i);
    // Racer numbers 0 to n - 1 are rivals, equal to their vehicle numbers, and n is the player.
    // The rank list in GameManager must therefore hold n + 1 entries.
    gm.careerRacePlayersRankIndex[v] = i;
    gm.careerRacePlayersRankIndex[size_t(n)] = n;
    gm.playersCompletedTheRace[v] = false;
    gm.playersCompletedTheRaceTime[v] = 0;

    if (playerPos_Go && *playerPos_Go) {
        engine::SceneObject* marker = engine::Instantiate(*playerPos_Go, dynamicVehicle[v].get());
        marker->transform().SetLocalPosition({0, 3, 0});
        if (auto* r = marker->GetComponentInChildren<engine::Renderer>()) {
            positionsOfthePlayersRenderer_Array[v] = r;
            if (v < playerPosMat_Array.size()) r->SetSharedMaterial(playerPosMat_Array[v]);
        }
    }

    // The first rival fixes the grid's origin: ahead at 20 when the player's car number is above
    // the recommended one, otherwise behind by 20 per rival, so -100 for five. Adding 12 to 17 per
    // rival then puts the first at -88 to -83 and the fifth at -40 to -15.
    if (numberOfCareerRaceModeOpponentsCreated == 0)
        raceModeVehicleCreatedZPos = gm.userLastSelectedCar > recomendedCarNumberForCareerRaceMode ? 20.0f : -20.0f * float(n);
    raceModeVehicleCreatedZPos += engine::Random::Range(5.0f, 10.0f) + 7;
    const float top = SetMaxAccelerationForChaseCarsForCareerRaceMode();
    speedRangeAsPerCareerRaceModeLevel = top;
    careerRaceModeCarsMaxAccel[v] = top;
    careerRaceModeCarsDfaultMaxAccel[v] = top * 0.6f;
    ++numberOfCareerRaceModeOpponentsCreated;
}

// The argument is a slot in the standings, not a vehicle number; the racer in it is looked up
// first.
void TrafficManager::UpdateCareerRaceModeVehicles(int position) {
    GameManager& gm = *GameManager::instance;
    const int n = gm.careerRaceModeNumberOfOpponents;
    if (gm.gameOver || userFinishedTheRace || position < 0 || position > n ||
        gm.careerRacePlayersRankIndex.size() != size_t(n) + 1)
        return;
    const size_t s = size_t(position);
    const int racer = gm.careerRacePlayersRankIndex[s];
    if (racer == n) {
        gm.careerRaceModeCarsZPos[s] = gm.userCarFrontLimitPosition.z;
        gm.playersHighSpeedInTheRace[size_t(n)] = std::max(gm.playersHighSpeedInTheRace[size_t(n)], gm.userCarAcceleration);
    } else if (IsValidVehicle(racer) && dynamicVehicle[size_t(racer)]) {
        const size_t r = size_t(racer);
        const auto& front = dynamicVehicleFrontLimit[r] ? dynamicVehicleFrontLimit[r] : dynamicVehicle[r];
        gm.careerRaceModeCarsZPos[s] = front->position().z;
        if (acceleration[r] > gm.playersHighSpeedInTheRace[r] && acceleration[r] <= maxAcceleration[r])
            gm.playersHighSpeedInTheRace[r] = acceleration[r];
        // Against a player's car limited below 60, rivals more than 300 from the camera drop to 60
        // percent of their top speed and regain it when closer. A faster player's car leaves their
        // limits alone.
        if (gm.userCarMaxAcceleration < 60)
            maxAcceleration[r] = dynamicVehicleDistanceFromCamera[r] > 300 ? careerRaceModeCarsDfaultMaxAccel[r]
                                                                           : careerRaceModeCarsMaxAccel[r];
    }
    const float now = engine::Time::time();
    if (gm.careerRaceModeCarsZPos[s] >= gm.careerRaceModeDistance * 1000 && !gm.playersCompletedTheRace[s]) {
        gm.playersCompletedTheRace[s] = true;
        gm.playersCompletedTheRaceTime[s] = now - gm.gameStartedTime;
        PlayersPositionSorting();
        // racer was read before the sort, so it still names whoever crossed the line.
        if (racer == n) FinishCareerRace(gm.playersCompletedTheRaceTime[s]);
    }
    if (now - lastSortedTimeForCareerRaceMode > 0.5f && !gm.gameOver) PlayersPositionSorting();
    if (GamePlayUI* hud = GamePlayUI::instance.get()) hud->PreviewMapAllign(position);
}

void TrafficManager::FinishCareerRace(float raceTime) {
    GameManager& gm = *GameManager::instance;
    userFinishedTheRace = true;
    if (userTimeToCompleteTheRace < 0) userTimeToCompleteTheRace = raceTime;
    // The sort made at the crossing found the player's time still negative and estimated nothing;
    // now that it is set, this sort fills in the racers behind.
    PlayersPositionSorting();
    gm.gameOver = true;
    gm.careerRaceModeGameOver = true;
    if (playOnceFinishParticles) return;
    playOnceFinishParticles = true;
    if (flowerpotBox_One_Particle) flowerpotBox_One_Particle->Play();
    if (flowerpotBox_Two_Particle) flowerpotBox_Two_Particle->Play();
}

void TrafficManager::SortThePlayersPositions(std::vector<float>& positions, std::vector<int>& racers,
                                             const std::vector<bool>& finished, bool& swapped) {
    // Neighbouring slots swap until a pass changes nothing. With nobody finished, positions 10,
    // 30, 20 for racers 0, 1, 2 become 30, 20, 10 for racers 1, 2, 0. Equal positions are left
    // alone, so the loop ends.
    swapped = false;
    for (bool pass = true; pass;) {
        pass = false;
        // Writing p + 1 < size avoids subtracting 1 from an unsigned zero when the list is empty.
        for (size_t p = 0; p + 1 < positions.size(); ++p) {
            if (positions[p] < positions[p + 1] && !finished[p + 1]) {
                std::swap(positions[p], positions[p + 1]);
                std::swap(racers[p], racers[p + 1]);
                pass = swapped = true;
            }
        }
    }
}

void TrafficManager::PlayersPositionSorting() {
    GameManager& gm = *GameManager::instance;
    lastSortedTimeForCareerRaceMode = engine::Time::time();
    const int n = gm.careerRaceModeNumberOfOpponents;
    bool swapped = false;
    SortThePlayersPositions(gm.careerRaceModeCarsZPos, gm.careerRacePlayersRankIndex, gm.playersCompletedTheRace, swapped);
    if (swapped) {
        gm.playersRankUpdated = true;
        playerPosInRankChanged = true;
        if (careerRaceModeGamePlay* list = careerRaceModeGamePlay::instance.get())
            for (size_t p = 0; p < gm.careerRacePlayersRankIndex.size(); ++p) list->OpponentsSlotSwap(int(p));
    }
    if (playerPosInRankChanged) {
        for (size_t p = 0; p < gm.careerRacePlayersRankIndex.size(); ++p) {
            const int racer = gm.careerRacePlayersRankIndex[p];
            // The player has no marker, so racer n is passed over; the rival in slot p takes
            // material p.
            if (racer < n && size_t(racer) < positionsOfthePlayersRenderer_Array.size() && p < playerPosMat_Array.size())
                if (engine::Renderer* r = positionsOfthePlayersRenderer_Array[size_t(racer)].get())
                    r->SetSharedMaterial(playerPosMat_Array[p]);
        }
    }
    // Runs even when nothing swapped, and after the sort, because it treats later slots as racers
    // behind the player.
    EstimateUnfinishedTimes();
    playerPosInRankChanged = false;
}

// Once the player is through, everyone behind is given the time the player's average speed
// would take them to the line.
void TrafficManager::EstimateUnfinishedTimes() {
    GameManager& gm = *GameManager::instance;
    const int n = gm.careerRaceModeNumberOfOpponents;
    auto& rank = gm.careerRacePlayersRankIndex;
    auto player = std::find(rank.begin(), rank.end(), n);
    if (player == rank.end() || userTimeToCompleteTheRace <= 0) return;
    const size_t pp = size_t(player - rank.begin());
    if (!gm.playersCompletedTheRace[pp]) return;
    const float distance = gm.careerRaceModeDistance * 1000;
    // A distance of 2000 covered in 100 s is 20 per second, so a rival at 1800 gets 100 + 200 / 20
    // = 110 s.
    const float averageSpeed = distance / userTimeToCompleteTheRace;
    for (size_t q = pp + 1; q < rank.size(); ++q) {
        if (gm.playersCompletedTheRace[q]) continue;
        gm.playersCompletedTheRace[q] = true;
        gm.playersCompletedTheRaceTime[q] = userTimeToCompleteTheRace + (distance - gm.careerRaceModeCarsZPos[q]) / averageSpeed;
    }
}

}  // namespace game
