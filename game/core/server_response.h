#pragma once
#include <string>

namespace game {

// Answer record of the second HTTP base's scripts.
struct ServerResponse {
    std::string status, url, message, challengeId;
    // Missing or mistyped members keep their defaults; false when the text is not a JSON object.
    static bool Read(const std::string& json, ServerResponse& out);
};

}  // namespace game
