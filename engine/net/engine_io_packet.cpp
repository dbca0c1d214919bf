/*
 * Converts Engine.IO packets to and from text, a type digit followed by the data, refusing types
 * outside 0 to 6 both ways.
 */
#include "engine/net/engine_io_packet.h"

namespace engine {

std::string EncodeEnginePacket(EnginePacketType type, std::string_view data) {
    // UNKNOWN is -1 and would otherwise be written as '/', the character before '0'.
    if (int(type) < 0 || int(type) > 6) return {};
    std::string out;
    out.reserve(data.size() + 1);
    out += char('0' + int(type));
    out += data;
    return out;
}

EnginePacket DecodeEnginePacket(std::string_view text) {
    if (text.empty() || text[0] < '0' || text[0] > '6') return {};
    // "4hello" becomes MESSAGE with the data "hello".
    return {EnginePacketType(text[0] - '0'), text.substr(1)};
}

}  // namespace engine
