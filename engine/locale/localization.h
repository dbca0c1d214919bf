#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/locale/change_event.h"
#include "engine/locale/field_source.h"
#include "engine/locale/placeholders.h"

namespace engine {

struct LocaleInfo {
    const char* code;
    const char* name;
};

// The game's languages, in menu order; each has "<code>.json" in the locales folder.
inline constexpr std::array<LocaleInfo, 2> kLocales{{{"en", "English"}, {"fr", "Fran\xC3\xA7" "ais"}}};

// Text tables per language and the current language. A table file is one flat JSON object
// of key -> text. Starts in English with empty tables.
class Localization {
public:
    using ErrorSink = std::function<void(const std::string&)>;
    using Token = ChangeEvent::Token;

    // Replaces every table from `directory`; a missing or malformed file leaves its table
    // empty and is reported (to stderr when the sink is empty). Raises the change event.
    void Load(const std::filesystem::path& directory, const ErrorSink& onError = {});

    // False, and nothing changes, for an unknown code or index. The change event is raised
    // only when the language actually changes.
    bool SetLocale(std::string_view code);
    bool SetLocale(int index);
    std::string_view CurrentLocale() const { return kLocales[current_].code; }
    int CurrentIndex() const { return current_; }

    // The current language's text, or the key itself when the table has no such entry.
    std::string Get(std::string_view key) const;
    // Get, with placeholders filled from `args` (see FillPlaceholders).
    std::string Format(std::string_view key, const FieldSource& args) const;

    // How the current language writes numbers: its table's "number_group" and "number_decimal",
    // English marks where the table gives none.
    const NumberMarks& Marks() const { return marks_; }
    // Numbers for a player to read, in the current language's marks: "1,000" or "1 000" (n0),
    // "12.5" or "12,5" (fixed decimals), "0.1" or "0,1" (shortest).
    std::string Grouped(int64_t value) const;
    std::string Fixed(double value, int decimals) const;
    std::string Shortest(float value) const;
    std::string Shortest(double value) const;

    // Texts may have changed: language switch or reload.
    Token Subscribe(std::function<void()> handler) { return changed_.Subscribe(std::move(handler)); }
    void Unsubscribe(Token token) { changed_.Unsubscribe(token); }

    // The current runtime's tables.
    static Localization& Get();

private:
    using Table = std::map<std::string, std::string, std::less<>>;

    void ReadMarks();

    std::array<Table, kLocales.size()> tables_;
    int current_ = 0;
    NumberMarks marks_;
    ChangeEvent changed_;
};

}  // namespace engine
