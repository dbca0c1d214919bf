/*
 * Finds the current runtime's Application and passes quit requests on to that runtime.
 */
#include "engine/device/application.h"

#include "engine/core/runtime.h"

namespace engine {

Application& Application::Get() { return Runtime::Current().Get<Application>(); }

void Application::Quit() { Runtime::Current().RequestQuit(); }

}  // namespace engine
