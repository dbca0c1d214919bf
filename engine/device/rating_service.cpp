/*
 * Maps operation names to callbacks tied to an owner component and runs them when Deliver names
 * them.
 */
#include "engine/device/rating_service.h"

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace engine {

RatingService& RatingService::Get() { return Runtime::Current().Get<RatingService>(); }

void RatingService::SetCallback(const std::string& name, Component& owner, Callback callback) {
    callbacks_[name] = {Ref<Component>(owner), std::move(callback)};
}

void RatingService::RemoveCallbacksOf(const Component& owner) {
    // Entries whose owner is already gone are dropped as well, so stale ones are cleared whenever
    // some component unregisters.
    std::erase_if(callbacks_, [&](const auto& kv) { return !kv.second.owner || kv.second.owner.get() == &owner; });
}

bool RatingService::RequestReview() {
    ++requestCount_;
    return available_;
}

bool RatingService::Deliver(const std::string& name, const std::string& argument) {
    auto it = callbacks_.find(name);
    // The owner check keeps a callback from running for a destroyed component.
    if (it == callbacks_.end() || !it->second.owner) return false;
    // A copy: the callback may register or remove callbacks.
    Callback callback = it->second.callback;
    callback(argument);
    return true;
}

}  // namespace engine
