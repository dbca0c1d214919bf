#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/script_command.h"
#include "engine/math/vector.h"

namespace engine {

class Runtime;
class SceneObject;

// The first shown object with that name or path (a bare name may also match hidden ones): a UI
// object is shown when it, or something it holds, is drawn (on a canvas a rendering camera or
// the overlay draws), on screen and not fully transparent; an object outside the UI is shown
// while it is active. Null when none.
SceneObject* FindShown(std::string_view nameOrPath);
// The object whose pointer-catching graphic is drawn on top at the screen point, when it is
// neither `object` nor one of its children: what takes a press meant for `object` there.
const SceneObject* CoveringTarget(const SceneObject& object, Vector2 point);
// "A/B/C" from the root down to the object.
std::string PathOf(const SceneObject& object);
// Where a player presses to tap the shown UI object: the centre of its drawn graphic, which
// nothing drawn on top takes (of several shown objects of a bare name, the first one free).
// False with the reason in `why` when there is none.
bool TapPoint(std::string_view nameOrPath, Vector2& point, std::string& why);
// The centre of where the UI shows the object's graphic in screen pixels, as the pointer routing
// sees it (this also places graphics of canvases drawn through a camera); inside a mask or at the
// screen's edge, the centre of the part that shows. False when its graphic is not drawn.
bool DrawnCentre(const SceneObject& object, Vector2& centre);

// Runs a script of input commands against the current runtime, one step after another, frame
// by frame: BeforeFrame() before each Runtime::Step, AfterFrame(dt) after it. Each finished
// step is echoed on `out` as "script: line N ok"; a step that cannot be done stops the script
// with one line "overlane: script line N: ..." on `err`. The end of the script, or "quit",
// asks the runtime to quit.
class ScriptRunner {
public:
    enum class State { Running, Finished, Failed };

    ScriptRunner(std::vector<std::string> lines, Runtime& runtime, FILE* out = stdout, FILE* err = stderr);
    // Unreadable: the file cannot be read. OverLimit: it is larger than kMaxScriptBytes or a line
    // is longer than kMaxLineBytes (a device such as /dev/zero never ends).
    enum class LoadError { None, Unreadable, OverLimit };
    static constexpr size_t kMaxScriptBytes = 1 << 20;
    static constexpr size_t kMaxLineBytes = 4096;

    // The script in the file, waiting on `loadingScreen` (the object whose presence means a
    // loading screen still shows; empty: none); a UTF-8 byte-order mark at its start is skipped.
    // Null, said on `err` and in `error`, when it cannot be used.
    static std::unique_ptr<ScriptRunner> Load(const std::string& path, Runtime& runtime, std::string loadingScreen,
                                              FILE* err = stderr, LoadError* error = nullptr);

    // The lines of a script's text, a leading UTF-8 byte-order mark skipped; false with `error`
    // when a line is longer than kMaxLineBytes.
    static bool SplitScript(std::string_view text, std::vector<std::string>& lines, std::string& error);

    void SetLoadingScreen(std::string nameOrPath) { loadingScreen_ = std::move(nameOrPath); }

    void BeforeFrame();
    void AfterFrame(float unscaledDeltaTime);
    State state() const { return state_; }

private:
    enum class Phase { Idle, Started, Releasing };

    // Starts lines until one needs frames to finish.
    void Advance();
    // False when the script stops at this step (it failed, or it is quit).
    bool Start(const ScriptCommand& command);
    void Update(double dt);
    void Finish();
    void Fail(const std::string& message);
    bool SceneReady(const std::string& scene) const;
    // Why wait-scene is still waiting.
    std::string SceneState(const std::string& scene) const;
    // The screen point at the centre of a shown, uncovered UI object, false with a message when none.
    bool CentreOf(const std::string& nameOrPath, Vector2& point);
    void Pointer(bool down);

    std::vector<std::string> lines_;
    Runtime& runtime_;
    FILE* out_;
    FILE* err_;
    std::string loadingScreen_;
    size_t next_ = 0;  // index of the next line to start
    size_t line_ = 0;  // 1-based number of the running step
    ScriptCommand command_;
    Phase phase_ = Phase::Idle;
    // Game time of the running step; a float would stop growing after days of small steps.
    double elapsed_ = 0;
    Vector2 point_;
    Vector2 dragFrom_;
    State state_ = State::Running;
};

}  // namespace engine
