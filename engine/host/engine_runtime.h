#pragma once
#include "engine/core/runtime.h"
#include "engine/host/frame_schedule.h"

namespace engine {

// A runtime with every engine service and the full frame schedule: what Host runs, and what
// tests of the engine's modules make per case.
class EngineRuntime : public Runtime {
public:
    explicit EngineRuntime(RuntimeConfig config = {}) : Runtime(config) { InstallEngine(*this); }
};

}  // namespace engine
