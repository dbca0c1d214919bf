/*
 * Tracks whether a rewarded video is ready and holds the end callback of the one on screen until
 * EndShownVideo hands it the result.
 */
#include "engine/device/advert_service.h"

#include "engine/core/runtime.h"

namespace engine {

AdvertService& AdvertService::Get() { return Runtime::Current().Get<AdvertService>(); }

void AdvertService::ShowRewarded(std::function<void()> onOpened, OnEnd onEnd) {
    ++rewardedRequests_;
    if (!rewardedReady_) {
        if (onEnd) onEnd(false);
        return;
    }
    SetRewardedReady(false);  // a video is watched once
    pendingEnd_ = std::move(onEnd);
    if (onOpened) onOpened();
}

void AdvertService::SetRewardedReady(bool ready) {
    if (ready == rewardedReady_) return;
    rewardedReady_ = ready;
    onRewardedReadyChanged.Invoke();
}

void AdvertService::EndShownVideo(bool rewarded) {
    // Moved out before the call, so a callback that starts another video does not have its new
    // pendingEnd_ wiped.
    OnEnd end = std::move(pendingEnd_);
    pendingEnd_ = nullptr;
    if (end) end(rewarded);
}

}  // namespace engine
