#pragma once

// A scene of race size for frame-cost checks: 2,000 objects with per-frame components, 300
// endless tweens, 40 box colliders crossing each other and 200 UI widgets. Call inside a
// runtime; the UI draw list is rebuilt every frame in the draw phase, as the desktop backend does.
void BuildRaceSizedScene();
