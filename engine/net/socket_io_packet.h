#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/net/engine_io_packet.h"

namespace engine {

// Socket.IO protocol 5 packet types, as their wire digit; CONTROL is ours alone.
enum class SocketPacketType {
    UNKNOWN = -1, CONNECT = 0, DISCONNECT = 1, EVENT = 2, ACK = 3, ERROR = 4,
    BINARY_EVENT = 5, BINARY_ACK = 6, CONTROL = 7
};

// A decoded text frame: the engine packet and, inside a MESSAGE, the socket packet.
struct Packet {
    EnginePacketType enginePacketType = EnginePacketType::UNKNOWN;
    SocketPacketType socketPacketType = SocketPacketType::UNKNOWN;
    int attachments = 0;
    std::string nsp = "/";
    int id = -1;                 // -1: none
    std::string engineData;      // the engine packet's text (OPEN's JSON, a PING's probe)
    bool hasJson = false;
    nlohmann::json json;
};

// Decodes a text frame. False for a MESSAGE whose socket packet is malformed: an unknown
// type, bad attachments, an id out of range, JSON that does not parse or nests deeper than
// kMaxJsonDepth, or a payload the
// type does not allow (CONNECT an object, DISCONNECT none, ERROR a text or an object, EVENT an
// array led by a number or a name that is not reserved, ACK an array).
bool DecodePacket(std::string_view text, Packet& out);

// A socket packet inside an Engine.IO MESSAGE: type, "N-" attachments for the binary types,
// the namespace unless "/", the id unless -1, then the JSON text as given.
std::string EncodeMessagePacket(SocketPacketType type, std::string_view nsp, int id,
                                std::string_view jsonText, int attachments = 0);

// The event array ["name"] or ["name",payload] with no blank after the comma. The payload is
// JSON text that must hold one object (empty: no payload). Nothing for a payload that is not
// an object or a name that is not valid UTF-8.
std::optional<std::string> EncodeEventArray(std::string_view name, std::string_view payloadJson = {});

// A received event: its name and its payload (null when the array had none).
struct SocketIOEvent {
    std::string name;
    nlohmann::json data;
};

// Accepts only an array of one or two elements, a text first and an object second; what is
// accepted is moved out of the array.
std::optional<SocketIOEvent> ParseEventArray(nlohmann::json&& array);

}  // namespace engine
