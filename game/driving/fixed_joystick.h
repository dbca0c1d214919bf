#pragma once
#include "game/driving/joystick.h"

namespace game {

// The stick that stays where the layout puts it.
class FixedJoystick : public Joystick {};

}  // namespace game
