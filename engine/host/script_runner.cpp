/*
 * Plays script lines as player input spread over frames, and works out where UI objects can be
 * seen and pressed. Before a frame, lines are started until one needs time; after it, the running
 * step checks its condition, releases what it pressed, finishes or fails. phase_ joins the two
 * halves: Idle lets the next line start, any other value leaves the step to the after-frame half.
 * Taps, holds and drags take their point from the visibility helpers, which have the UI draw list
 * built before reading it. Once state_ leaves Running, both halves do nothing.
 */
#include "engine/host/script_runner.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_render_list.h"

namespace engine {

namespace {

// The pointer the desktop backend gives the mouse, which a script stands in for.
constexpr int kPointer = 0;
// Float sums of frame steps fall short of round totals by a little.
constexpr double kTimeSlack = 1e-4;
// A drag moves the pointer steadily over this much real time, then lets go.
constexpr float kDragSeconds = 0.5f;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string Seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", double(s));
    return text;
}

// Where the item shows on screen: inside its mask and the screen; empty when nowhere.
Rect ShownPart(const UIDrawItem& item) {
    // An item from x = -20 to 80 is cut to 0 to 80, so its centre is taken at 40, where it can be
    // pressed, and not at 30.
    float left = std::max(item.rect.xMin(), 0.0f), bottom = std::max(item.rect.yMin(), 0.0f);
    float right = std::min(item.rect.xMax(), float(Screen::Get().width()));
    float top = std::min(item.rect.yMax(), float(Screen::Get().height()));
    if (item.clipped) {
        left = std::max(left, item.clipRect.xMin());
        right = std::min(right, item.clipRect.xMax());
        bottom = std::max(bottom, item.clipRect.yMin());
        top = std::min(top, item.clipRect.yMax());
    }
    // An item wholly outside ends up with its right edge left of its left edge; the clamp to 0
    // lets callers test for "nowhere" by size.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

}  // namespace

bool DrawnCentre(const SceneObject& object, Vector2& centre) {
    const Graphic* graphic = object.GetComponent<Graphic>();
    if (!graphic) return false;
    UIRenderList& list = UIRenderList::Get();
    // Must come before either list is read, or the rectangles could be those of an earlier layout.
    list.Build();
    // Press targets are searched first, as their rectangles are the ones a pointer hits; a graphic
    // that takes no presses can still be found among the drawn items.
    for (const std::vector<UIDrawItem>* items : {&list.raycastTargets(), &list.items()}) {
        for (const UIDrawItem& item : *items) {
            if (item.graphic != graphic) continue;
            const Rect part = ShownPart(item);
            if (part.width <= 0 || part.height <= 0) continue;
            centre = part.Center();
            return true;
        }
    }
    return false;
}

namespace {

// Fully transparent graphics are not in the draw list.
bool Shown(const SceneObject& object) {
    // Objects outside the UI are not judged by the draw list. The callers pass objects that
    // FindAll returned, so being found is enough.
    if (!dynamic_cast<const RectTransform*>(&object.transform())) return true;
    UIRenderList& list = UIRenderList::Get();
    list.Build();
    for (const UIDrawItem& item : list.items()) {
        // Matching by ancestry lets a panel with no graphic of its own count as shown through a
        // visible label inside it.
        if (!item.graphic->transform().IsChildOf(&object.transform())) continue;
        const Rect part = ShownPart(item);
        if (part.width > 0 && part.height > 0) return true;
    }
    return false;
}

}  // namespace

SceneObject* FindShown(std::string_view nameOrPath) {
    for (SceneObject* o : SceneObject::FindAll(nameOrPath))
        if (Shown(*o)) return o;
    return nullptr;
}

namespace {

// What stands in the way of finding a shown object: it is there but switched off or not shown,
// or it is not there.
std::string WhyNotFound(std::string_view nameOrPath) {
    // Called after a search for a shown object has failed. That search had the draw list built for
    // the active UI matches, so the canvas spans are read here without another Build. Only the
    // first active match is explained, from the most specific cause to the most general.
    const std::vector<SceneObject*> active = SceneObject::FindAll(nameOrPath);
    if (!active.empty()) {
        for (const Transform* t = &active.front()->transform(); t; t = t->parent())
            if (auto* canvas = t->gameObject().GetComponent<Canvas>(); canvas && !canvas->enabled())
                return "the object is not shown (its canvas is disabled)";
        // Climbs from a nested canvas to the one looked up in the spans: the root, or the nearest
        // that overrides sorting. A canvas that is not a root has a parent, which the climb relies
        // on.
        if (const Canvas* canvas = FindCanvasAbove(active.front()->transform())) {
            while (!canvas->isRootCanvas() && !canvas->overrideSorting) canvas = FindCanvasAbove(*canvas->transform().parent());
            const auto& spans = UIRenderList::Get().canvasSpans();
            if (std::none_of(spans.begin(), spans.end(), [&](const auto& span) { return span.canvas == canvas; }))
                return "the object is not shown (no rendering camera draws its canvas)";
        }
        return "the object is not shown (off screen or fully transparent)";
    }
    // Keeps the last part of a path: "A/B/C" gives "C". Without a slash, rfind returns npos, and
    // adding 1 wraps to 0, which keeps the whole name.
    const std::string_view name = nameOrPath.substr(nameOrPath.rfind('/') + 1);
    for (const auto& o : Runtime::Current().objects())
        if (!o->IsDestroyed() && !o->activeInHierarchy() && o->name() == name) return "the object is inactive";
    return "no active object with that name or path";
}

}  // namespace

std::string PathOf(const SceneObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

const SceneObject* CoveringTarget(const SceneObject& object, Vector2 point) {
    const SceneObject* hit = EventSystem::Get().Raycast(point);
    // A hit on a child counts as the object's own, so a button's label does not cover the button.
    // Null also comes back when nothing is hit, so it means "not covered", not "a press arrives".
    if (!hit || hit == &object || hit->transform().IsChildOf(&object.transform())) return nullptr;
    return hit;
}

// Tries the matches in FindAll's order and takes the first that is shown and uncovered. `point` is
// written only on success, `why` only on failure.
bool TapPoint(std::string_view nameOrPath, Vector2& point, std::string& why) {
    std::string covered;
    for (SceneObject* o : SceneObject::FindAll(nameOrPath)) {
        if (!Shown(*o)) continue;
        if (!dynamic_cast<const RectTransform*>(&o->transform())) {
            // Ends the whole search, even if a later match would be a UI object.
            why = "not a UI object";
            return false;
        }
        Vector2 at;
        if (!DrawnCentre(*o, at)) {
            // Drawn through what it holds only: the centre of its rectangle.
            Vector3 corners[4];
            static_cast<const RectTransform&>(o->transform()).GetWorldCorners(corners);
            // Corners 0 and 2 are diagonally opposite, so their average is the centre: (10, 20)
            // and (110, 60) give (60, 40).
            at = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        }
        if (const SceneObject* cover = CoveringTarget(*o, at)) {
            // Keeps the first cover met, so the message speaks of the first shown match when all
            // of them are covered.
            if (covered.empty()) {
                char where[48];
                std::snprintf(where, sizeof where, " at (%.0f, %.0f)", double(at.x), double(at.y));
                covered = "covered by " + PathOf(*cover) + where;
            }
            continue;
        }
        point = at;
        return true;
    }
    why = covered.empty() ? WhyNotFound(nameOrPath) : covered;
    return false;
}

ScriptRunner::ScriptRunner(std::vector<std::string> lines, Runtime& runtime, FILE* out, FILE* err)
    : lines_(std::move(lines)), runtime_(runtime), out_(out), err_(err) {}

// A newline at the very end adds no empty line, while blank lines in between are kept so that line
// numbers match the file. A carriage return stays in the line and counts towards its length.
bool ScriptRunner::SplitScript(std::string_view text, std::vector<std::string>& lines, std::string& error) {
    if (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) text.remove_prefix(kUtf8ByteOrderMark.size());
    lines.clear();
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (end - start > kMaxLineBytes) {
            error = "script line " + std::to_string(lines.size() + 1) + ": longer than " + std::to_string(kMaxLineBytes) +
                    " bytes";
            return false;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

std::unique_ptr<ScriptRunner> ScriptRunner::Load(const std::string& path, Runtime& runtime, std::string loadingScreen,
                                                 FILE* err, LoadError* error) {
    auto failed = [&](LoadError why) -> std::unique_ptr<ScriptRunner> {
        if (error) *error = why;
        return nullptr;
    };
    std::ifstream in(path, std::ios::binary);
    // One byte more than the limit: if that byte gets filled, the file is too large, and an
    // endless one is never read further.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer sets the fail and end-of-file bits together, which is the
    // normal case. Failure without end of file means that the open or the read failed.
    if (in.bad() || (!in && !in.eof())) {
        std::fprintf(err, "overlane: cannot read the script %s\n", path.c_str());
        return failed(LoadError::Unreadable);
    }
    text.resize(size_t(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        std::fprintf(err, "overlane: the script %s is larger than %zu bytes\n", path.c_str(), kMaxScriptBytes);
        return failed(LoadError::OverLimit);
    }
    std::vector<std::string> lines;
    if (std::string message; !SplitScript(text, lines, message)) {
        std::fprintf(err, "overlane: %s\n", message.c_str());
        return failed(LoadError::OverLimit);
    }
    if (error) *error = LoadError::None;
    auto runner = std::make_unique<ScriptRunner>(std::move(lines), runtime);
    runner->SetLoadingScreen(std::move(loadingScreen));
    return runner;
}

void ScriptRunner::BeforeFrame() {
    if (state_ == State::Running) Advance();
}

// A step started before this frame gets the frame's time counted in full. Unscaled time keeps
// waits and holds running while the game's time scale is 0.
void ScriptRunner::AfterFrame(float unscaledDeltaTime) {
    if (state_ == State::Running && phase_ != Phase::Idle) Update(unscaledDeltaTime);
}

// Steps that finish at once leave the phase Idle, so several lines can run before the same frame:
// "key a down" and "key b down" reach the game together.
void ScriptRunner::Advance() {
    while (state_ == State::Running && phase_ == Phase::Idle) {
        if (next_ >= lines_.size()) {
            state_ = State::Finished;
            runtime_.RequestQuit();
            return;
        }
        // Moves next_ past the line and keeps the same number as the 1-based line for messages,
        // hence the - 1 when indexing.
        line_ = ++next_;
        std::string error;
        if (!ParseScriptLine(lines_[line_ - 1], command_, error)) return Fail(error);
        if (command_.kind == ScriptCommand::Kind::None) continue;
        elapsed_ = 0;
        // Set before Start, because Start may call Finish or Fail, which put the phase back to
        // Idle.
        phase_ = Phase::Started;
        if (!Start(command_)) return;
    }
}

// Returning true from inside the switch leaves the step running for Update. Leaving by break
// finishes it before the frame.
bool ScriptRunner::Start(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    Input& input = Input::Get();
    switch (c.kind) {
        case Kind::Tap:
        case Kind::Hold:
        case Kind::Drag:
            // CentreOf has already called Fail, so returning false only stops the loop.
            if (!CentreOf(c.name, point_)) return false;
            dragFrom_ = point_;
            Pointer(true);
            return true;
        case Kind::Press: input.InjectKey(c.key, true); return true;
        case Kind::Type: EventSystem::Get().InjectText(c.name); break;
        case Kind::Key: input.InjectKey(c.key, c.down); break;
        case Kind::Focus: input.InjectFocus(c.focused); break;
        case Kind::Tilt: {
            // Only x is replaced; y and z keep their present values.
            const Vector3 now = input.acceleration();
            input.InjectAcceleration({c.value, now.y, now.z});
            break;
        }
        case Kind::Quit:
            // Echoes the line as ok before the state changes. Lines after quit are not run.
            Finish();
            state_ = State::Finished;
            runtime_.RequestQuit();
            return false;
        case Kind::Wait:
            if (c.seconds > 0) return true;
            break;
        case Kind::WaitFor:
            if (!FindShown(c.name)) return true;
            break;
        case Kind::WaitGone:
            // An object that is not shown to begin with passes at once, even if it never existed.
            if (FindShown(c.name)) return true;
            break;
        case Kind::WaitScene:
            if (!SceneReady(c.name)) return true;
            break;
        case Kind::None: break;
    }
    Finish();
    return true;
}

void ScriptRunner::Update(double dt) {
    using Kind = ScriptCommand::Kind;
    elapsed_ += dt;
    const ScriptCommand& c = command_;
    // The release was injected after the previous frame, and the frame just run was the first to
    // see it. Finishing earlier would let the next line's input land in the same frame as the
    // release.
    if (phase_ == Phase::Releasing) return Finish();
    switch (c.kind) {
        case Kind::Wait:
            if (elapsed_ + kTimeSlack >= c.seconds) Finish();
            return;
        case Kind::WaitFor:
            // The condition is checked before the limit, so an object that appears in the very
            // last frame still counts.
            if (FindShown(c.name)) return Finish();
            if (elapsed_ + kTimeSlack >= c.seconds)
                Fail("wait-for " + c.name + ": " + WhyNotFound(c.name) + " after " + Seconds(c.seconds));
            return;
        case Kind::WaitGone:
            if (!FindShown(c.name)) return Finish();
            if (elapsed_ + kTimeSlack >= c.seconds)
                Fail("wait-gone " + c.name + ": still shown after " + Seconds(c.seconds));
            return;
        case Kind::WaitScene:
            if (SceneReady(c.name)) return Finish();
            if (elapsed_ + kTimeSlack >= c.seconds) Fail("wait-scene " + c.name + ": " + SceneState(c.name));
            return;
        case Kind::Tap:
        case Kind::Hold:
            // A tap lets go after one frame: down before frame 1, up after it, done after frame 2.
            // A hold stays down until its seconds have passed.
            if (c.kind == Kind::Hold && elapsed_ + kTimeSlack < c.seconds) return;
            Pointer(false);
            phase_ = Phase::Releasing;
            return;
        case Kind::Drag: {
            // The clamp makes the last move land on the full offset. With 0.1 s frames and DX 100,
            // the pointer goes 20 pixels further after each frame and is released after about
            // five.
            const float t = std::min(1.0f, float(elapsed_ / kDragSeconds));
            point_ = {dragFrom_.x + c.dx * t, dragFrom_.y + c.dy * t};
            Input::Get().InjectPointer(kPointer, PointerAction::Move, point_);
            if (t < 1) return;
            Pointer(false);
            phase_ = Phase::Releasing;
            return;
        }
        case Kind::Press:
            Input::Get().InjectKey(c.key, false);
            phase_ = Phase::Releasing;
            return;
        default: Finish();
    }
}

void ScriptRunner::Finish() {
    phase_ = Phase::Idle;
    std::fprintf(out_, "script: line %zu ok\n", line_);
    // Flushed line by line, so progress can be followed while the run goes on, even when the
    // output is a pipe or a file.
    std::fflush(out_);
}

// Does not ask the runtime to quit; the owner learns of the failure through state().
void ScriptRunner::Fail(const std::string& message) {
    phase_ = Phase::Idle;
    state_ = State::Failed;
    std::fprintf(err_, "overlane: script line %zu: %s\n", line_, message.c_str());
}

bool ScriptRunner::SceneReady(const std::string& scene) const {
    if (runtime_.activeSceneName() != scene) return false;
    // Tests that the loading screen is present, not that it is drawn, so a transparent one still
    // holds the wait.
    return loadingScreen_.empty() || !SceneObject::Find(loadingScreen_);
}

std::string ScriptRunner::SceneState(const std::string& scene) const {
    const std::string after = " after " + Seconds(command_.seconds);
    const std::string& active = runtime_.activeSceneName();
    if (active.empty()) return "not loaded" + after;
    if (active != scene) return "not loaded" + after + " (the scene is " + active + ")";
    // Reached only after SceneReady has said no. With the right scene active, the loading screen
    // is the one cause left.
    return "its loading screen still shows" + after;
}

bool ScriptRunner::CentreOf(const std::string& nameOrPath, Vector2& point) {
    // Names the command for the message; the three kinds that press at a point are the only ones
    // that come here.
    const char* verb = command_.kind == ScriptCommand::Kind::Tap    ? "tap "
                       : command_.kind == ScriptCommand::Kind::Drag ? "drag "
                                                                     : "hold ";
    std::string why;
    if (TapPoint(nameOrPath, point, why)) return true;
    Fail(verb + nameOrPath + ": " + why);
    return false;
}

// Uses point_, which a drag has moved by then, so the release lands where the drag ended.
void ScriptRunner::Pointer(bool down) {
    Input::Get().InjectPointer(kPointer, down ? PointerAction::Down : PointerAction::Up, point_);
}

}  // namespace engine
