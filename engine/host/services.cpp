#include "engine/host/services.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"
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

}  // namespace engine
