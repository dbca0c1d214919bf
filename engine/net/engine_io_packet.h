#pragma once
#include <string>
#include <string_view>

namespace engine {

// Engine.IO protocol 4 packet types, as their wire digit.
enum class EnginePacketType { UNKNOWN = -1, OPEN = 0, CLOSE = 1, PING = 2, PONG = 3, MESSAGE = 4, UPGRADE = 5, NOOP = 6 };

struct EnginePacket {
    EnginePacketType type = EnginePacketType::UNKNOWN;
    std::string_view data;  // the text after the type digit; points into the decoded text
};

// The type digit followed by the data; empty for UNKNOWN.
std::string EncodeEnginePacket(EnginePacketType type, std::string_view data = {});
// A text frame's packet; an empty text or an unknown first character is UNKNOWN.
EnginePacket DecodeEnginePacket(std::string_view text);

}  // namespace engine
