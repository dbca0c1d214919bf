/*
 * Decides from an asset's path what its generated sprite should show. NameWords cuts the last path
 * segment into lower-case words, and LookFor compares whole words first with the icon table and
 * then with the table of panels, cards and buttons, falling back to a plain tile. Since only whole
 * words match, every table entry has to be one lower-case word of the kind NameWords can produce.
 */
#include "engine/render/placeholder_look.h"

namespace engine {

namespace {

// These compare ASCII ranges directly, so bytes outside ASCII fail every test and act as
// separators between words.
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsLower(c) || IsUpper(c) || IsDigit(c); }

// A digit does not start a new word, so "Star2" becomes "star2" and misses the "star" entry.
struct GlyphWord {
    std::string_view word;
    GlyphIcon icon;
};

// Looked up word by word, so "replay" never reads as "play".
constexpr GlyphWord kGlyphWords[] = {
    {"arrow", GlyphIcon::ArrowRight},    {"right", GlyphIcon::ArrowRight},   {"left", GlyphIcon::ArrowLeft},
    {"back", GlyphIcon::Back},           {"previous", GlyphIcon::Back},      {"prev", GlyphIcon::Back},
    {"next", GlyphIcon::Next},           {"forward", GlyphIcon::Next},       {"close", GlyphIcon::Close},
    {"cross", GlyphIcon::Close},         {"exit", GlyphIcon::Close},         {"cancel", GlyphIcon::Close},
    {"lock", GlyphIcon::Lock},           {"locked", GlyphIcon::Lock},        {"padlock", GlyphIcon::Lock},
    {"cash", GlyphIcon::Coin},           {"coin", GlyphIcon::Coin},          {"coins", GlyphIcon::Coin},
    {"money", GlyphIcon::Coin},          {"star", GlyphIcon::Star},          {"stars", GlyphIcon::Star},
    {"gear", GlyphIcon::Gear},           {"settings", GlyphIcon::Gear},      {"setting", GlyphIcon::Gear},
    {"home", GlyphIcon::Home},           {"replay", GlyphIcon::Replay},      {"restart", GlyphIcon::Replay},
    {"retry", GlyphIcon::Replay},        {"play", GlyphIcon::Play},          {"resume", GlyphIcon::Play},
    {"pause", GlyphIcon::Pause},         {"camera", GlyphIcon::Camera},      {"horn", GlyphIcon::Horn},
    {"brake", GlyphIcon::Brake},         {"accelerator", GlyphIcon::Accelerator},
    {"accelerate", GlyphIcon::Accelerator}, {"throttle", GlyphIcon::Accelerator},
    {"steering", GlyphIcon::SteeringWheel}, {"trophy", GlyphIcon::Trophy},   {"cup", GlyphIcon::Trophy},
    {"profile", GlyphIcon::Profile},     {"user", GlyphIcon::Profile},       {"account", GlyphIcon::Profile},
    {"music", GlyphIcon::Music},         {"sound", GlyphIcon::Sound},        {"audio", GlyphIcon::Sound},
    {"volume", GlyphIcon::Sound},        {"sfx", GlyphIcon::Sound},          {"flag", GlyphIcon::Flag},
    {"finish", GlyphIcon::Flag},         {"pin", GlyphIcon::MapPin},         {"location", GlyphIcon::MapPin},
};

struct KindWord {
    std::string_view word;
    PlaceholderLook::Kind kind;
};

// Checked after the icons: "Close_Button" shows a cross, "Buy_Button" a button.
constexpr KindWord kKindWords[] = {
    {"button", PlaceholderLook::Button}, {"btn", PlaceholderLook::Button},     {"panel", PlaceholderLook::Panel},
    {"bg", PlaceholderLook::Panel},      {"background", PlaceholderLook::Panel}, {"popup", PlaceholderLook::Panel},
    {"frame", PlaceholderLook::Panel},   {"bar", PlaceholderLook::Panel},      {"window", PlaceholderLook::Panel},
    {"dialog", PlaceholderLook::Panel},  {"card", PlaceholderLook::Card},      {"slot", PlaceholderLook::Card},
    {"box", PlaceholderLook::Card},      {"thumbnail", PlaceholderLook::Card},
};

// `i` must be a valid index; the second word is checked against the end, so a pair never matches
// from the last word.
bool HasWords(const std::vector<std::string>& words, size_t i, std::string_view a, std::string_view b) {
    return words[i] == a && i + 1 < words.size() && words[i + 1] == b;
}

}  // namespace

std::vector<std::string> NameWords(std::string_view path) {
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::vector<std::string> words;
    // Starting from a non-letter makes the first letter or digit open a word, so words.back()
    // below always has a word to add to.
    char previous = ' ';
    for (char c : name) {
        if (!IsAlnum(c)) {
            previous = c;
            continue;
        }
        // A capital after another capital does not split: "UIPanel" stays one word, "uipanel". A
        // dot does, so "lock.png" gives "lock" and "png".
        if (!IsAlnum(previous) || (IsLower(previous) && IsUpper(c))) words.emplace_back();
        words.back() += IsUpper(c) ? char(c - 'A' + 'a') : c;
        previous = c;
    }
    return words;
}

// The order of words in the name outranks the order of the tables: "Pause_Play" gives Pause
// although "play" is listed earlier. A path that ends in a slash has no words and gets the default
// tile.
PlaceholderLook LookFor(std::string_view path) {
    std::vector<std::string> words = NameWords(path);
    // Two words that make one: "Back Ground" is a background, not a way back.
    for (size_t i = 0; i < words.size(); ++i)
        if (HasWords(words, i, "back", "ground")) {
            // The joined word takes the first one's place, so it can match the "background" entry
            // below and "back" is no longer there to match the icon.
            words[i] = "background";
            words.erase(words.begin() + long(i) + 1);
        }
    for (const std::string& w : words)
        for (const GlyphWord& g : kGlyphWords)
            if (w == g.word) return {PlaceholderLook::Glyph, g.icon};
    // A separate pass, so an icon word wins wherever it stands: "Button_Close" shows the cross as
    // well.
    for (const std::string& w : words)
        for (const KindWord& k : kKindWords)
            if (w == k.word) return {k.kind};
    return {};
}

Color Palette::Lighter(Color c) {
    // Moves 15 % of the remaining distance, so 0.2 becomes 0.32 and 1 stays 1 without clamping.
    auto up = [](float v) { return v + (1 - v) * 0.15f; };
    return {up(c.r), up(c.g), up(c.b), c.a};
}

}  // namespace engine
