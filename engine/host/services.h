#pragma once

namespace engine {

class Http;
class Device;
class Input;

// The current runtime's HTTP client (its results are delivered at the start of each frame)
// and device queries.
Http& HttpService();
Device& DeviceService();
// The frame's input, begun first thing every frame; focus and pause changes reach the
// components' OnApplicationFocus / OnApplicationPause right after.
Input& InputService();

}  // namespace engine
