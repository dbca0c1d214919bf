/*
 * Reads one key-to-text table per language and answers lookups from the table of the current one.
 * Load and SetLocale both refresh the number marks before they raise the change event, so a
 * handler that asks for texts or numbers already gets the new ones. Numbers are written with
 * English separators first, and MarkNumber then swaps these for the current marks.
 */
#include "engine/locale/localization.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/runtime.h"
#include "engine/json/json_text.h"
#include "engine/locale/placeholders.h"
#include "engine/math/format.h"

namespace engine {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

void WriteToStderr(const std::string& message) { std::fprintf(stderr, "overlane: %s\n", message.c_str()); }

// The file's entries; "" when it was read whole, otherwise what went wrong.
std::string ReadTable(const std::filesystem::path& file, Table& table) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot be read";
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json json = ParseOrNull(text.str());
    // Any other JSON value, such as an array, leaves the table as empty as it came in.
    if (!json.is_object()) return "is not a JSON object";
    int skipped = 0;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            table.emplace(key, value.get<std::string>());
        } else {
            ++skipped;
        }
    }
    // Texts already read stay in the table, so this is a partial success: two numeric values among
    // fifty texts leave 48 usable entries and a message that counts 2.
    return skipped == 0 ? "" : std::to_string(skipped) + " entries are not texts and were skipped";
}

}  // namespace

void Localization::Load(const std::filesystem::path& directory, const ErrorSink& onError) {
    for (size_t i = 0; i < kLocales.size(); ++i) {
        std::filesystem::path file = directory / (std::string(kLocales[i].code) + ".json");
        // ReadTable only adds entries, so without this a key dropped from the file would survive a
        // reload.
        tables_[i].clear();
        std::string problem = ReadTable(file, tables_[i]);
        if (problem.empty()) continue;
        std::string message = "locale: " + file.string() + " " + problem;
        onError ? onError(message) : WriteToStderr(message);
    }
    ReadMarks();
    changed_.Invoke();
}

// The match is exact and case-sensitive: "fr" is found, "FR" is not.
bool Localization::SetLocale(std::string_view code) {
    for (size_t i = 0; i < kLocales.size(); ++i) {
        if (code == kLocales[i].code) return SetLocale(int(i));
    }
    return false;
}

bool Localization::SetLocale(int index) {
    if (index < 0 || index >= int(kLocales.size())) return false;
    if (index != current_) {
        current_ = index;
        ReadMarks();
        changed_.Invoke();
    }
    return true;
}

// Returns a copy, so the text stays valid when a later Load clears the tables.
std::string Localization::Get(std::string_view key) const {
    const Table& table = tables_[current_];
    auto it = table.find(key);
    return it == table.end() ? std::string(key) : it->second;
}

std::string Localization::Format(std::string_view key, const FieldSource& args) const {
    // An absent key comes back as its own text, so placeholders written inside the key are filled
    // too.
    return FillPlaceholders(Get(key), args, Marks());
}

void Localization::ReadMarks() {
    // A table may give its own number marks; without them numbers read as in English.
    const Table& table = tables_[current_];
    // Both marks are reset first; otherwise a table that gives only one of them would inherit the
    // other from the previous language.
    marks_ = NumberMarks{};
    if (auto it = table.find("number_group"); it != table.end()) marks_.group = it->second;
    if (auto it = table.find("number_decimal"); it != table.end()) marks_.decimal = it->second;
}

std::string Localization::Grouped(int64_t value) const { return MarkNumber(Format::Grouped(value), Marks()); }

std::string Localization::Fixed(double value, int decimals) const {
    return MarkNumber(Format::Fixed(value, decimals), Marks());
}

// The separate float overload matters: widened to double, 0.1f would print as 0.10000000149011612.
std::string Localization::Shortest(float value) const { return MarkNumber(Format::Shortest(value), Marks()); }

std::string Localization::Shortest(double value) const { return MarkNumber(Format::Shortest(value), Marks()); }

Localization& Localization::Get() { return Runtime::Current().Get<Localization>(); }

}  // namespace engine
