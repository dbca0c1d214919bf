#pragma once
#include <functional>

#include "engine/core/event.h"

namespace engine {

// The phone's advertising service. The desktop has none: no advert is ever ready and a request
// ends at once without a reward. Tests make a rewarded video ready and end it themselves.
class AdvertService {
public:
    // Called when the video ends: whether it earned its reward.
    using OnEnd = std::function<void(bool rewarded)>;

    static AdvertService& Get();

    bool rewardedReady() const { return rewardedReady_; }
    // Raised whenever `rewardedReady` changes: a video arrives, or the ready one is shown.
    Event onRewardedReadyChanged;
    // Starts the ready video: `onOpened` runs once it is on screen, `onEnd` when it ends.
    // Without a ready video nothing opens and `onEnd` runs at once, unrewarded.
    void ShowRewarded(std::function<void()> onOpened, OnEnd onEnd);
    int rewardedRequests() const { return rewardedRequests_; }

    // For tests: a service with a video ready, and the end of the video on screen.
    void SetRewardedReady(bool ready);
    bool showing() const { return bool(pendingEnd_); }
    void EndShownVideo(bool rewarded);

private:
    bool rewardedReady_ = false;
    int rewardedRequests_ = 0;
    OnEnd pendingEnd_;
};

}  // namespace engine
