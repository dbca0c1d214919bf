#pragma once

namespace engine {

class Http;
class Device;

// The current runtime's HTTP client (its results are delivered at the start of each frame)
// and device queries.
Http& HttpService();
Device& DeviceService();

}  // namespace engine
