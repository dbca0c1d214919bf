/*
 * Checks how ReadField copies one JSON member into a C++ variable: it returns true and replaces
 * the value when the member has a fitting type and range, otherwise it returns false and leaves
 * the value as it was. Most tests go through Read, which parses a small document, seeds the target
 * with a default and returns the flag together with the final value, so one comparison covers both
 * halves of that contract. The last test calls ReadField directly on several members of a single
 * object, the way a record is loaded.
 */
#include <gtest/gtest.h>

#include "engine/json/json_fields.h"
#include "engine/json/json_text.h"

using namespace engine;

namespace {

// A record's member read from `json`, starting from `start` (the record's default).
template <class T>
std::pair<bool, T> Read(const char* json, T start) {
    // ReadField writes through a reference, so a copy of the default is handed over; when the read
    // is refused, this copy still holds `start`.
    T value = start;
    // Text that doesn't parse reaches ReadField as a null value, which has no member "v", so
    // broken JSON ends in the same refusal as a missing member.
    bool read = ReadField(ParseOrNull(json), "v", value);
    return {read, value};
}

}  // namespace

TEST(JsonFields, IntsTakeIntegralNumbersInRangeOnly) {
    struct Case { const char* json; bool read; int value; };
    // Refused rows expect 5, the default passed below. What counts is the number's value, not its
    // spelling: 3.0 and 1e2 are taken as 3 and 100, while 3.5 is refused. 2147483648 is one past
    // the largest int and must not wrap. The smallest int is spelled -2147483647 - 1 because
    // 2147483648 alone doesn't fit an int literal.
    const Case cases[] = {
        {R"({"v":42})", true, 42},
        {R"({"v":-7})", true, -7},
        {R"({"v":2147483647})", true, 2147483647},
        {R"({"v":-2147483648})", true, -2147483647 - 1},
        {R"({"v":3.0})", true, 3},
        {R"({"v":1e2})", true, 100},
        {R"({"v":2147483648})", false, 5},
        {R"({"v":-2147483649})", false, 5},
        {R"({"v":18446744073709551615})", false, 5},
        {R"({"v":1e300})", false, 5},
        {R"({"v":3.5})", false, 5},
        {R"({"v":"42"})", false, 5},
        {R"({"v":true})", false, 5},
        {R"({"v":null})", false, 5},
        {R"({"v":[1]})", false, 5},
        {R"({"V":42})", false, 5},
        {R"({})", false, 5},
        {R"([42])", false, 5},
        {R"(42)", false, 5},
        {R"({"v":)", false, 5},
    };
    for (const Case& c : cases) {
        auto [read, value] = Read(c.json, 5);
        EXPECT_EQ(read, c.read) << c.json;
        EXPECT_EQ(value, c.value) << c.json;
    }
}

TEST(JsonFields, FloatsAndDoublesTakeAnyFiniteNumber) {
    // The default's type picks T: 9.0f reads a float here, and 9.0 further down reads a double.
    EXPECT_EQ(Read(R"({"v":0.1})", 9.0f), std::make_pair(true, 0.1f));
    EXPECT_EQ(Read(R"({"v":7})", 9.0f), std::make_pair(true, 7.0f));
    EXPECT_EQ(Read(R"({"v":-1e-3})", 9.0f), std::make_pair(true, -1e-3f));
    // 1e39 is a finite double but lies above the largest float, about 3.4e38, so it is refused
    // instead of becoming infinity.
    EXPECT_EQ(Read(R"({"v":1e39})", 9.0f), std::make_pair(false, 9.0f));
    EXPECT_EQ(Read(R"({"v":"0.1"})", 9.0f), std::make_pair(false, 9.0f));
    EXPECT_EQ(Read(R"({"v":false})", 9.0f), std::make_pair(false, 9.0f));

    EXPECT_EQ(Read(R"({"v":0.1})", 9.0), std::make_pair(true, 0.1));
    EXPECT_EQ(Read(R"({"v":1e300})", 9.0), std::make_pair(true, 1e300));
    // 1e999 is beyond even double's range of about 1.8e308, so no finite value exists to store.
    EXPECT_EQ(Read(R"({"v":1e999})", 9.0), std::make_pair(false, 9.0));
    EXPECT_EQ(Read(R"({"v":null})", 9.0), std::make_pair(false, 9.0));
}

TEST(JsonFields, BoolsAndStringsTakeOnlyTheirOwnType) {
    EXPECT_EQ(Read(R"({"v":true})", false), std::make_pair(true, true));
    EXPECT_EQ(Read(R"({"v":1})", false), std::make_pair(false, false));
    EXPECT_EQ(Read(R"({"v":"true"})", false), std::make_pair(false, false));

    EXPECT_EQ(Read(R"({"v":"Fran\u00e7ais"})", std::string("d")),
              std::make_pair(true, std::string("Fran\xC3\xA7" "ais")));
    // An empty string is a real value: it counts as read and replaces the default.
    EXPECT_EQ(Read(R"({"v":""})", std::string("d")), std::make_pair(true, std::string()));
    EXPECT_EQ(Read(R"({"v":5})", std::string("d")), std::make_pair(false, std::string("d")));
    EXPECT_EQ(Read(R"({"v":null})", std::string("d")), std::make_pair(false, std::string("d")));
}

TEST(JsonFields, ArraysAreTakenWholeOrNotAtAll) {
    const std::vector<int> ints{9};
    EXPECT_EQ(Read(R"({"v":[1,-2,3]})", ints), std::make_pair(true, std::vector<int>{1, -2, 3}));
    EXPECT_EQ(Read(R"({"v":[]})", ints), std::make_pair(true, std::vector<int>{}));
    // The 1 is fine on its own, but 2.5 fails the whole array; the target stays {9}, not {1} or
    // {9,1}.
    EXPECT_EQ(Read(R"({"v":[1,2.5]})", ints), std::make_pair(false, ints));
    EXPECT_EQ(Read(R"({"v":[1,"2"]})", ints), std::make_pair(false, ints));
    // 4294967296 is 2^32, which would become 0 if cut to 32 bits; elements get the same range
    // check as a single int.
    EXPECT_EQ(Read(R"({"v":[1,4294967296]})", ints), std::make_pair(false, ints));
    EXPECT_EQ(Read(R"({"v":{"0":1}})", ints), std::make_pair(false, ints));
    EXPECT_EQ(Read(R"({"v":1})", ints), std::make_pair(false, ints));

    const std::vector<float> floats{9.0f};
    EXPECT_EQ(Read(R"({"v":[0.1,2]})", floats), std::make_pair(true, std::vector<float>{0.1f, 2.0f}));
    EXPECT_EQ(Read(R"({"v":[0.1,null]})", floats), std::make_pair(false, floats));

    const std::vector<std::string> strings{"d"};
    EXPECT_EQ(Read(R"({"v":["a",""]})", strings), std::make_pair(true, std::vector<std::string>{"a", ""}));
    EXPECT_EQ(Read(R"({"v":["a",1]})", strings), std::make_pair(false, strings));
}

TEST(JsonFields, RecordReadKeepsDefaultsOfMissingMembers) {
    struct Record {
        int score = 10;
        float distance = 1.5f;
        std::string name = "none";
        bool oneWay = true;
    } r;
    // "score" fits, "name" has the wrong type, "distance" and "oneWay" are absent, and "extra" is
    // never asked for.
    nlohmann::json obj = ParseOrNull(R"({"score":250,"name":7,"extra":"ignored"})");
    // The results are ignored on purpose: a refused read leaves the member's initializer in place,
    // so loading a record needs no branches.
    ReadField(obj, "score", r.score);
    ReadField(obj, "distance", r.distance);
    ReadField(obj, "name", r.name);
    ReadField(obj, "oneWay", r.oneWay);
    EXPECT_EQ(r.score, 250);
    EXPECT_EQ(r.distance, 1.5f);
    EXPECT_EQ(r.name, "none");
    EXPECT_TRUE(r.oneWay);
}
