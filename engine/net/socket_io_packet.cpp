/*
 * Translates between text frames and Socket.IO packets, and between event arrays and a name with
 * its payload. DecodePacket first splits off the engine layer, then reads the socket packet from
 * left to right and checks its JSON against the packet type. EncodeMessagePacket writes the same
 * parts in the same order, usually around the array that EncodeEventArray built. The functions
 * keep no state between calls.
 */
#include "engine/net/socket_io_packet.h"

#include <algorithm>
#include <array>

#include "engine/json/json_text.h"

namespace engine {
namespace {

using nlohmann::json;

// Event names the protocol keeps for itself.
constexpr std::array<std::string_view, 6> kReservedEvents = {
    "connect", "connect_error", "disconnect", "disconnecting", "newListener", "removeListener"};
constexpr size_t kMaxNumberDigits = 9;  // keeps ids and attachment counts inside int

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// No digits at all count as 0, so "5-" announces zero attachments. Nine digits reach 999999999 at
// most, which a 32-bit int holds.
bool ParseCount(std::string_view digits, int& out) {
    if (digits.size() > kMaxNumberDigits || !std::all_of(digits.begin(), digits.end(), IsDigit)) return false;
    out = 0;
    for (char c : digits) out = out * 10 + (c - '0');
    return true;
}

bool IsBinary(SocketPacketType type) {
    return type == SocketPacketType::BINARY_EVENT || type == SocketPacketType::BINARY_ACK;
}

bool PayloadAllowed(SocketPacketType type, const json& payload) {
    switch (type) {
        case SocketPacketType::CONNECT: return payload.is_object();
        case SocketPacketType::DISCONNECT: return false;
        case SocketPacketType::ERROR: return payload.is_string() || payload.is_object();
        case SocketPacketType::EVENT:
        case SocketPacketType::BINARY_EVENT: {
            if (!payload.is_array() || payload.empty()) return false;
            const json& first = payload.front();
            // An event may be led by a number here, yet ParseEventArray later refuses it.
            if (first.is_number()) return true;
            if (!first.is_string()) return false;
            const auto& name = first.get_ref<const std::string&>();
            return std::find(kReservedEvents.begin(), kReservedEvents.end(), name) == kReservedEvents.end();
        }
        case SocketPacketType::ACK:
        case SocketPacketType::BINARY_ACK: return payload.is_array();
        case SocketPacketType::CONTROL: return true;
        case SocketPacketType::UNKNOWN: return false;
    }
    return false;
}

// For 51-/chat,7["a",{}] the steps read type 5, 1 attachment, namespace "/chat", id 7 and then the
// array. On failure, out keeps the parts read so far.
bool DecodeSocketPacket(std::string_view s, Packet& out) {
    if (s.empty() || !IsDigit(s[0]) || s[0] > '7') return false;
    out.socketPacketType = SocketPacketType(s[0] - '0');
    size_t i = 1;
    if (IsBinary(out.socketPacketType)) {
        // The dash may be found inside the JSON, as in 5["a-b"]. The text before it is then not
        // all digits, so the packet is refused.
        size_t dash = s.find('-', i);
        if (dash == std::string_view::npos || !ParseCount(s.substr(i, dash - i), out.attachments)) return false;
        i = dash + 1;
    }
    if (i < s.size() && s[i] == '/') {
        size_t comma = s.find(',', i);
        out.nsp = std::string(s.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
        // Without a comma the namespace takes the whole rest, so "1/chat" has neither id nor
        // payload.
        i = comma == std::string_view::npos ? s.size() : comma + 1;
    }
    if (i < s.size() && IsDigit(s[i])) {
        size_t end = i;
        while (end < s.size() && IsDigit(s[end])) ++end;
        if (!ParseCount(s.substr(i, end - i), out.id)) return false;
        i = end;
    }
    // A missing payload passes for every type and is not checked by PayloadAllowed. Callers must
    // look at hasJson before they use json.
    if (i == s.size()) return true;
    out.json = ParseOrDiscarded(s.substr(i));
    // JavaScript servers may send a lone surrogate escape, which the parser refuses whole.
    if (out.json.is_discarded() && s.find("\\u", i) != std::string_view::npos)
        out.json = ParseOrDiscarded(ReplaceLoneSurrogateEscapes(s.substr(i)));
    if (out.json.is_discarded() || !PayloadAllowed(out.socketPacketType, out.json)) {
        out.json = nullptr;
        return false;
    }
    out.hasJson = true;
    return true;
}

}  // namespace

bool DecodePacket(std::string_view text, Packet& out) {
    // A reused packet must not carry an id, namespace or payload over from the frame before.
    out = Packet{};
    EnginePacket engine = DecodeEnginePacket(text);
    out.enginePacketType = engine.type;
    out.engineData = std::string(engine.data);
    if (engine.type == EnginePacketType::OPEN) {
        out.json = ParseOrDiscarded(engine.data);
        // An OPEN with bad JSON still decodes as true; hasJson alone tells the difference.
        out.hasJson = !out.json.is_discarded();
        if (!out.hasJson) out.json = nullptr;
    }
    if (engine.type != EnginePacketType::MESSAGE) return true;
    return DecodeSocketPacket(engine.data, out);
}

// After the engine prefix, an EVENT for "/chat" with id 12 and ["hi"] reads 2/chat,12["hi"].
// UNKNOWN has no wire digit and gives an empty string. The JSON text is not checked here.
std::string EncodeMessagePacket(SocketPacketType type, std::string_view nsp, int id,
                                std::string_view jsonText, int attachments) {
    if (type == SocketPacketType::UNKNOWN) return {};
    std::string out = EncodeEnginePacket(EnginePacketType::MESSAGE);
    out += char('0' + int(type));
    if (IsBinary(type)) out += std::to_string(attachments) + '-';
    if (!nsp.empty() && nsp != "/") {
        out += nsp;
        out += ',';
    }
    if (id >= 0) out += std::to_string(id);
    out += jsonText;
    return out;
}

std::optional<std::string> EncodeEventArray(std::string_view name, std::string_view payloadJson) {
    if (!payloadJson.empty()) {
        // The parsed value serves only as a check. The caller's text is appended unchanged, so its
        // key order and number format survive.
        json payload = json::parse(payloadJson, nullptr, false);
        if (payload.is_discarded() || !payload.is_object()) return std::nullopt;
    }
    std::string out = "[";
    try {
        // Dumping the name adds the quotes and escapes, and throws when the name is not valid
        // UTF-8.
        out += json(std::string(name)).dump();
    } catch (const json::exception&) {
        return std::nullopt;
    }
    if (!payloadJson.empty()) {
        out += ',';
        out += payloadJson;
    }
    out += ']';
    return out;
}

// All checks come before the first move, so a refused array is left intact.
std::optional<SocketIOEvent> ParseEventArray(json&& array) {
    if (!array.is_array() || array.empty() || array.size() > 2) return std::nullopt;
    if (!array[0].is_string()) return std::nullopt;
    if (array.size() == 2 && !array[1].is_object()) return std::nullopt;
    SocketIOEvent event;
    event.name = std::move(array[0].get_ref<std::string&>());
    if (array.size() == 2) event.data = std::move(array[1]);
    return event;
}

}  // namespace engine
