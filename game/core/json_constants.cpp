/*
 * Turns the progress snapshot and its envelope into JSON text and back. Both snapshot methods
 * expand the field list of the header, so a row added there is written and read without a change
 * here.
 */
#include "game/core/json_constants.h"

#include "engine/json/json_fields.h"
#include "engine/json/json_text.h"
#include "engine/json/json_writer.h"

namespace game {

std::string JSONConstants::ToJson() const {
    engine::JsonWriter w;
// A row X(int, userCash) becomes w.Field("userCash", userCash); the member's own name is the JSON
// key.
#define JSON_CONSTANTS_WRITE(type, name) w.Field(#name, name);
    JSON_CONSTANTS_FIELDS(JSON_CONSTANTS_WRITE)
#undef JSON_CONSTANTS_WRITE
    return w.Text();
}

std::optional<JSONConstants> JSONConstants::FromJson(std::string_view text) {
    const nlohmann::json doc = engine::ParseOrNull(text);
    // "{}" passes and gives a snapshot of defaults, while "[]" or "5" gives nullopt.
    if (!doc.is_object()) return std::nullopt;
    JSONConstants c;
#define JSON_CONSTANTS_READ(type, name) engine::ReadField(doc, #name, c.name);
    JSON_CONSTANTS_FIELDS(JSON_CONSTANTS_READ)
#undef JSON_CONSTANTS_READ
    return c;
}

std::string LoadUserData::ToJson() const { return engine::JsonWriter().Field("loadedUserData", loadedUserData).Text(); }

std::optional<LoadUserData> LoadUserData::FromJson(std::string_view text) {
    const nlohmann::json doc = engine::ParseOrNull(text);
    if (!doc.is_object()) return std::nullopt;
    LoadUserData d;
    engine::ReadField(doc, "loadedUserData", d.loadedUserData);
    return d;
}

}  // namespace game
