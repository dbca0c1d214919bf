// Every text key the game's code names has an English and a French text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

// Copies the whole stream buffer into a string. A file that cannot be opened gives an empty
// string, which the JSON parser rejects by throwing.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TextTables, EveryKeyTheGameNamesHasEnglishAndFrench) {
    const std::filesystem::path root = std::filesystem::path(OVERLANE_TEST_DIR) / "..";
    const auto en = nlohmann::json::parse(ReadAll(root / "assets/locales/en.json"));
    const auto fr = nlohmann::json::parse(ReadAll(root / "assets/locales/fr.json"));
    // Literal keys handed to the calls that look texts up.
    const std::regex named(
        R"re((?:SetKeyForText|ToastKey|ShowMessage|Localization::Get\(\)\.Get|Localization::Get\(\)\.Format|ShowBlocker\((?:true|false),)\s*\(?\s*"([a-z][a-z0-9_]*)")re");
    // A set, so a key named in many places is reported once.
    std::set<std::string> keys;
    for (const auto& f : std::filesystem::recursive_directory_iterator(root / "game")) {
        if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
        const std::string text = ReadAll(f.path());
        // Group 1 is the key without its quotes: ShowMessage("saved") yields saved. The iterators
        // point into text, so it has to stay a named local for the whole loop.
        for (std::sregex_iterator m(text.begin(), text.end(), named), end; m != end; ++m) keys.insert((*m)[1]);
    }
    // Without this floor, a pattern or path that matched nothing would let the loop below pass
    // without checking a key.
    EXPECT_GT(keys.size(), 20u);
    for (const std::string& key : keys) {
        EXPECT_TRUE(en.contains(key)) << key << " has no English text";
        EXPECT_TRUE(fr.contains(key)) << key << " has no French text";
    }
}

}  // namespace
