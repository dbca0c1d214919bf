#pragma once

// A scene of race size for frame-cost checks: 2,000 objects with per-frame components, 300
// endless tweens, 40 box colliders crossing each other and 200 UI widgets. Call inside a
// engine runtime, whose last step records the frame (the UI draw list with it) for drawing.
void BuildRaceSizedScene();
