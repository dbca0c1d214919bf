// The progress snapshot the server sends back: the envelope and the record inside it. A record
// that decodes encodes to a text that decodes to the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "game/core/json_constants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto envelope = game::LoadUserData::FromJson(text)) {
        const auto again = game::LoadUserData::FromJson(envelope->ToJson());
        FUZZ_CHECK(again && again->loadedUserData == envelope->loadedUserData);
        (void)game::JSONConstants::FromJson(envelope->loadedUserData);
    }
    if (const auto record = game::JSONConstants::FromJson(text)) {
        const auto again = game::JSONConstants::FromJson(record->ToJson());
        FUZZ_CHECK(again && *again == *record);
    }
    return 0;
}
