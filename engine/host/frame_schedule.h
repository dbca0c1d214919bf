#pragma once

namespace engine {

class Runtime;

// Creates every engine service in `runtime` and sets the frame's steps, in this order:
// input events and focus, HTTP completions, UI pointer routing, physics contacts, start,
// update, routines, tweens, late update, UI layout, particles and trails, audio publish,
// destroys, scene loads, and the render-frame hand-off.
void InstallEngine(Runtime& runtime);

}  // namespace engine
