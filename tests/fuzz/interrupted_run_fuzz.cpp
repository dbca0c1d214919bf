// The interrupted-run record ("PUFP"), as edited in the store. A record that is accepted is one
// an endless run could write, and it encodes to a text that decodes to the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "game/core/user_progress_saving_constant.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto record = game::UserProgressSavingConstant::Parse(text);
    if (!record) return 0;
    FUZZ_CHECK(record->WithinRunBounds());
    const auto again = game::UserProgressSavingConstant::Parse(record->ToJson());
    FUZZ_CHECK(again && *again == *record);
    return 0;
}
