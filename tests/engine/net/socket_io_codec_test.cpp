// The packet codec, each case checked against what the protocol's own parsers (run by the
// stand-in server) make of the same text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/json_text.h"
#include "engine/net/engine_io_packet.h"
#include "engine/net/socket_io_packet.h"
#include "engine/net/socket_test_server.h"

using namespace engine;
using Json = SocketTestServer::Json;

namespace {

const char* EngineName(EnginePacketType type) {
    switch (type) {
        case EnginePacketType::OPEN: return "open";
        case EnginePacketType::CLOSE: return "close";
        case EnginePacketType::PING: return "ping";
        case EnginePacketType::PONG: return "pong";
        case EnginePacketType::MESSAGE: return "message";
        case EnginePacketType::UPGRADE: return "upgrade";
        case EnginePacketType::NOOP: return "noop";
        case EnginePacketType::UNKNOWN: return "error";
    }
    return "?";
}

// One server process serves the whole suite: it is created before the first test and deleted after
// the last. Each test first checks that it is running.
class Codec : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new SocketTestServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(server->running()) << "the stand-in server did not start"; }

    // Our decoding and theirs agree on the engine type, on acceptance and on every field.
    static void ExpectSameDecoding(const std::string& text) {
        SCOPED_TRACE(text.size() > 120 ? text.substr(0, 120) + "..." : text);
        Json theirs = server->Command({{"cmd", "decode"}, {"text", text}});
        ASSERT_TRUE(theirs.value("ok", false));
        Packet ours;
        bool accepted = DecodePacket(text, ours);
        EXPECT_EQ(EngineName(ours.enginePacketType), theirs["engineType"].get<std::string>());
        // Both sides have already agreed that the text is no valid packet, so there are no fields
        // to compare.
        if (ours.enginePacketType == EnginePacketType::UNKNOWN) return;
        // Only a message carries a socket packet inside; for the other types the raw text after
        // the type digit is compared, and a missing field counts as empty.
        if (ours.enginePacketType != EnginePacketType::MESSAGE) {
            EXPECT_TRUE(accepted);
            EXPECT_EQ(ours.engineData, theirs.value("engineData", ""));
            return;
        }
        // The reply holds "socket" only when the protocol's parser took the packet, so this
        // catches both accepting too much and refusing too much.
        ASSERT_EQ(accepted, theirs.contains("socket")) << theirs.dump();
        if (!accepted) return;
        const Json& p = theirs["socket"];
        EXPECT_EQ(int(ours.socketPacketType), p["type"].get<int>());
        EXPECT_EQ(ours.nsp, p["nsp"].get<std::string>());
        // A missing id is null in the reply and -1 in ours, which leaves 0 free as a real id.
        EXPECT_EQ(ours.id, p["id"].is_null() ? -1 : p["id"].get<int>());
        EXPECT_EQ(ours.attachments, p.value("attachments", 0));
        ASSERT_EQ(ours.hasJson, p.contains("data"));
        if (ours.hasJson) {
            // Going through text turns the reply's value into a plain nlohmann::json before it is
            // compared.
            EXPECT_EQ(ours.json, nlohmann::json::parse(p["data"].dump()));
        }
    }

    static inline SocketTestServer* server = nullptr;
};

TEST_F(Codec, DecodesLikeTheProtocolsParsers) {
    // The first digit is the engine type and 4 means a message; then come the socket type, an
    // attachment count with a dash, a namespace with a comma, an id and the JSON. So 461-/x,3[{}]
    // is socket type 6 with one attachment, namespace /x, id 3 and an array of one object. In the
    // deepest text the event array is itself one level, so kMaxJsonDepth - 1 nested arrays reach
    // the limit exactly.
    std::vector<std::string> texts = {
        // What the game sends and receives.
        R"(42["socketauth",{"t":"","qv_id":1234}])",
        R"(42["register",{"i":"p-17","m":"4"}])",
        R"(42["getRaceDetails"])",
        "41", "1", "2", "3", "2probe", "3probe", "6",
        R"(0{"sid":"abc","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})",
        // Ids, namespaces, the other socket types.
        R"(4213["ev",{"a":1}])", R"(4313[{"ok":true}])", R"(430[])",
        R"(42/chat,["a",{}])", R"(42/chat,7["a"])", "42/chat", "42/chat,", R"(40/admin,{"token":"x"})",
        "40", R"(40{"sid":"x"})", R"(44{"message":"no"})", R"(44"refused")",
        R"(451-["ev",{"_placeholder":true,"num":0}])", R"(461-/x,3[{}])", R"(450-["ev"])",
        R"(42[7,{}])", R"(42["é",{"k":"日本 \"q\""}])",
        // Malformed and truncated.
        "", "9", "x", "4", "48", "47x", "42[", R"(42["a",{"b":1})", R"(42{"a":1})", "42[]", R"(42"str")",
        R"(42["disconnect"])", R"(42["connect",{}])", R"(41{"a":1})", R"(43{"a":1})", R"(40[1])",
        R"(45["a"])", R"(45x-["a"])", R"(42["a",{}]trailing)", R"(42[null])", R"(4213)", "42,",
        // Huge.
        R"(42["big",{"s":")" + std::string(1 << 20, 'x') + R"("}])",
        // As deep as the game takes (deeper is refused by our own rule, below).
        R"(42["deep",)" + std::string(kMaxJsonDepth - 1, '[') + std::string(kMaxJsonDepth - 1, ']') + "]",
    };
    // The array holds the numbers 0 to 19999, so it is long but shallow, and the closing brackets
    // end first the list and then the event.
    std::string manyNumbers = R"(42["many",[0)";
    for (int i = 1; i < 20000; ++i) manyNumbers += "," + std::to_string(i);
    texts.push_back(manyNumbers + "]]");
    for (const std::string& text : texts) ExpectSameDecoding(text);
}

TEST_F(Codec, EncodesLikeTheProtocolsParsers) {
    struct Case {
        SocketPacketType type;
        std::string nsp;
        int id;
        std::string data;  // JSON text, empty for none
        int attachments;
    };
    // An id of -1 means none, while the /chat row uses 0 and must write it. The results are
    // compared as text, so the row with z before a passes only if both sides write the keys in the
    // same order.
    const std::vector<Case> cases = {
        {SocketPacketType::EVENT, "/", -1, R"(["socketauth",{"t":"","qv_id":1234}])", 0},
        {SocketPacketType::EVENT, "/", 12, R"(["ev",{"z":1,"a":[1,2],"m":{"k":null}}])", 0},
        {SocketPacketType::EVENT, "/chat", 0, R"(["ev"])", 0},
        {SocketPacketType::DISCONNECT, "/", -1, "", 0},
        {SocketPacketType::CONNECT, "/admin", -1, R"({"token":"x"})", 0},
        {SocketPacketType::ACK, "/", 7, R"([{"ok":true}])", 0},
        {SocketPacketType::ERROR, "/", -1, R"({"message":"no"})", 0},
        {SocketPacketType::BINARY_EVENT, "/", 3, R"(["ev",{"_placeholder":true,"num":0}])", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        Json packet = {{"type", int(c.type)}, {"nsp", c.nsp}};
        if (c.id >= 0) packet["id"] = c.id;
        if (!c.data.empty()) packet["data"] = Json::parse(c.data);
        if (c.type == SocketPacketType::BINARY_EVENT) packet["attachments"] = c.attachments;
        Json theirs = server->Command({{"cmd", "encodeSocket"}, {"packet", packet}});
        ASSERT_TRUE(theirs.value("ok", false)) << theirs.dump();
        // The server's command encodes only the socket packet, so the engine digit for a message
        // is put in front before comparing.
        EXPECT_EQ(EncodeMessagePacket(c.type, c.nsp, c.id, c.data, c.attachments), "4" + theirs["text"].get<std::string>());
    }
    const std::vector<std::pair<EnginePacketType, std::string>> engine = {
        {EnginePacketType::OPEN, R"({"sid":"a"})"}, {EnginePacketType::CLOSE, ""}, {EnginePacketType::PING, ""},
        {EnginePacketType::PONG, "probe"}, {EnginePacketType::MESSAGE, "2[]"}, {EnginePacketType::UPGRADE, ""},
        {EnginePacketType::NOOP, ""}};
    // The name is looked up by the enum's number, so this order must match the values of
    // EnginePacketType. UNKNOWN has no name here and is checked by itself, where it must give an
    // empty text.
    const char* names[] = {"open", "close", "ping", "pong", "message", "upgrade", "noop"};
    for (const auto& [type, data] : engine) {
        Json cmd = {{"cmd", "encodeEngine"}, {"type", names[int(type)]}};
        if (!data.empty()) cmd["data"] = data;
        EXPECT_EQ(EncodeEnginePacket(type, data), server->Command(cmd)["text"].get<std::string>());
    }
    EXPECT_EQ(EncodeEnginePacket(EnginePacketType::UNKNOWN), "");
}

TEST_F(Codec, EventArraysAreWrittenWithoutBlanksAndSentAsTheParsersWould) {
    EXPECT_EQ(EncodeEventArray("socketauth", R"({"t":"","qv_id":1234})"), R"(["socketauth",{"t":"","qv_id":1234}])");
    EXPECT_EQ(EncodeEventArray("getRaceDetails"), R"(["getRaceDetails"])");
    // The expected text is a raw string: its \n is a backslash and a letter, so the quotes and the
    // line break in the name must both come out escaped.
    EXPECT_EQ(EncodeEventArray("say \"hi\"\n"), R"(["say \"hi\"\n"])");

    Json theirs = server->Command({{"cmd", "emit"}, {"event", "updatePosition"}, {"data", Json::parse(R"({"x":1.5,"i":"p"})")}});
    auto ours = EncodeEventArray("updatePosition", R"({"x":1.5,"i":"p"})");
    // The encoder can fail, so the result is checked before it is dereferenced.
    ASSERT_TRUE(ours);
    EXPECT_EQ(EncodeMessagePacket(SocketPacketType::EVENT, "/", -1, *ours), theirs["text"].get<std::string>());

    // Payloads other than one object, and names that are not text, are a codec failure.
    for (const char* bad : {"[1]", "5", R"("s")", "{", R"({"a":1} {"b":2})", "null"}) EXPECT_FALSE(EncodeEventArray("ev", bad)) << bad;
    // The byte ff never occurs in valid UTF-8, so this name cannot be written as JSON text.
    EXPECT_FALSE(EncodeEventArray(std::string("bad\xff")));
}

}  // namespace

// Our own rules, where the protocol's parsers have no say.
TEST(CodecOwnRules, ReceivedEventArraysHoldANameAndAtMostOneObject) {
    struct Case {
        const char* array;
        bool accepted;
    };
    // Accepted arrays have a text name first and then either nothing or a single object. Null,
    // numbers, text and arrays are refused as payloads, and so is a second object.
    const Case cases[] = {
        {R"(["a"])", true}, {R"(["a",{}])", true}, {R"(["a",{"k":[1]}])", true},
        {R"([1,{}])", false}, {R"(["a",[1]])", false}, {R"(["a",{},{}])", false}, {"[]", false},
        {R"(["a","b"])", false}, {R"(["a",null])", false}, {R"(["a",3])", false}, {R"({"a":1})", false},
        {R"([["a"],{}])", false},
    };
    for (const Case& c : cases) {
        auto event = ParseEventArray(nlohmann::json::parse(c.array));
        EXPECT_EQ(event.has_value(), c.accepted) << c.array;
    }
    auto event = ParseEventArray(nlohmann::json::parse(R"(["spawn",{"uc":5}])"));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->name, "spawn");
    EXPECT_EQ(event->data["uc"], 5);
    // An event without a payload is accepted with null data, not with an empty object, so a reader
    // must be ready for null.
    EXPECT_TRUE(ParseEventArray(nlohmann::json::parse(R"(["ping"])"))->data.is_null());
}

TEST(CodecOwnRules, ControlPacketsAndIdsBeyondAnIntAreOurs) {
    Packet p;
    ASSERT_TRUE(DecodePacket("47", p));
    EXPECT_EQ(p.socketPacketType, SocketPacketType::CONTROL);
    // After the digits 4 and 2 the id is 999999999 and is kept. The ten-digit 1234567890 below is
    // refused although it would fit a 32-bit int, and so is an attachment count of eleven digits.
    EXPECT_TRUE(DecodePacket("42999999999[\"a\"]", p));
    EXPECT_EQ(p.id, 999999999);
    EXPECT_FALSE(DecodePacket("421234567890[\"a\"]", p));
    EXPECT_FALSE(DecodePacket("4512345678901-[\"a\"]", p));
    // Nesting deeper than any record of the game is refused before it is built, in every
    // packet that carries JSON.
    for (int levels : {kMaxJsonDepth + 1, 1000, 200000}) {
        const std::string nest = std::string(levels, '[') + std::string(levels, ']');
        // The event array adds a level of its own, so one pair of brackets is cut from the nest to
        // keep the total at "levels". With kMaxJsonDepth + 1 each text is just one level too deep;
        // at 200000 a recursive parser could run out of stack.
        for (const std::string& text : {"42[\"deep\"," + nest.substr(1, nest.size() - 2) + "]", "431" + nest,
                                        "0" + nest, "44" + nest}) {
            SCOPED_TRACE(text.substr(0, 40));
            EXPECT_FALSE(DecodePacket(text, p) && p.hasJson);
            // This must hold whatever DecodePacket returned. The same Packet is used for every
            // text, so a flag from an earlier decoding must not survive either.
            EXPECT_FALSE(p.hasJson);
        }
    }
}

TEST(CodecOwnRules, ALoneSurrogateEscapeBecomesTheReplacementCharacterAndTheEventIsKept) {
    struct Case {
        const char* packet;
        const char* text;  // the value of "m" as received
    };
    const Case cases[] = {
        {R"(42["chat",{"m":"a\ud800b"}])", "a\xEF\xBF\xBD" "b"},
        {R"(42["chat",{"m":"\udc00"}])", "\xEF\xBF\xBD"},
        {R"(42["chat",{"m":"x\ud83d"}])", "x\xEF\xBF\xBD"},
        {R"(42["chat",{"m":"\ud83d\ude00\ud800"}])", "\xF0\x9F\x98\x80\xEF\xBF\xBD"},
        // An escaped backslash before "ud800" is text, not an escape.
        {R"(42["chat",{"m":"\\ud800","n":"\ud800"}])", "\\ud800"},
    };
    for (const Case& c : cases) {
        Packet packet;
        ASSERT_TRUE(DecodePacket(c.packet, packet)) << c.packet;
        // The JSON is moved out, so packet.json must not be read after this.
        auto event = ParseEventArray(std::move(packet.json));
        ASSERT_TRUE(event) << c.packet;
        EXPECT_EQ(event->data["m"], c.text) << c.packet;
    }
    Packet broken;
    // Replacing the lone half must not rescue a packet that is cut off: the string, object and
    // array are still open, so it is refused.
    EXPECT_FALSE(DecodePacket(R"(42["chat",{"m":"\ud800)", broken));
}
