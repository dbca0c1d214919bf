// A text frame from the game server: the Engine.IO packet, the Socket.IO packet inside a
// MESSAGE and an event's array. A decoded packet encodes back to a frame that decodes the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/json/json_text.h"
#include "engine/net/engine_io_packet.h"
#include "engine/net/socket_io_packet.h"
#include "fuzz/fuzz_check.h"

// Decodes the same text twice, first as a bare engine packet and then as a full packet, and checks
// that what decodes survives encoding. Input that does not decode is no finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const engine::EnginePacket engine = engine::DecodeEnginePacket(text);
    if (engine.type != engine::EnginePacketType::UNKNOWN) {
        const std::string frame = engine::EncodeEnginePacket(engine.type, engine.data);
        const engine::EnginePacket again = engine::DecodeEnginePacket(frame);
        FUZZ_CHECK(again.type == engine.type && again.data == engine.data);
    }

    engine::Packet packet;
    if (!engine::DecodePacket(text, packet)) return 0;
    if (packet.enginePacketType != engine::EnginePacketType::MESSAGE) return 0;
    // EncodeMessagePacket builds just messages that carry a socket packet, so other kinds have no
    // round trip to check here.
    if (packet.socketPacketType == engine::SocketPacketType::CONTROL) return 0;
    // An empty text stands for no JSON, and the decoded copy must then report hasJson as false
    // too.
    const std::string json = packet.hasJson ? engine::RawText(packet.json) : std::string();
    const std::string frame =
        engine::EncodeMessagePacket(packet.socketPacketType, packet.nsp, packet.id, json, packet.attachments);
    engine::Packet again;
    FUZZ_CHECK(engine::DecodePacket(frame, again));
    FUZZ_CHECK(again.socketPacketType == packet.socketPacketType && again.nsp == packet.nsp && again.id == packet.id &&
               again.attachments == packet.attachments && again.hasJson == packet.hasJson);
    if (packet.hasJson) FUZZ_CHECK(engine::RawText(again.json) == json);

    if (packet.hasJson && packet.json.is_array()) {
        // The JSON is moved out here, so this has to stay the last use of packet.json; the
        // comparisons above work on the text taken earlier.
        if (const auto event = engine::ParseEventArray(std::move(packet.json))) {
            // An event without data is encoded from an empty payload and must read back with null
            // data. If the encoder declines the event, nothing is compared.
            const std::string payload = event->data.is_null() ? std::string() : engine::RawText(event->data);
            if (const auto array = engine::EncodeEventArray(event->name, payload)) {
                const auto back = engine::ParseEventArray(engine::ParseOrNull(*array));
                FUZZ_CHECK(back && back->name == event->name && back->data == event->data);
            }
        }
    }
    return 0;
}
