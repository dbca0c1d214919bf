#pragma once
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

// A debug line as the render record carries it.
struct DebugLineItem {
    Vector3 start, end;
    Color color;
    bool depthTest = true;
};

// The development aids of a runtime: debug lines that last their duration, a pause request
// and the console's clears. Nothing in the shipped game uses them.
class DeveloperConsole {
public:
    static DeveloperConsole& Get();

    // Drawn in every frame built until `duration` seconds of game time have passed; with 0,
    // in the next built frame only.
    void AddLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest);
    // The lines to draw at `now`; those whose time is over afterwards go.
    void TakeLines(double now, std::vector<DebugLineItem>& out);

    void RequestBreak() { breakRequested_ = true; }
    bool breakRequested() const { return breakRequested_; }
    void ClearConsole() { ++clears_; }
    int clears() const { return clears_; }

private:
    struct Entry {
        DebugLineItem line;
        double until = 0;
    };
    std::vector<Entry> lines_;
    bool breakRequested_ = false;
    int clears_ = 0;
};

}  // namespace engine
