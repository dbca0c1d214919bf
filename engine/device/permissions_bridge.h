#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The phone's Java side as the game reaches it: static methods of named classes (the
// permissions plug-in's "PermissionsClass" with "NetworkStatus"). This machine has none:
// every call is recorded and answered "not available", so callers skip what it would do;
// tests install answers for the calls they expect.
class PermissionsBridge {
public:
    struct Call {
        std::string className;
        std::string method;
        bool operator==(const Call&) const = default;
    };

    static PermissionsBridge& Get();

    // The method's answer, or nothing when the platform lacks the class or the method.
    std::optional<std::string> CallStatic(const std::string& className, const std::string& method);
    const std::vector<Call>& calls() const { return calls_; }

    // For tests: what the platform answers to that call.
    void SetAnswer(const std::string& className, const std::string& method, std::string answer);

private:
    std::vector<Call> calls_;
    std::map<std::pair<std::string, std::string>, std::string> answers_;
};

}  // namespace engine
