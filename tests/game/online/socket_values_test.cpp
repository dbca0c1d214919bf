// Received socket values: the text with every double quote made a blank and the ends trimmed,
// so a value may arrive bare or quoted.
#include <gtest/gtest.h>

#include "game/online/socket_values.h"

using game::ReadSocketInt;
using game::ReadSocketText;
using Json = nlohmann::json;

TEST(SocketValues, TextArrivesBareOrQuoted) {
    // The outer C++ quotes are not part of the value: "\"E\"" carries two quote characters of its
    // own. Numbers and booleans come out as their JSON text, and an empty string still counts as a
    // value that was read.
    const std::pair<Json, std::string> cases[] = {
        {"E", "E"}, {"\"E\"", "E"}, {" \"E\" ", "E"}, {"a\\b", "a\\b"}, {"Fran\xC3\xA7ois", "Fran\xC3\xA7ois"},
        {7, "7"},   {"", ""},       {true, "true"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value.dump());
        std::string out = "unchanged";
        ASSERT_TRUE(ReadSocketText(Json{{"a", value}}, "a", out));
        EXPECT_EQ(out, expected);
    }
    std::string out = "unchanged";
    // A missing key and a document that is not an object both return false and leave out as it
    // was.
    EXPECT_FALSE(ReadSocketText(Json{{"b", "E"}}, "a", out));
    EXPECT_FALSE(ReadSocketText(Json("E"), "a", out));
    EXPECT_EQ(out, "unchanged");
}

TEST(SocketValues, AnIntegerArrivesBareOrQuotedAndOnlyAsADecimal) {
    const std::pair<Json, int> read[] = {{4, 4}, {"4", 4}, {"\"4\"", 4}, {" -3 ", -3}, {"+9", 9}};
    for (const auto& [value, expected] : read) {
        SCOPED_TRACE(value.dump());
        int out = 0;
        ASSERT_TRUE(ReadSocketInt(Json{{"m", value}}, "m", out));
        EXPECT_EQ(out, expected);
    }
    // A trailing letter, an empty text, a fraction and an array are each refused, and the earlier
    // 11 survives.
    for (const Json& value : {Json("four"), Json("4x"), Json(""), Json(4.5), Json::array({4})}) {
        SCOPED_TRACE(value.dump());
        int out = 11;
        EXPECT_FALSE(ReadSocketInt(Json{{"m", value}}, "m", out));
        EXPECT_EQ(out, 11);
    }
}
