#pragma once
#include "game/support/tap.h"

// The menus' tests name the tap after what it lands on.
inline void TapOn(GameHarness& h, engine::SceneObject& o) { TapAt(h, o); }
