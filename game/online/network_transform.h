#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class NetworkIdentity;

// The own car's report to the room: position across and along the road, speed, steering,
// steering multiplier, throttle and gear top speed.
struct PlayerPos {
    struct Position {
        float x = 0, z = 0;
    } p;
    float l = 0, s = 0, m = 0, a = 0, c = 0;
    // The "updatePosition" record, its fields in this order.
    std::string Record() const;
};

// On the player's own network object: attaches it to the car in the race and sends the car's
// report at the room's interval while the race runs, plus one final report at the finish.
class NetworkTransform : public engine::Component {
public:
    engine::Ref<NetworkIdentity> networkIdentity;
    PlayerPos player;
    int setParent = -1;  // -1: to be attached to the car when the race scene runs; 0 done
    float lastDataSyncTime = 0;
    bool sentTheFinalSyncData = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SendPositionData();
    // Two decimals, halves to even, as every reported value is sent.
    static float RoundToHundredths(float value);

private:
    engine::Routine AttachToTheCarLater();
};

}  // namespace game
