// A --script file: split into lines within the limits, each line parsed into a command.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/script_command.h"
#include "engine/host/script_runner.h"
#include "fuzz/fuzz_check.h"

// A script that SplitScript refuses ends the run without a finding. For an accepted one, each line
// must keep to the length limit and hold no newline, and a line that parses must give a finite,
// non-negative time and a finite value. Lines the parser rejects are passed over.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::string error;
    if (!engine::ScriptRunner::SplitScript(text, lines, error)) return 0;
    for (const std::string& line : lines) {
        FUZZ_CHECK(line.size() <= engine::ScriptRunner::kMaxLineBytes && line.find('\n') == std::string::npos);
        engine::ScriptCommand command;
        if (engine::ParseScriptLine(line, command, error))
            FUZZ_CHECK(std::isfinite(command.seconds) && command.seconds >= 0 && std::isfinite(command.value));
    }
    return 0;
}
