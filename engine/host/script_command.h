#pragma once
#include <string>
#include <string_view>

#include "engine/input/key_code.h"

namespace engine {

// One line of a run script, parsed.
struct ScriptCommand {
    enum class Kind { None, Wait, WaitFor, WaitGone, WaitScene, Tap, Hold, Drag, Key, Press, Type, Tilt, Focus, Quit };
    // How long wait-for, wait-gone and wait-scene wait at most, in seconds of game time.
    static constexpr float kDefaultLimit = 30;

    Kind kind = Kind::None;  // None: a blank or comment line
    std::string name;        // object name or path, scene, or the text typed
    float seconds = 0;       // wait, hold and the limit of wait-for / wait-gone / wait-scene
    KeyCode key = KeyCode::None;
    bool down = false;       // key
    bool focused = false;    // focus: regained (true) or lost
    float value = 0;         // tilt
    float dx = 0, dy = 0;    // drag, screen pixels (y up)
};

// Parses one line; false with `error` saying what is wrong with it.
bool ParseScriptLine(std::string_view line, ScriptCommand& out, std::string& error);

// The key a script names: a letter, a digit, an arrow ("Left", "LeftArrow"), Escape (also
// "Back"), Return ("Enter"), Space, Tab, Backspace, Delete, Shift/Control/Alt keys and F1 to F12,
// in any case.
KeyCode KeyFromName(std::string_view name);

}  // namespace engine
