/*
 * Forwards static calls to the Application service of the current runtime, so two runtimes keep
 * separate settings.
 */
#include "engine/render/application.h"

#include "engine/core/runtime.h"

namespace engine {

Application& Application::State() { return Runtime::Current().Service<Application>(); }

int Application::targetFrameRate() { return State().targetFrameRate_; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate_ = framesPerSecond; }
Application::Platform Application::platform() { return State().platform_; }
void Application::SetPlatform(Platform platform) { State().platform_ = platform; }
// The reference is to the service's own string, so a later SetVersion changes what it reads.
const std::string& Application::version() { return State().version_; }
void Application::SetVersion(std::string version) { State().version_ = std::move(version); }
void Application::Quit() { Runtime::Current().RequestQuit(); }

}  // namespace engine
