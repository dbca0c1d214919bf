/*
 * Cuts marked-up text into styled runs in one pass from left to right. At a '<', the text up to
 * the next '>' is parsed into a Tag, and the style stack is asked whether it can take it. Only
 * when both agree is the text before the tag emitted in the style in force so far, and the tag
 * applied after that. A refused tag needs no handling of its own, because its characters simply
 * stay part of the current run. Runs hold offsets into the source, so they mean nothing without
 * that same text.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// Names must be in lower case here, because Equals folds only the text it compares with them.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},   {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},  {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},  {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},  {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},   {"yellow", 0xffff00},
};

enum class TagKind { Bold, Italic, Color, Size, Align };

struct Tag {
    TagKind kind = TagKind::Bold;
    bool closing = false;
    Color color;
    int size = 0;
    // Above 0 only for a relative size; Apply tests this to choose between percent and size.
    float percent = 0;  // a size given as a share of the size in force (<size=150%>)
    TextAlign align = TextAlign::Left;
};

// Values may be padded ("<size= 35>") or quoted.
std::string_view TrimValue(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // Takes off one matching pair of quotes, after the outer blanks; blanks inside the quotes
    // stay. The length test keeps a lone quote character from counting as both ends of a pair.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

// Ignores ASCII case in `a` only, so `b` has to be given in lower case.
bool Equals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        if (c != b[i]) return false;
    }
    return true;
}

Color FromRgb(unsigned rgb, float alpha) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, alpha};
}

bool ParseColor(std::string_view v, Color& out) {
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return false;
        unsigned value = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, 16);
        // from_chars stops quietly at the first character that is no hex digit, so the end must be
        // checked too: "#12345G" is refused here.
        if (ec != std::errc() || end != v.data() + v.size()) return false;
        // With eight digits the lowest byte is the alpha: FF000080 gives the colour FF0000 and
        // alpha 128 / 255, about 0.5.
        out = v.size() == 6 ? FromRgb(value, 1) : FromRgb(value >> 8, float(value & 0xff) / 255.0f);
        return true;
    }
    for (const auto& named : kNamedColors) {
        if (Equals(v, named.name)) {
            out = FromRgb(named.rgb, 1);
            return true;
        }
    }
    return false;
}

// Reads the text between the angle brackets. On false, `tag` may be partly filled and must not be
// used.
bool ParseTag(std::string_view body, Tag& tag) {
    tag.closing = !body.empty() && body.front() == '/';
    if (tag.closing) body.remove_prefix(1);
    // "<color=#FF0000>" and "<color #FF0000>" both name a value.
    size_t eq = body.find_first_of("= ");
    // Without a separator eq is npos, and substr then takes the whole body as the name.
    // "size=150%" splits into "size" and "150%".
    std::string_view name = body.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : TrimValue(body.substr(eq + 1));
    const bool hasValue = eq != std::string_view::npos;
    if (tag.closing && hasValue) return false;
    if (Equals(name, "b") || Equals(name, "i")) {
        tag.kind = Equals(name, "b") ? TagKind::Bold : TagKind::Italic;
        return !hasValue;
    }
    if (Equals(name, "color")) {
        tag.kind = TagKind::Color;
        return tag.closing || ParseColor(value, tag.color);
    }
    if (Equals(name, "size")) {
        tag.kind = TagKind::Size;
        if (tag.closing) return true;
        if (!value.empty() && value.back() == '%') {
            value.remove_suffix(1);
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), tag.percent);
            return ec == std::errc() && end == value.data() + value.size() && tag.percent > 0;
        }
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), tag.size);
        // A minus sign is read as part of the number, so "-5" fails on the last test, while "12.5"
        // fails because reading stops at the point. An empty value comes back as an error.
        return ec == std::errc() && end == value.data() + value.size() && tag.size > 0;
    }
    if (Equals(name, "align")) {
        tag.kind = TagKind::Align;
        if (tag.closing) return true;
        if (Equals(value, "left")) tag.align = TextAlign::Left;
        else if (Equals(value, "center")) tag.align = TextAlign::Center;
        else if (Equals(value, "right")) tag.align = TextAlign::Right;
        else return false;
        return true;
    }
    return false;
}

// The style in force, with the nesting of the open tags.
class StyleStack {
public:
    explicit StyleStack(const TextStyle& base) : base_(base) {}

    TextStyle Current() const {
        TextStyle s = base_;
        if (colors_.depth > 0) {
            s.color = colors_.top();
            s.color.a *= base_.color.a;
        }
        if (sizes_.depth > 0) s.size = sizes_.top();
        if (aligns_.depth > 0) s.align = aligns_.top();
        // The counters add to the base style and cannot take from it: in bold base text, </b>
        // without an open <b> is refused by CanApply.
        s.bold = base_.bold || bold_ > 0;
        s.italic = base_.italic || italic_ > 0;
        return s;
    }

    // False when the tag cannot apply (closes nothing open, or nests too deep).
    bool CanApply(const Tag& t) const {
        // Bold and italic are plain counters and nest without a limit here; the other kinds must
        // also fit their fixed stack.
        switch (t.kind) {
            case TagKind::Bold: return !t.closing || bold_ > 0;
            case TagKind::Italic: return !t.closing || italic_ > 0;
            case TagKind::Color: return colors_.CanApply(t.closing);
            case TagKind::Size: return sizes_.CanApply(t.closing);
            case TagKind::Align: return aligns_.CanApply(t.closing);
        }
        return false;
    }

    // Call only after CanApply returned true for the same tag: the stacks do not check their depth
    // again, and would index outside their array.
    void Apply(const Tag& t) {
        int step = t.closing ? -1 : 1;
        switch (t.kind) {
            case TagKind::Bold: bold_ += step; break;
            case TagKind::Italic: italic_ += step; break;
            case TagKind::Color: colors_.Apply(t.closing, t.color); break;
            // A percentage becomes a plain size when its tag opens, so nested ones compound: from
            // a base of 20, <size=150%> pushes 30, and <size=50%> inside it pushes 15.
            case TagKind::Size: sizes_.Apply(t.closing, t.percent > 0 ? Scaled(t.percent) : t.size); break;
            case TagKind::Align: aligns_.Apply(t.closing, t.align); break;
        }
    }

private:
    // At least one unit, so a tiny share still shows.
    int Scaled(float percent) const {
        const int current = sizes_.depth > 0 ? sizes_.top() : base_.size;
        return std::max(1, int(std::lround(float(current) * percent / 100.0f)));
    }

    // Fixed storage for 16 open tags, which keeps parsing free of heap use for styles. top() needs
    // depth > 0.
    template <class T>
    struct Stack {
        std::array<T, 16> items{};
        size_t depth = 0;
        const T& top() const { return items[depth - 1]; }
        bool CanApply(bool closing) const { return closing ? depth > 0 : depth < items.size(); }
        void Apply(bool closing, const T& value) {
            if (closing) --depth;
            else items[depth++] = value;
        }
    };

    TextStyle base_;
    int bold_ = 0;
    int italic_ = 0;
    Stack<Color> colors_;
    Stack<int> sizes_;
    Stack<TextAlign> aligns_;
};

}  // namespace

void ParseRichText(std::string_view text, const TextStyle& base, std::vector<TextRun>& runs) {
    runs.clear();
    StyleStack styles(base);
    size_t runStart = 0;
    auto emit = [&](size_t end) {
        // Adjacent tags leave nothing between them, so no empty run is stored. Current() is read
        // here, which is why emit has to come before Apply.
        if (end > runStart) runs.push_back({runStart, end - runStart, styles.Current()});
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
        Tag tag;
        if (close == std::string_view::npos || !ParseTag(text.substr(i + 1, close - i - 1), tag) ||
            !styles.CanApply(tag)) {
            // Steps on by one character, not past the '>', so that a real tag further in is still
            // found: in "1 < 2 <b>x" the first '<' is refused and <b> is then tried on its own.
            ++i;
            continue;
        }
        emit(i);
        styles.Apply(tag);
        i = close + 1;
        runStart = i;
    }
    // Stores what follows the last tag; tags still open at the end need no closing.
    emit(text.size());
}

std::string StripRichText(std::string_view text) {
    std::vector<TextRun> runs;
    // The base style has no influence on where the runs lie, so a default one will do.
    ParseRichText(text, TextStyle{}, runs);
    std::string plain;
    for (const TextRun& r : runs) plain.append(text.substr(r.start, r.length));
    return plain;
}

}  // namespace engine
