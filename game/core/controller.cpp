/*
 * Hands out the CONTROLLER instance that belongs to the current engine runtime.
 */
#include "game/core/controller.h"

#include "engine/core/runtime.h"

namespace game {

CONTROLLER& CONTROLLER::Get() { return engine::Runtime::Current().PerRuntime<CONTROLLER>(); }

}  // namespace game
