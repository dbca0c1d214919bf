/*
 * Answers static calls from a table keyed by class and method name, and logs the calls in order.
 */
#include "engine/device/permissions_bridge.h"

#include "engine/core/runtime.h"

namespace engine {

PermissionsBridge& PermissionsBridge::Get() { return Runtime::Current().Get<PermissionsBridge>(); }

std::optional<std::string> PermissionsBridge::CallStatic(const std::string& className, const std::string& method) {
    // Logged before the lookup, so calls without an answer appear in calls() too.
    calls_.push_back({className, method});
    auto it = answers_.find({className, method});
    if (it == answers_.end()) return std::nullopt;
    return it->second;
}

void PermissionsBridge::SetAnswer(const std::string& className, const std::string& method, std::string answer) {
    answers_[{className, method}] = std::move(answer);
}

}  // namespace engine
