#include "engine/host/services.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/net/http.h"

namespace engine {

Http& HttpService() {
    Runtime& rt = Runtime::Current();
    if (Http* http = rt.FindService<Http>()) return *http;
    Http& http = rt.Service<Http>();
    rt.AddSystem(Phase::Input, [&http] { http.Pump(); });
    return http;
}

Device& DeviceService() { return Runtime::Current().Service<Device>(); }

Input& InputService() {
    Runtime& rt = Runtime::Current();
    if (Input* input = rt.FindService<Input>()) return *input;
    Input& input = rt.Service<Input>();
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
