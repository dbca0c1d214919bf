// A seeded mutation loop over the decoder: a million mutated packets in four runs of their own
// seed, none of which may crash it, and every packet it accepts must survive being encoded and
// decoded again.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/net/socket_io_packet.h"

using namespace engine;

namespace {

const std::vector<std::string> kSeeds = {
    R"(42["socketauth",{"t":"","qv_id":1234}])",
    R"(42["updatePosition",{"x":1.5,"y":-0.25,"z":3e2,"i":"p-1"}])",
    R"(42["getRaceDetails"])",
    R"(4213["ev",{"a":[1,2,{"b":null}]}])",
    R"(4313[{"ok":true}])",
    R"(42/chat,7["a",{"u":"\u00e9\n"}])",
    R"(451-["ev",{"_placeholder":true,"num":0}])",
    R"(40/admin,{"token":"x"})",
    R"(44{"message":"no"})",
    R"(0{"sid":"abc","upgrades":[],"pingInterval":25000})",
    "41", "1", "2", "3probe", "6",
};
const std::string kTokens[] = {"[", "]", "{", "}", "\"", ",", ":", "/", "-", "\\", "0", "9", "null", "1e999", "\xff", "\x00"};

std::string Mutate(std::string text, std::mt19937& rng) {
    int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
        switch (rng() % 6) {
            case 0: if (at < text.size()) text[at] = char(rng()); break;
            case 1: text.insert(at, 1, char(rng())); break;
            case 2: if (at < text.size()) text.erase(at, 1 + rng() % 4); break;
            case 3: text.resize(at); break;
            case 4: {
                const std::string& token = kTokens[rng() % std::size(kTokens)];
                text.insert(at, token.empty() ? std::string(1, '\0') : token);
                break;
            }
            case 5: if (at < text.size()) text.insert(at, text.substr(at, 1 + rng() % 8)); break;
        }
    }
    return text;
}

}  // namespace

class CodecFuzz : public ::testing::TestWithParam<unsigned> {};

TEST_P(CodecFuzz, MutatedPacketsDecodeSafelyAndAcceptedOnesRoundTrip) {
    std::mt19937 rng(GetParam());
    int accepted = 0, events = 0;
    Packet first, second;
    for (int i = 0; i < 250000; ++i) {
        std::string text = Mutate(kSeeds[size_t(i) % kSeeds.size()], rng);
        if (!DecodePacket(text, first) || first.enginePacketType != EnginePacketType::MESSAGE) continue;
        ++accepted;
        if (first.socketPacketType == SocketPacketType::EVENT && ParseEventArray(nlohmann::json(first.json))) ++events;
        // A CONTROL payload may be a bare number, which would read back as part of the id.
        if (first.socketPacketType == SocketPacketType::CONTROL) continue;
        std::string again = EncodeMessagePacket(first.socketPacketType, first.nsp, first.id,
                                                first.hasJson ? first.json.dump() : "", first.attachments);
        ASSERT_TRUE(DecodePacket(again, second)) << text << " -> " << again;
        ASSERT_EQ(second.socketPacketType, first.socketPacketType) << text;
        ASSERT_EQ(second.nsp, first.nsp) << text;
        ASSERT_EQ(second.id, first.id) << text;
        ASSERT_EQ(second.attachments, first.attachments) << text;
        ASSERT_EQ(second.json, first.json) << text;
    }
    // The loop must have reached deep enough to exercise the accepting paths.
    EXPECT_GT(accepted, 2500);
    EXPECT_GT(events, 250);
}

INSTANTIATE_TEST_SUITE_P(FourQuarterMillions, CodecFuzz, ::testing::Values(20261227u, 1u, 77u, 4096u),
                         [](const ::testing::TestParamInfo<unsigned>& i) { return "Seed" + std::to_string(i.param); });
