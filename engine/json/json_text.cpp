#include "engine/json/json_text.h"

namespace engine {

nlohmann::json ParseOrNull(std::string_view text) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}

std::string RawText(const nlohmann::json& value) {
    if (value.is_discarded()) return "null";
    return value.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
