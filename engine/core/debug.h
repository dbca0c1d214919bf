#pragma once
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine::Debug {

// The current runtime's log channel; the game switches it off at start.
void SetLogEnabled(bool enabled);
bool logEnabled();
void Log(std::string_view message);
void LogError(std::string_view message);
void LogWarning(std::string_view message);
// Development aids: a pause request, a console clear and a line in the render record.
void Break();
void ClearDeveloperConsole();
void DrawLine(Vector3 start, Vector3 end, Color color, float duration = 0, bool depthTest = true);

}  // namespace engine::Debug
