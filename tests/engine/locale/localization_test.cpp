/*
 * Tests Localization against real files: each test gets a temporary directory with an English and
 * a French table, loaded by the fixture with a sink that collects error messages. Lookups,
 * placeholder formatting and number marks depend on the current locale, so tests switch it with
 * SetLocale and compare the results. Subscribers hear of locale changes and reloads. The last part
 * also covers tables that belong to an EngineRuntime, reached through the static Get.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/host/engine_runtime.h"
#include "engine/locale/localization.h"
#include "tests/engine/prefs/temp_dir.h"

using namespace engine;

namespace {

// Stands in for an object whose fields fill placeholders. std::less<> lets find take the
// string_view directly, without building a std::string; an unknown name gives nullopt, which
// leaves the placeholder in the text.
struct Fields : FieldSource {
    std::map<std::string, FieldValue, std::less<>> values;
    std::optional<FieldValue> GetField(std::string_view name) const override {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
};

class LocalizationTest : public testing::Test {
protected:
    // "only_en" is missing from the French table on purpose, to show what a lookup does when just
    // the other language has the key.
    void SetUp() override {
        WriteBytes(dir / "en.json", R"({"play":"Play","cash":"You got {intValues:n0} cash!",
            "time":"<color=#f00>+{floatValues:F2}</color> s","only_en":"English only"})");
        WriteBytes(dir / "fr.json", R"({"play":"Jouer","cash":"Vous gagnez {intValues:n0} pi\u00e8ces !",
            "time":"<color=#f00>+{floatValues:F2}</color> s"})");
        loc.Load(dir.path(), reports());
    }
    // The sink captures this and appends to `messages`, which is not cleared between loads; a test
    // that loads again and counts must clear it or allow for earlier entries.
    Localization::ErrorSink reports() {
        return [this](const std::string& m) { messages.push_back(m); };
    }

    TempDir dir;
    Localization loc;
    std::vector<std::string> messages;
};

}  // namespace

TEST_F(LocalizationTest, LocalesAreEnglishThenFrench) {
    ASSERT_EQ(kLocales.size(), 2u);
    // The order matters because SetLocale also takes an index: 0 is English and 1 French
    // throughout these tests.
    EXPECT_STREQ(kLocales[0].code, "en");
    EXPECT_STREQ(kLocales[1].code, "fr");
    EXPECT_EQ(loc.CurrentLocale(), "en");
    EXPECT_EQ(loc.CurrentIndex(), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LocalizationTest, GetReadsTheCurrentTableOrGivesTheKey) {
    EXPECT_EQ(loc.Get("play"), "Play");
    EXPECT_EQ(loc.Get("no_such_key"), "no_such_key");
    EXPECT_EQ(loc.Get("Play"), "Play");
    ASSERT_TRUE(loc.SetLocale("fr"));
    EXPECT_EQ(loc.Get("play"), "Jouer");
    // There is no fallback to English: a key absent from the current table comes back as the key
    // itself.
    EXPECT_EQ(loc.Get("only_en"), "only_en");
}

TEST_F(LocalizationTest, FormatFillsPlaceholdersOfTheCurrentText) {
    Fields f;
    f.values = {{"intValues", int64_t(12500)}, {"floatValues", double(1.5f)}};
    EXPECT_EQ(loc.Format("cash", f), "You got 12,500 cash!");
    EXPECT_EQ(loc.Format("time", f), "<color=#f00>+1.50</color> s");
    loc.SetLocale(1);
    EXPECT_EQ(loc.Format("cash", f), "Vous gagnez 12,500 pi\xC3\xA8" "ces !");
    // A missing key is returned as text and then goes through the same filling, so a placeholder
    // inside the key is replaced as well.
    EXPECT_EQ(loc.Format("missing_{intValues}", f), "missing_12500");
    EXPECT_EQ(loc.Format("cash", Fields{}), "Vous gagnez {intValues:n0} pi\xC3\xA8" "ces !");
}

TEST_F(LocalizationTest, SetLocaleRejectsUnknownCodesAndIndices) {
    int raised = 0;
    loc.Subscribe([&] { ++raised; });
    EXPECT_FALSE(loc.SetLocale("de"));
    EXPECT_FALSE(loc.SetLocale("FR"));
    EXPECT_FALSE(loc.SetLocale(2));
    EXPECT_FALSE(loc.SetLocale(-1));
    EXPECT_EQ(loc.CurrentLocale(), "en");
    // Choosing the locale that is already current succeeds but raises nothing, so true means the
    // locale is valid, not that it changed.
    EXPECT_TRUE(loc.SetLocale(0));
    EXPECT_EQ(raised, 0);
}

TEST_F(LocalizationTest, ChangeEventRunsInOrderOnEachRealChange) {
    std::vector<std::string> log;
    // Calling Get inside the handler proves that the new table is in place before subscribers run:
    // the first entry is "a:Jouer", not "a:Play".
    loc.Subscribe([&] { log.push_back("a:" + loc.Get("play")); });
    auto b = loc.Subscribe([&] { log.push_back("b:" + std::string(loc.CurrentLocale())); });
    loc.SetLocale("fr");
    // A repeated "fr" adds no log entries; the third one, "a:Play", comes from the switch back,
    // after b has unsubscribed.
    loc.SetLocale("fr");
    loc.Unsubscribe(b);
    loc.SetLocale(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Jouer", "b:fr", "a:Play"}));
}

TEST_F(LocalizationTest, HandlerMayUnsubscribeItselfAndOthersDuringTheChange) {
    std::vector<int> log;
    Localization::Token first = 0, third = 0;
    first = loc.Subscribe([&] {
        log.push_back(1);
        loc.Unsubscribe(first);
        loc.Unsubscribe(third);
    });
    loc.Subscribe([&] { log.push_back(2); });
    third = loc.Subscribe([&] { log.push_back(3); });
    // The first handler removes itself and the third while the event runs, so this change logs 1,
    // 2 and the next just 2.
    loc.SetLocale("fr");
    loc.SetLocale("en");
    EXPECT_EQ(log, (std::vector<int>{1, 2, 2}));
}

TEST_F(LocalizationTest, ReloadReplacesTablesAndRaisesTheEvent) {
    int raised = 0;
    // Subscribed after the fixture's own load, so the single count belongs to the reload below,
    // which raises the event although the locale stays English.
    loc.Subscribe([&] { ++raised; });
    WriteBytes(dir / "en.json", R"({"play":"Start"})");
    loc.Load(dir.path(), reports());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(loc.Get("play"), "Start");
    // Loading replaces a table instead of merging into it: "cash" is no longer in the file, so its
    // old text is gone.
    EXPECT_EQ(loc.Get("cash"), "cash");
}

TEST_F(LocalizationTest, BadFilesAreReportedAndLeaveTheirTableEmpty) {
    // Valid JSON with two entries that aren't strings: "play" is kept, the others are skipped, and
    // the file yields one message, not one per entry. The French file doesn't parse at all, so its
    // table has no entries.
    WriteBytes(dir / "en.json", R"({"play":"Play","n":5,"list":["x"]})");
    WriteBytes(dir / "fr.json", R"({"play":)");
    loc.Load(dir.path(), reports());
    EXPECT_EQ(loc.Get("play"), "Play");
    EXPECT_EQ(loc.Get("n"), "n");
    loc.SetLocale("fr");
    EXPECT_EQ(loc.Get("play"), "play");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("en.json"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("fr.json"), std::string::npos) << messages[1];

    messages.clear();
    TempDir empty;
    // An empty directory gives one message for each of the two missing files.
    loc.Load(empty.path(), reports());
    EXPECT_EQ(messages.size(), 2u);
}

TEST(LocalizationCurrent, EachRuntimeHasItsOwnTablesStartingInEnglish) {
    {
        // The block ends this runtime before the next one starts. With nothing loaded, Get returns
        // the key, and the switch to French must not carry over to the second runtime.
        EngineRuntime first;
        EXPECT_EQ(Localization::Get().Get("play"), "play");
        EXPECT_EQ(Localization::Get().CurrentLocale(), "en");
        ASSERT_TRUE(Localization::Get().SetLocale("fr"));
    }
    EngineRuntime second;
    EXPECT_EQ(Localization::Get().CurrentLocale(), "en");
}

// A table's "number_group" and "number_decimal" write the numbers of its language; a table
// without them writes numbers as in English, and a reload reads them again.
TEST_F(LocalizationTest, NumbersTakeTheMarksOfTheCurrentTable) {
    EXPECT_EQ(loc.Grouped(-1234567), "-1,234,567");
    EXPECT_EQ(loc.Fixed(12.5, 1), "12.5");
    loc.SetLocale("fr");
    EXPECT_EQ(loc.Grouped(1234567), "1,234,567");
    EXPECT_EQ(loc.Shortest(0.25), "0.25");
    WriteBytes(dir / "fr.json", R"({"number_group":"\u00a0","number_decimal":","})");
    // French stays current across the reload, so the new marks apply at once without another
    // SetLocale.
    loc.Load(dir.path(), reports());
    EXPECT_EQ(loc.Marks().group, "\xC2\xA0");
    // The group mark is a no-break space, two bytes in UTF-8, so marks have to be strings and not
    // single characters. The literals are split because the digits that follow would extend the
    // hex escape.
    EXPECT_EQ(loc.Grouped(-1234567), "-1\xC2\xA0" "234\xC2\xA0" "567");
    EXPECT_EQ(loc.Fixed(12.5, 1), "12,5");
    EXPECT_EQ(loc.Shortest(0.25), "0,25");
    loc.SetLocale("en");
    // Back in English the decimal point returns, and Fixed doesn't group thousands: 1234.5 gets no
    // comma.
    EXPECT_EQ(loc.Fixed(1234.5, 1), "1234.5");
    EXPECT_TRUE(messages.empty());
}
