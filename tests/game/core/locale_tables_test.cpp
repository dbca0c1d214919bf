// The game's own localisation tables hold every key the core shows, in both languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/locale/localization.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"

using namespace engine;

namespace {

// The keys are listed by hand, so a key newly shown by the core is checked only once it is added
// here.
std::vector<std::string> CoreKeys() {
    std::vector<std::string> keys = {"empty_tips", "u_got_cash_cc", "u_got_addcash_cc", "claim", "continue",
                                     "reward_granted"};
    for (int i = 0; i < 52; ++i) keys.push_back("tips_" + std::to_string(i));
    return keys;
}

// rt comes first, so the runtime is alive when the Localization reference is taken. errors is
// complete before SetUp runs, so the load callback can append to it.
class LocaleTables : public ::testing::Test {
protected:
    void SetUp() override {
        localization.Load(std::filesystem::path(OVERLANE_ASSET_DIR) / "locales",
                          [this](const std::string& message) { errors.push_back(message); });
    }
    EngineRuntime rt;
    Localization& localization = Localization::Get();
    std::vector<std::string> errors;
};

}  // namespace

TEST_F(LocaleTables, EveryCoreKeyIsTranslated) {
    EXPECT_TRUE(errors.empty());
    for (const auto& info : kLocales) {
        ASSERT_TRUE(localization.SetLocale(info.code));
        for (const std::string& key : CoreKeys()) {
            const std::string text = localization.Get(key);
            // A missing entry comes back as its own key, so a text that differs from the key shows
            // that the table has it.
            EXPECT_NE(text, key) << info.code << " " << key;
            if (key != "empty_tips") {
                EXPECT_FALSE(text.empty()) << info.code << " " << key;
            }
        }
        // This entry is present but blank on purpose, which is why the loop above exempts it from
        // the check for empty text.
        EXPECT_EQ(localization.Get("empty_tips"), "") << info.code;
    }
    // Catches an English text left in the French table, which the checks above would let through;
    // one tip serves as the sample.
    localization.SetLocale("en");
    const std::string english = localization.Get("tips_13");
    localization.SetLocale("fr");
    EXPECT_NE(localization.Get("tips_13"), english);
}

TEST_F(LocaleTables, RewardTextShowsTheAmount) {
    SceneObject& label = SceneObject::Create("RewardMessage_Text");
    Text& text = label.AddComponent<Text>();
    auto& key = label.AddComponent<game::DynamicLocalizationKey>();
    key.CharacSelectionName = &text;
    // The amount is set before the key, so it is there when SetKeyForText builds the text.
    key.intValues = 5000;
    key.SetKeyForText("u_got_cash_cc");
    localization.SetLocale("en");
    EXPECT_NE(text.text.find("5,000"), std::string::npos) << text.text;
    // Only the language changes here; the label has to rebuild its text without another call on
    // the key component.
    localization.SetLocale("fr");
    EXPECT_NE(text.text.find("pièces"), std::string::npos) << text.text;
}

// Numbers for a player to read: English groups thousands with "," and marks decimals with ".";
// French groups with a no-break space and marks decimals with ",".
TEST_F(LocaleTables, NumbersAreWrittenAsEachLanguageWritesThem) {
    // The UTF-8 bytes of the no-break space. Kept as a separate string because a hex escape takes
    // in every hex digit after it, so zeros written straight behind it would become part of the
    // escape.
    const std::string nb = "\xC2\xA0";
    const struct {
        int64_t value;
        const char* english;
        std::string french;
    } grouped[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1" + nb + "000"},
        {1234567, "1,234,567", "1" + nb + "234" + nb + "567"},
        {-1234, "-1,234", "-1" + nb + "234"},
        {2147483647, "2,147,483,647", "2" + nb + "147" + nb + "483" + nb + "647"},
    };
    // Fixed rounds and sets the decimal mark but does not group thousands: 1234.4 with no decimals
    // is "1234" in both languages.
    const struct {
        double value;
        int decimals;
        const char* english;
        const char* french;
    } fixed[] = {
        {12.5, 1, "12.5", "12,5"},
        {0, 2, "0.00", "0,00"},
        {3.14159, 2, "3.14", "3,14"},
        {-0.5, 1, "-0.5", "-0,5"},
        {1234.4, 0, "1234", "1234"},
    };
    for (const auto& info : kLocales) {
        ASSERT_TRUE(localization.SetLocale(info.code));
        const bool french = std::string(info.code) == "fr";
        for (const auto& c : grouped)
            EXPECT_EQ(localization.Grouped(c.value), french ? c.french : c.english) << info.code << " " << c.value;
        for (const auto& c : fixed)
            EXPECT_EQ(localization.Fixed(c.value, c.decimals), french ? c.french : c.english) << info.code << " " << c.value;
        // 0.1f must be written as a float: widened to double first, its shortest form would be
        // 0.10000000149011612.
        EXPECT_EQ(localization.Shortest(0.1f), french ? "0,1" : "0.1") << info.code;
        EXPECT_EQ(localization.Shortest(25.0), "25") << info.code;
    }
}

// A number put into a localised text is written again in the new language's marks; text written
// over it later stays as written.
TEST_F(LocaleTables, ANumberInALocalisedTextFollowsTheLanguageUntilOtherTextReplacesIt) {
    SceneObject& label = SceneObject::Create("Price_Text");
    Text& text = label.AddComponent<Text>();
    auto& key = label.AddComponent<game::DynamicLocalizationKey>();
    key.CharacSelectionName = &text;
    localization.SetLocale("en");
    // The number is kept until a key is chosen; SetKeyForText then puts it into the text.
    key.SetStringGrouped(19000);
    key.SetKeyForText("unlock_cc");
    EXPECT_EQ(text.text, "Unlock 19,000");
    localization.SetLocale("fr");
    // The literal is split after \xA9 because the "b" that follows is itself a hex digit and would
    // be read as part of the escape.
    EXPECT_EQ(text.text, "D\xC3\xA9" "bloquer 19\xC2\xA0" "000");
    // With the key already chosen, a new number shows at once, without another SetKeyForText.
    key.SetStringFixed(12.5, 1);
    EXPECT_EQ(text.text, "D\xC3\xA9" "bloquer 12,5");
    // Writing the field directly replaces the remembered number with plain text, so the switch to
    // English keeps "1,5" and makes neither "1.5" nor "12.5" of it.
    key.stringValues = "1,5";
    key.SetKeyForText("unlock_cc");
    localization.SetLocale("en");
    EXPECT_EQ(text.text, "Unlock 1,5");
}
