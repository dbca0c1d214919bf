#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// The one-player result screen of the race scene. The car calls exactly one entry, once,
// 1 s after the race ended.
class GameOver : public engine::Component {
public:
    static inline engine::Ref<GameOver> instance;

    void Awake() override;
    void OnDestroy() override;

    void MissionCompleted();
    void MissionFailed();
    void TimeOut();
    void SuccessfullyChased();
    void Crashed();
    // The challenge progress rule after a won challenge; sets exactly one of the two flags.
    void ChallengeCompletedUpdate();
    bool missionSuccesfullyCompletedFirstTime = false;
    bool completedMissionReplay = false;
};

}  // namespace game
