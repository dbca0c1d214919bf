/*
 * Turns one line of script text into a ScriptCommand, and the name of a key into a KeyCode. A line
 * goes through fixed stages: the part from # on is cut off, the rest is split at blanks, the first
 * word picks the kind from a table, the number of words is checked for that kind, and then the
 * arguments are converted. The first stage that fails writes the error and ends the parse. The
 * order matters, because the conversion indexes the words without counting them. Nothing is kept
 * between calls.
 */
#include "engine/host/script_command.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace engine {

namespace {

struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// Names here must be lower case, since KeyFromName lowers its input before comparing. Letters,
// digits and function keys are computed there and need no entry.
constexpr std::array kNamedKeys = std::to_array<NamedKey>({
    {"escape", KeyCode::Escape},         {"back", KeyCode::Escape},         {"return", KeyCode::Return},
    {"enter", KeyCode::Return},          {"space", KeyCode::Space},         {"tab", KeyCode::Tab},
    {"backspace", KeyCode::Backspace},   {"delete", KeyCode::Delete},       {"left", KeyCode::LeftArrow},
    {"leftarrow", KeyCode::LeftArrow},   {"right", KeyCode::RightArrow},    {"rightarrow", KeyCode::RightArrow},
    {"up", KeyCode::UpArrow},            {"uparrow", KeyCode::UpArrow},     {"down", KeyCode::DownArrow},
    {"downarrow", KeyCode::DownArrow},   {"leftshift", KeyCode::LeftShift}, {"rightshift", KeyCode::RightShift},
    {"leftcontrol", KeyCode::LeftControl}, {"rightcontrol", KeyCode::RightControl},
    {"leftalt", KeyCode::LeftAlt},       {"rightalt", KeyCode::RightAlt},
});

struct NamedCommand {
    std::string_view name;
    ScriptCommand::Kind kind;
};

// Compared exactly, so unlike key names these are case-sensitive: "Tap" is an unknown command. A
// new command needs a row here, its word counts in ArityOf and its conversion in ParseArguments.
constexpr std::array kCommands = std::to_array<NamedCommand>({
    {"wait", ScriptCommand::Kind::Wait},   {"wait-for", ScriptCommand::Kind::WaitFor},
    {"wait-scene", ScriptCommand::Kind::WaitScene}, {"tap", ScriptCommand::Kind::Tap},
    {"hold", ScriptCommand::Kind::Hold},   {"key", ScriptCommand::Kind::Key},
    {"press", ScriptCommand::Kind::Press}, {"tilt", ScriptCommand::Kind::Tilt},
    {"quit", ScriptCommand::Kind::Quit},   {"drag", ScriptCommand::Kind::Drag},
    {"type", ScriptCommand::Kind::Type},   {"wait-gone", ScriptCommand::Kind::WaitGone},
    {"focus", ScriptCommand::Kind::Focus},
});

// Changes A to Z only, so the result does not depend on the locale and the bytes of other UTF-8
// characters pass unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Lower(c);
    return out;
}

// The words are views into the caller's text and last only as long as it does; ParseArguments
// copies what it keeps. A carriage return counts as a blank, so lines ending in CR LF parse like
// the others. There is no quoting, so a name or typed text cannot hold a space.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Blanks at the end of a line leave an empty stretch here, which must not count as a word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Takes the whole word or fails: "1.5s" stops at the s and is refused. The finite test turns away
// "inf" and "nan", which from_chars does read.
bool ParseFloat(std::string_view text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// The words each command takes after its name: the least and the most.
struct Arity {
    size_t least, most;
    const char* usage;
};

// The counts leave out the command word itself. Without a default case, a compiler can warn when a
// new kind has no row.
Arity ArityOf(ScriptCommand::Kind kind) {
    switch (kind) {
        case ScriptCommand::Kind::Wait: return {1, 1, "wait SECONDS"};
        case ScriptCommand::Kind::WaitFor: return {1, 2, "wait-for NAME [SECONDS]"};
        case ScriptCommand::Kind::WaitGone: return {1, 2, "wait-gone NAME [SECONDS]"};
        case ScriptCommand::Kind::WaitScene: return {1, 2, "wait-scene SCENE [SECONDS]"};
        case ScriptCommand::Kind::Tap: return {1, 1, "tap NAME"};
        case ScriptCommand::Kind::Hold: return {2, 2, "hold NAME SECONDS"};
        case ScriptCommand::Kind::Drag: return {3, 3, "drag NAME DX DY"};
        case ScriptCommand::Kind::Key: return {2, 2, "key KEY down|up"};
        case ScriptCommand::Kind::Press: return {1, 1, "press KEY"};
        case ScriptCommand::Kind::Type: return {1, 1, "type TEXT"};
        case ScriptCommand::Kind::Tilt: return {1, 1, "tilt X"};
        case ScriptCommand::Kind::Focus: return {1, 1, "focus lost|regained"};
        case ScriptCommand::Kind::Quit: return {0, 0, "quit"};
        case ScriptCommand::Kind::None: break;
    }
    return {0, 0, ""};
}

// Needs out.kind set and a word count already within ArityOf's range. On failure `out` may be
// partly filled, for example with the name of a hold whose seconds are bad.
bool ParseArguments(const std::vector<std::string_view>& words, ScriptCommand& out, std::string& error) {
    using Kind = ScriptCommand::Kind;
    auto seconds = [&](std::string_view text) {
        if (ParseFloat(text, out.seconds) && out.seconds >= 0) return true;
        error = "\"" + std::string(text) + "\" is not a number of seconds";
        return false;
    };
    auto key = [&](std::string_view text) {
        out.key = KeyFromName(text);
        if (out.key != KeyCode::None) return true;
        error = "unknown key \"" + std::string(text) + "\"";
        return false;
    };
    switch (out.kind) {
        case Kind::Wait: return seconds(words[1]);
        case Kind::WaitFor:
        case Kind::WaitGone:
        case Kind::WaitScene:
            out.name = words[1];
            // The default goes in first and a third word replaces it: "wait-for Menu" waits up to
            // 30 seconds, "wait-for Menu 5" up to 5.
            out.seconds = ScriptCommand::kDefaultLimit;
            return words.size() < 3 || seconds(words[2]);
        case Kind::Tap:
        case Kind::Type: out.name = words[1]; return true;
        case Kind::Hold: out.name = words[1]; return seconds(words[2]);
        case Kind::Drag:
            out.name = words[1];
            if (ParseFloat(words[2], out.dx) && ParseFloat(words[3], out.dy)) return true;
            error = "drag takes two numbers of pixels";
            return false;
        case Kind::Press: return key(words[1]);
        case Kind::Key:
            if (!key(words[1])) return false;
            // A misspelt word gives false just as "up" does, so the next test has to tell the two
            // apart.
            out.down = words[2] == "down";
            if (out.down || words[2] == "up") return true;
            error = "key takes down or up, not \"" + std::string(words[2]) + "\"";
            return false;
        case Kind::Focus:
            out.focused = words[1] == "regained";
            if (out.focused || words[1] == "lost") return true;
            error = "focus takes lost or regained, not \"" + std::string(words[1]) + "\"";
            return false;
        case Kind::Tilt:
            if (ParseFloat(words[1], out.value)) return true;
            error = "\"" + std::string(words[1]) + "\" is not a number";
            return false;
        case Kind::Quit:
        case Kind::None: return true;
    }
    return true;
}

}  // namespace

KeyCode KeyFromName(std::string_view name) {
    const std::string lower = LowerCase(name);
    // Relies on the letters having consecutive KeyCode values: "c" is A plus 2. A lone "f" ends
    // here as a letter, because the function keys below need two characters or more.
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') return KeyCode(int(KeyCode::A) + (lower[0] - 'a'));
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
        return KeyCode(int(KeyCode::Alpha0) + (lower[0] - '0'));
    // "f12" reads 12 and gives F1 plus 11. "f0", "f13" and "f1x" fail the test and fall through to
    // the table, which has no such names.
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
        int n = 0;
        auto [end, ec] = std::from_chars(lower.data() + 1, lower.data() + lower.size(), n);
        if (ec == std::errc() && end == lower.data() + lower.size() && n >= 1 && n <= 12)
            return KeyCode(int(KeyCode::F1) + n - 1);
    }
    for (const NamedKey& k : kNamedKeys)
        if (k.name == lower) return k.key;
    return KeyCode::None;
}

bool ParseScriptLine(std::string_view line, ScriptCommand& out, std::string& error) {
    // Clears every field, so a command reused for line after line carries nothing over.
    out = {};
    // Cut before the split, so # cannot be part of a name or typed text: "type a#b" types "a".
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string_view> words = Words(line);
    // Success with the kind still None, which tells the caller that there is nothing to run.
    if (words.empty()) return true;
    for (const NamedCommand& c : kCommands)
        if (c.name == words[0]) out.kind = c.kind;
    if (out.kind == ScriptCommand::Kind::None) {
        error = "unknown command \"" + std::string(words[0]) + "\"";
        return false;
    }
    const Arity arity = ArityOf(out.kind);
    // The subtraction cannot wrap, as an empty list has already returned. "hold Play" has one word
    // after the command where two are needed, so the error reads "expected: hold NAME SECONDS".
    if (words.size() - 1 < arity.least || words.size() - 1 > arity.most) {
        error = std::string("expected: ") + arity.usage;
        return false;
    }
    return ParseArguments(words, out, error);
}

}  // namespace engine
