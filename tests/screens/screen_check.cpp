/*
 * Looks for layout faults in the frame last drawn, by working out where glyphs, controls and
 * panels land on screen. CheckScreen reads the draw items of the RenderFrame and the pointer
 * targets and canvas spans of the UIRenderList, so a frame must have been stepped since the last
 * change to the scene. It goes through UI texts, 3D texts, controls and undrawn canvases in turn,
 * and adds what it finds to one list. Draw order matters throughout: a later item lies over an
 * earlier one. The text checks share one font atlas, and without a loaded font they find nothing.
 */
#include "screens/screen_check.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/backends/sdl/effects_pass.h"
#include "engine/backends/sdl/font_atlas.h"
#include "engine/backends/sdl/text_layout.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/host/script_runner.h"
#include "engine/math/mathf.h"
#include "engine/render/render_frame.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_render_list.h"

namespace {

using engine::Rect;
using engine::UIDrawItem;

// Rounding of glyph boxes and of placements is worth a pixel.
constexpr float kSlack = 2.5f;

engine::FontAtlas& Font() {
    static engine::FontAtlas font;
    return font;
}

// Rectangles that do not meet give a size of zero, never a negative one: spans 0 to 10 and 20 to
// 30 give x 20 and width 0. Callers rely on this when they test width and height.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The slack applies on each side, so an inner box that sticks out by 2 pixels passes and one that
// sticks out by 3 does not.
bool Contains(Rect outer, Rect inner) {
    return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

Rect ScreenRect() { return {0, 0, float(engine::Screen::Get().width()), float(engine::Screen::Get().height())}; }

// Where the item shows: inside its masks.
Rect ShownPart(const UIDrawItem& item) { return item.clipped ? Intersect(item.rect, item.clipRect) : item.rect; }

// The box of the text's glyphs on screen, laid out as the window lays them out; empty without any.
Rect GlyphBox(const UIDrawItem& item, std::string_view chars) {
    // Layout and runs are kept between calls to reuse their storage. Each call overwrites them, so
    // this function must not run on two threads at once.
    static engine::TextLayout layout;
    static std::vector<engine::TextRun> runs;
    const std::string_view text = chars.substr(item.textLook.start, item.textLook.length);
    const float boxW = item.rect.width, boxH = item.rect.height;
    if (text.empty() || boxW <= 0 || boxH <= 0 || !Font().loaded()) return {};
    // item.size is the box before scaling and the rectangle is the box on screen: a height of 60
    // drawn 120 high gives a scale of 2.
    const float scale = item.size.y > 0 ? boxH / item.size.y : 1;
    engine::BuildTextRuns(text, item.textLook, item.color, runs);
    layout.Layout(text, runs, scale, boxW, item.textLook.lineSpacing, Font());
    if (layout.quads().empty()) return {};
    // Alignments are numbered in rows of three, so dividing by 3 leaves 0 for top, 1 for middle
    // and 2 for bottom.
    const int row = int(item.textLook.alignment) / 3;
    // The height of the text's upper edge above the bottom of the box, as y grows upwards. For a
    // box of 60 and a text of 30 it is 60 at the top, 45 in the middle and 30 at the bottom.
    float top = boxH;
    if (row == 1) top = std::round((boxH + layout.height()) * 0.5f);
    else if (row == 2) top = layout.height();
    // Starts inside out so that the first visible quad sets all four sides. If there are only
    // spaces it stays that way, and the check after the loop returns an empty box.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::TextLayout::Quad& q : layout.quads()) {
        if (q.x1 <= q.x0 || q.y1 == q.y0) continue;  // spaces
        x0 = std::min({x0, q.x0, q.x1});
        x1 = std::max({x1, q.x0, q.x1});
        y0 = std::min({y0, q.y0, q.y1});
        y1 = std::max({y1, q.y0, q.y1});
    }
    if (x1 < x0) return {};
    return {item.rect.x + x0, item.rect.y + top + y0, x1 - x0, y1 - y0};
}

// The box on screen of a 3D text's glyphs as view `v` draws them; empty behind the viewer.
Rect WorldGlyphBox(const engine::TextItem& t, std::string_view chars, const engine::RenderView& v, Rect screen) {
    static engine::TextLayout layout;
    static std::vector<engine::TextRun> runs;
    if (chars.empty() || !Font().loaded()) return {};
    // Gives the placement whose At turns a quad's flat coordinates into a point in the world,
    // using the view's right and up directions.
    const engine::TextPlacement at = engine::PlaceText(t, chars, v.right, v.up, Font(), layout, runs);
    const float w = screen.width * v.viewport.width, h = screen.height * v.viewport.height;
    // Half the height seen at a distance of 1. With a field of view of 90 degrees it is 1, so at
    // aspect 1 a point 5 to the right at depth 10 lands at (0.5 + 1) / 2, three quarters of the
    // way across the view.
    const float tanHalf = std::tan(v.fieldOfView * 0.5f * engine::Mathf::Deg2Rad), aspect = w / h;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::TextLayout::Quad& q : layout.quads()) {
        if (q.x1 <= q.x0 || q.y1 == q.y0) continue;  // spaces
        // All four corners are projected, since with perspective or a tilted text any of them can
        // be the outermost.
        for (const engine::Vector3 p : {at.At(q.x0, q.y0), at.At(q.x0, q.y1), at.At(q.x1, q.y0), at.At(q.x1, q.y1)}) {
            const engine::Vector3 d = p - v.eye;
            const float z = engine::Vector3::Dot(d, v.forward);
            // One corner outside the clip range drops the whole text. The test comes before the
            // divisions by z below.
            if (z < v.nearClip || z > v.farClip) return {};
            const float sx = screen.width * v.viewport.x + (engine::Vector3::Dot(d, v.right) / (z * tanHalf * aspect) + 1) * 0.5f * w;
            const float sy = screen.height * v.viewport.y + (engine::Vector3::Dot(d, v.up) / (z * tanHalf) + 1) * 0.5f * h;
            x0 = std::min(x0, sx);
            x1 = std::max(x1, sx);
            y0 = std::min(y0, sy);
            y1 = std::max(y1, sy);
        }
    }
    if (x1 < x0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string Describe(const UIDrawItem& item, std::string_view chars) {
    std::string s = engine::PathOf(item.graphic->gameObject());
    // start and length are used for text items alone; for other graphics the path has to do.
    if (item.text) s += " \"" + std::string(chars.substr(item.textLook.start, item.textLook.length)) + "\"";
    return s;
}

std::string Box(Rect r) {
    char text[64];
    std::snprintf(text, sizeof text, "[%.0f,%.0f %.0fx%.0f]", double(r.x), double(r.y), double(r.width), double(r.height));
    return text;
}

// french holds every French string, and englishOnly the English strings whose entry reads
// differently in French or has no French string.
struct Tables {
    std::set<std::string> french, englishOnly;
};

const Tables& Localised() {
    // Filled on the first call and kept. CheckScreen asks for it only on French screens, so other
    // checks never open the locale files. A file that is missing or not JSON makes the parse
    // throw.
    static const Tables tables = [] {
        auto read = [](const char* language) {
            std::ifstream in(std::string(OVERLANE_ASSET_DIR) + "/locales/" + language + ".json");
            return nlohmann::json::parse(in);
        };
        const nlohmann::json en = read("en"), fr = read("fr");
        Tables t;
        for (const auto& e : fr.items())
            if (e.value().is_string()) t.french.insert(e.value().get<std::string>());
        for (const auto& e : en.items()) {
            if (!e.value().is_string()) continue;
            const std::string english = e.value().get<std::string>();
            const auto f = fr.find(e.key());
            // An entry that reads the same in both languages is no sign of a missing translation
            // and stays out. If the same English text also stands under another key with a
            // different translation, it does get in, which is why CheckScreen consults the French
            // set as well.
            if (f == fr.end() || !f->is_string() || f->get<std::string>() != english) t.englishOnly.insert(english);
        }
        return t;
    }();
    return tables;
}

// Needs two unaccented letters, so "10,000" or "x2" is not judged as a label.
bool Letters(std::string_view text) {
    int n = 0;
    for (char c : text) n += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return n >= 2;
}

// Whether the sprite's body (inside its sliced border, or all of it) has no pixel short of
// opaque: a panel drawn at 90 % lets what lies under it read through however it is tinted.
bool OpaqueBody(const engine::Sprite& sprite) {
    const engine::Texture2D* t = sprite.texture.get();
    // Without pixels to look at, the picture counts as opaque.
    if (!t || t->pixels.empty()) return true;
    const Rect r = sprite.rect.width > 0 ? sprite.rect : Rect{0, 0, float(t->width), float(t->height)};
    // x and z trim the left and right, y and w the two vertical ends: a sprite 32 wide with
    // borders of 8 is scanned from column 8 to 23. Clamping to the texture keeps the pixel index
    // in range. If the borders leave no body, nothing is scanned and the sprite counts as opaque.
    const int x0 = std::max(0, int(r.x + sprite.border.x)), x1 = std::min(t->width, int(r.xMax() - sprite.border.z));
    const int y0 = std::max(0, int(r.y + sprite.border.y)), y1 = std::min(t->height, int(r.yMax() - sprite.border.w));
    // Pixels are four bytes each with alpha last, hence the + 3. A single pixel below 255 settles
    // it.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (t->pixels[(size_t(y) * size_t(t->width) + size_t(x)) * 4 + 3] < 255) return false;
    return true;
}

bool Opaque(const UIDrawItem& item) {
    // A picture kept to its aspect leaves part of its rectangle bare.
    if (!item.image || item.color.a < 1.0f || !item.look.fillCenter || item.look.preserveAspect) return false;
    if (item.look.type == engine::ImageType::Filled && item.look.fillAmount < 1) return false;
    // An image without a sprite is a plain block of its colour, whose alpha was checked above.
    return !item.look.sprite || OpaqueBody(*item.look.sprite);
}

// An opaque image drawn between `from` and `to` (exclusive) that hides `area` under it. Anything
// less than opaque, a dimmer too, lets the text under it read through.
bool HiddenBetween(const std::vector<UIDrawItem>& items, size_t from, size_t to, Rect area) {
    // One image must hide the whole area by itself; two that cover half each do not count. The
    // pixel scan in Opaque comes last because it is the costly part.
    for (size_t k = from + 1; k < to; ++k)
        if (Contains(ShownPart(items[k]), area) && Opaque(items[k])) return true;
    return false;
}

// Not a control, and over much of the screen or the whole of the control: a layer laid over
// the screen on purpose, where a panel that only overlaps a control is a clash.
bool IsBackdrop(const UIDrawItem& t, Rect screen, Rect control) {
    // Goes up through the parents, so a button's label or icon counts as part of that button and
    // not as a backdrop.
    for (const engine::Transform* p = &t.graphic->transform(); p; p = p->parent())
        if (p->gameObject().GetComponent<engine::Selectable>()) return false;
    const Rect part = Intersect(ShownPart(t), screen);
    // On a 1280 by 720 screen the limit is 276,480 square pixels, so a layer of 700 by 400 is just
    // large enough.
    return part.width * part.height >= 0.3f * screen.width * screen.height || Contains(part, control);
}

// An inactive object hides everything below it, but a disabled or fully transparent graphic does
// not hide its children, so the search goes on beneath it.
bool HasGraphicShown(const engine::Transform& t) {
    if (!t.gameObject().activeSelf()) return false;
    if (auto* g = t.gameObject().GetComponent<engine::Graphic>(); g && g->enabled() && g->color.a > 0) return true;
    for (const engine::Transform* child : t.children())
        if (HasGraphicShown(*child)) return true;
    return false;
}

}  // namespace

std::vector<ScreenFault> CheckScreen(const ScreenCheckOptions& options) {
    std::vector<ScreenFault> faults;
    const engine::RenderFrame& frame = engine::RenderFrame::Get();
    const std::vector<UIDrawItem>& items = frame.uiItems;
    const std::string_view chars = frame.uiChars;
    const Rect screen = ScreenRect();

    // Texts: inside their rectangles, apart from each other, French where they are localised.
    std::vector<std::pair<size_t, Rect>> texts;
    for (size_t i = 0; i < items.size(); ++i) {
        const UIDrawItem& item = items[i];
        if (!item.text) continue;
        const Rect shown = Intersect(ShownPart(item), screen);
        if (shown.width <= 0 || shown.height <= 0) continue;  // parked off screen
        const Rect glyphs = GlyphBox(item, chars);
        if (glyphs.width <= 0) continue;
        // Compares with the full rectangle and not the part inside the masks, because text cut by
        // a scrolling view is no fault.
        if (!Contains(item.rect, glyphs))
            faults.push_back({"text-outside-rect", Describe(item, chars) + " glyphs " + Box(glyphs) + " rect " + Box(item.rect)});
        // For overlaps only the visible part of the glyphs matters.
        texts.push_back({i, Intersect(glyphs, shown)});
        const std::string text(chars.substr(item.textLook.start, item.textLook.length));
        // The cheap tests come first, and the locale files are read only when both pass. A text
        // that is also some entry's French is accepted.
        if (options.french && Letters(text) && Localised().englishOnly.count(text) && !Localised().french.count(text) &&
            std::find(options.names.begin(), options.names.end(), text) == options.names.end())
            faults.push_back({"english-label", Describe(item, chars)});
    }
    // Indices rise with draw order, so a is always drawn before b, as HiddenBetween expects of its
    // from and to.
    for (size_t a = 0; a < texts.size(); ++a)
        for (size_t b = a + 1; b < texts.size(); ++b) {
            const Rect overlap = Intersect(texts[a].second, texts[b].second);
            // Glyphs must overlap by more than the slack in both directions; boxes that merely
            // touch pass.
            if (overlap.width <= kSlack || overlap.height <= kSlack) continue;
            if (HiddenBetween(items, texts[a].first, texts[b].first, overlap)) continue;
            faults.push_back({"texts-overlap", Describe(items[texts[a].first], chars) + " and " +
                                                   Describe(items[texts[b].first], chars) + " at " + Box(overlap)});
        }

    // 3D texts: apart from each other where no opaque UI lies over them. A text with several
    // materials is listed once for each; its first stands for it.
    for (const engine::RenderView& view : frame.views) {
        std::vector<std::pair<const engine::TextItem*, Rect>> shown;
        for (const engine::TextItem& t : frame.texts) {
            if (!(view.cullingMask & (1 << (t.layer & 31))) || t.color.a <= 0.05f) continue;
            // Compares with the last text kept, so this relies on the entries of one text
            // following each other.
            if (!shown.empty() && shown.back().first->textStart == t.textStart) continue;
            const Rect glyphs = Intersect(WorldGlyphBox(t, frame.TextOf(t), view, screen), screen);
            if (glyphs.width > 0 && glyphs.height > 0) shown.push_back({&t, glyphs});
        }
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b) {
                const Rect overlap = Intersect(shown[a].second, shown[b].second);
                if (overlap.width <= kSlack || overlap.height <= kSlack) continue;
                // More lenient than HiddenBetween: an image counts as cover from an alpha of 0.85,
                // and its sprite's pixels are not looked at.
                if (std::any_of(items.begin(), items.end(), [&](const UIDrawItem& ui) {
                        return ui.image && ui.color.a >= 0.85f && Contains(ShownPart(ui), overlap);
                    }))
                    continue;
                faults.push_back({"world-texts-overlap", "\"" + std::string(frame.TextOf(*shown[a].first)) + "\" and \"" +
                                                             std::string(frame.TextOf(*shown[b].first)) + "\" at " + Box(overlap)});
            }
    }

    // Controls: their centres free and on screen. A large layer that catches presses over a
    // control is a pop-up's backdrop: what lies under it waits until the pop-up goes.
    const std::vector<UIDrawItem>& targets = engine::UIRenderList::Get().raycastTargets();
    // Targets are walked in draw order, and only those after the control's own graphic can lie
    // over it. A control whose graphic is not among the targets is never taken to be under a
    // backdrop.
    auto underBackdrop = [&](const UIDrawItem& control, engine::Vector2 at) {
        bool after = false;
        const Rect rect = ShownPart(control);
        for (const UIDrawItem& t : targets) {
            if (t.graphic == control.graphic) after = true;
            else if (after && engine::HitTest(t, at) && IsBackdrop(t, screen, rect)) return true;
        }
        return false;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const UIDrawItem& item = items[i];
        const engine::SceneObject& o = item.graphic->gameObject();
        auto* control = o.GetComponent<engine::Selectable>();
        // The Selectable must sit on the same object as the drawn graphic, so a button's label is
        // not checked as a control of its own.
        if (!control || !control->isActiveAndEnabled() || !control->IsInteractable()) continue;
        const Rect shown = ShownPart(item);
        if (shown.width <= 0 || shown.height <= 0 || Intersect(shown, screen).width <= 0 ||
            Intersect(shown, screen).height <= 0)
            continue;  // parked off screen
        // Controls wholly outside were skipped above, so what fails here is cut by the screen's
        // edge.
        if (!Contains(screen, shown)) {
            faults.push_back({"control-off-screen", Describe(item, chars) + " at " + Box(shown)});
            continue;
        }
        // Must come before the search for a cover, or each control beneath an open pop-up would be
        // reported.
        if (underBackdrop(item, shown.Center())) continue;
        if (const engine::SceneObject* cover = engine::CoveringTarget(o, shown.Center())) {
            faults.push_back({"control-covered", Describe(item, chars) + " under " + engine::PathOf(*cover)});
            continue;
        }
        // A free centre in a control that others hide for the most part still reads as theirs.
        constexpr int kGrid = 5;
        int hidden = 0;
        const engine::SceneObject* cover = nullptr;
        for (int gx = 0; gx < kGrid; ++gx)
            for (int gy = 0; gy < kGrid; ++gy) {
                // Samples the middles of 25 cells: for a width of 200, at 20, 60, 100, 140 and 180
                // from the left.
                const engine::Vector2 at{shown.x + shown.width * (gx + 0.5f) / kGrid, shown.y + shown.height * (gy + 0.5f) / kGrid};
                if (const engine::SceneObject* c = engine::CoveringTarget(o, at); c && !underBackdrop(item, at)) {
                    ++hidden;
                    cover = c;
                }
            }
        // More than half means 13 of the 25 points, and cover is then set. With several covers the
        // last one found is named.
        if (2 * hidden > kGrid * kGrid)
            faults.push_back({"control-covered", Describe(item, chars) + " mostly under " + engine::PathOf(*cover)});
    }

    // Panels the game shows on a canvas that nothing draws.
    const auto& spans = engine::UIRenderList::Get().canvasSpans();
    for (const auto& owned : engine::Runtime::Current().objects()) {
        auto* canvas = owned->GetComponent<engine::Canvas>();
        if (!canvas || owned->IsDestroyed() || !canvas->isActiveAndEnabled()) continue;
        // A nested canvas that does not sort for itself is left to the root canvas it belongs to.
        if (!canvas->isRootCanvas() && !canvas->overrideSorting) continue;
        if (std::any_of(spans.begin(), spans.end(), [&](const auto& s) { return s.canvas == canvas; })) continue;
        // Each direct child with something to show gives its own fault, so the report names the
        // panel and not just the canvas.
        for (const engine::Transform* child : canvas->transform().children())
            if (HasGraphicShown(*child))
                faults.push_back({"panel-not-drawn", engine::PathOf(child->gameObject()) + " on " + owned->name()});
    }
    return faults;
}
