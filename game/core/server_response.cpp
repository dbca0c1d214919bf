/*
 * Copies four named members of a JSON object into a response record.
 */
#include "game/core/server_response.h"

#include "engine/json/json_fields.h"
#include "engine/json/json_text.h"

namespace game {

bool ServerResponse::Read(const std::string& json, ServerResponse& out) {
    nlohmann::json doc = engine::ParseOrNull(json);
    // A top-level array, number or null stops here, before any field of `out` is written.
    if (!doc.is_object()) return false;
    engine::ReadField(doc, "status", out.status);
    engine::ReadField(doc, "url", out.url);
    engine::ReadField(doc, "message", out.message);
    engine::ReadField(doc, "challengeId", out.challengeId);
    return true;
}

}  // namespace game
