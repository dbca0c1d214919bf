/*
 * Stores debug lines with the game time at which they end.
 */
#include "engine/core/developer_console.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {

DeveloperConsole& DeveloperConsole::Get() { return Runtime::Current().Get<DeveloperConsole>(); }

void DeveloperConsole::AddLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest) {
    lines_.push_back({{start, end, color, depthTest}, Runtime::Current().time() + std::max(duration, 0.0f)});
}

void DeveloperConsole::TakeLines(double now, std::vector<DebugLineItem>& out) {
    // Copying comes before erasing, so a line added at 5.0 with duration 0 is still handed out
    // once at 5.02.
    for (const Entry& e : lines_) out.push_back(e.line);
    std::erase_if(lines_, [now](const Entry& e) { return e.until <= now; });
}

}  // namespace engine
