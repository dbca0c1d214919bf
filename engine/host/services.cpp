/*
 * Hands out the current runtime's HTTP client, device queries and input, and on first use of the
 * client or the input also registers the system that drives it in Phase::Input.
 */
#include "engine/host/services.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/net/http.h"

namespace engine {

Http& HttpService() {
    Runtime& rt = Runtime::Current();
    // An Http that is already there means its pump was added with it, so one runtime pumps once
    // per frame.
    if (Http* http = rt.FindService<Http>()) return *http;
    Http& http = rt.Service<Http>();
    rt.AddSystem(Phase::Input, [&http] { http.Pump(); });
    return http;
}

Device& DeviceService() { return Runtime::Current().Service<Device>(); }

namespace {
// Present once the frame-start system of Input is registered.
struct InputFrameStart {};
}  // namespace

Input& InputService() {
    Runtime& rt = Runtime::Current();
    Input& input = rt.Service<Input>();
    // The marker, not the presence of Input, tells whether the system was added, so repeated calls
    // add it once.
    if (rt.FindService<InputFrameStart>()) return input;
    rt.Service<InputFrameStart>();
    rt.AddSystem(Phase::Input, [&rt, &input] {
        input.BeginFrame(rt.unscaledDeltaTime());
        for (const AppEvent& e : input.PopFocusEvents()) {
            if (e.kind == AppEvent::Kind::Focus) rt.SendApplicationFocus(e.value);
            else rt.SendApplicationPause(e.value);
        }
    });
    return input;
}

}  // namespace engine
