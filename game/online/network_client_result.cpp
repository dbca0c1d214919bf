// The race start for the whole room, every finish relayed, and the server's final result
// turned into the ranking the result screen shows.
#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/json/json_text.h"
#include "engine/locale/localization.h"
#include "game/core/game_manager.h"
#include "game/online/network_client.h"
#include "game/online/network_identity.h"
#include "game/online/network_transform.h"
#include "game/online/socket_values.h"

namespace game {

namespace {

// Serves as the marker for "did not finish" on both sides: Times() writes it for unusable entries,
// and the ranking stores it for players placed without a time. It is compared with ==, so both
// sides must use this same constant.
constexpr float kNoFinish = 10000;
constexpr float kSprintKm = 3;

// The first `limit` numbers of the array `name`; what is not a finite number reads as no finish.
std::vector<float> Times(const nlohmann::json& result, const char* name, size_t limit) {
    std::vector<float> out;
    // The const operator[] of nlohmann::json needs the key to exist, so contains() has to come
    // first. A missing or non-array value gives an empty list, and the ranking then falls through
    // to its later passes.
    if (!result.is_object() || !result.contains(name) || !result[name].is_array()) return out;
    for (const nlohmann::json& t : result[name]) {
        if (out.size() == limit) break;
        const double v = t.is_number() ? t.get<double>() : double(kNoFinish);
        // Narrowed to float because the ranking compares these values with the float times that
        // OnRaceCompleted stored.
        out.push_back(std::isfinite(v) ? float(v) : kNoFinish);
    }
    return out;
}

}  // namespace

void NetworkClient::SetUpResultEvents() {
    On("RaceCompleted", [this](const SocketIOEvent& e) { OnRaceCompleted(e); });
    On("calculateTheResult", [this](const SocketIOEvent& e) {
        ToastKey("toast_calculating_result");
        // The routine gets its own copy of the text, since it resumes a second later, after this
        // handler has returned.
        StartRoutine(CalculateTheResultOfTheRace(engine::RawText(e.data)));
    });
    On("CanStartTheRace", [this](const SocketIOEvent&) { OnCanStartTheRace(); });
}

void NetworkClient::OnCanStartTheRace() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    gm->letsGoCounterImageActive = true;
    ChangeLobbyState(PlayerNetState::Racing);
    gm->canStartRace = gm->gameStarted = true;
    // The target is relative to the distance already driven: a player at 12.5 races to 15.5.
    gm->multiplayerTargetDistance = gm->userTravelledDistance + kSprintKm;
    ShowBlocker(false, nullptr);
    gm->multiplayerUserTime = 0;
}

void NetworkClient::OnRaceCompleted(const SocketIOEvent& e) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    std::string id, name;
    float time = 0, speed = 0, penalty = 0;
    int points = 0;
    // Only the id and the time are required. The name, speed, points and penalty are read without
    // checking, so a message lacking them still counts as a finish.
    if (!ReadSocketText(e.data, "i", id) || !ReadSocketFloat(e.data, "r", time)) return;
    ReadSocketText(e.data, "u", name);
    ReadSocketFloat(e.data, "m", speed);
    ReadSocketInt(e.data, "p", points);
    ReadSocketFloat(e.data, "pt", penalty);
    // Stored by id, not by slot, because the final result carries bare times and
    // CalculateTheResultOfTheRace finds the player behind each one through this table. A repeated
    // report overwrites the earlier time.
    playersRaceCompletedTime[id] = time;
    const int slot = SlotOf(id);
    if (slot >= 0 && slot < kRoomSlots) {
        const size_t s = size_t(slot);
        if (gm->inGlobalRoom) {
            gm->multiplayer_playersHighSpeed_Global[s] = speed;
            gm->multiplayer_playersPoints_Global[s] = points;
        } else if (gm->inPrivateRoom) {
            gm->multiplayer_playersHighSpeed_Private[s] = speed;
            // A finisher no longer counts as ready, so the count and the slot's flag drop
            // together; the floor keeps the count from going below zero.
            gm->playersReadyInRoomCount = std::max(0, gm->playersReadyInRoomCount - 1);
            gm->playersReadyInRoom[s] = 0;
        }
        playerCompletedTheRaceArray[s] = true;
        gm->multiplayer_playersPlayerTimePenalty[s] = penalty;
    }
    ToastPlain(name + engine::Localization::Get().Get("toast_completed_race"));
}

engine::Routine NetworkClient::CalculateTheResultOfTheRace(std::string finalResult) {
    // A RaceCompleted that arrives during this second still takes part, because the reported times
    // are read afterwards. GameManager is fetched after the wait for the same reason: it may have
    // gone in the meantime.
    co_await engine::WaitForSeconds{1};
    GameManager* gm = GameManager::instance.get();
    if (!gm) co_return;
    if (IsConnected()) ShowBlocker(false, nullptr);
    // Limits each pass below to slots that exist both in the room's tables and in GameManager's
    // per-slot tables.
    const size_t slots = std::min(userIDsArray.size(), size_t(kRoomSlots));
    const nlohmann::json result = engine::ParseOrNull(finalResult);
    const std::vector<float> ranked = Times(result, "result", slots);
    // Unlike `ranked`, which is ordered by place, this list is indexed by slot. It serves only to
    // recognise leavers without a finish.
    const std::vector<float> bySlot = Times(result, "userOrderRaceTime", slots);
    gm->multiPlayerPlayersRankIndex.assign(slots, 0);
    auto& completed = gm->inGlobalRoom ? gm->multiplayer_playerCompletedRaceTime_Global
                                       : gm->multiplayer_playerCompletedRaceTime_Private;
    int& ownRank = gm->inGlobalRoom ? gm->playerRankIndexGlobal : gm->playerRankIndexPrivate;
    const int own = OwnSlot();
    // Each finisher is matched once, so equal times go to different players; a time nobody
    // reported is skipped and the ranking closes up over it.
    std::vector<bool> placed(slots, false);
    size_t n = 0;
    // Gives the next free rank to a slot. Ranks count from zero and index both tables: if slot 2
    // is placed first with 61.5, multiPlayerPlayersRankIndex[0] becomes 2 and completed[0] becomes
    // 61.5. Callers must check `placed` first, which keeps n within the slots.
    auto place = [&](size_t slot, float time) {
        gm->multiPlayerPlayersRankIndex[n] = int(slot);
        completed[n] = time;
        if (int(slot) == own) ownRank = int(n);
        placed[slot] = true;
        ++n;
    };
    std::vector<std::string> used;
    // Example with three slots and ranked times 61.5, 61.5, 10000: the two players who reported
    // 61.5 take ranks 0 and 1 in the order the table yields them, the third entry is skipped, and
    // the remaining slot gets rank 2 from the passes below.
    for (float time : ranked) {
        if (time == kNoFinish) continue;
        auto it = std::find_if(playersRaceCompletedTime.begin(), playersRaceCompletedTime.end(), [&](const auto& entry) {
            // The comparison is exact, so the result has to carry the same number that was relayed
            // in RaceCompleted.
            return entry.second == time && std::find(used.begin(), used.end(), entry.first) == used.end();
        });
        if (it == playersRaceCompletedTime.end()) continue;
        used.push_back(it->first);
        const int slot = SlotOf(it->first);
        if (slot >= 0 && size_t(slot) < slots && !placed[size_t(slot)]) place(size_t(slot), time);
    }
    // Leavers who never finished follow in slot order; then anyone the result left out.
    for (size_t j = 0; j < slots; ++j)
        if (!placed[j] && networkStatusCodeArray[j] == -1 && j < bySlot.size() && bySlot[j] == kNoFinish) place(j, kNoFinish);
    // After this pass each slot appears in the ranking exactly once, whatever the server sent.
    for (size_t j = 0; j < slots; ++j)
        if (!placed[j]) place(j, kNoFinish);
    ChangeLobbyState(PlayerNetState::ResultDone);
    gm->gameOver = true;
    if (auto it = serverObjects.find(clientID); it != serverObjects.end() && it->second && networkContainer) {
        engine::Transform& player = it->second->transform();
        player.SetParent(networkContainer.get(), false);
        player.SetSiblingIndex(0);
        // The clamp keeps the saved car number inside the height table; a number past the end uses
        // the last entry.
        const int car = std::clamp(gm->userLastSelectedCar, 0, int(gm->carHeightAdjust.size()) - 1);
        player.SetLocalPosition({0, gm->carHeightAdjust[size_t(car)], 0});
        // The next race scene attaches it to the car again.
        if (auto* sync = player.gameObject().GetComponent<NetworkTransform>()) sync->setParent = -1;
    }
    // Cleared last, so the next race starts with nobody marked as finished.
    std::fill(playerCompletedTheRaceArray.begin(), playerCompletedTheRaceArray.end(), false);
}

}  // namespace game
