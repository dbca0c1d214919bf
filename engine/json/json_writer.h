#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes one flat JSON object with members in call order, the way plain records are sent:
// JsonWriter().Field("a", 1).Field("b", 0.1f).Text() == R"({"a":1,"b":0.1})".
class JsonWriter {
public:
    JsonWriter& Field(std::string_view name, int value);
    // Shortest text that reads back to the same float; NaN and infinities write null.
    JsonWriter& Field(std::string_view name, float value);
    JsonWriter& Field(std::string_view name, bool value);
    JsonWriter& Field(std::string_view name, std::string_view value);
    // Without this, a string literal would pick the bool overload.
    JsonWriter& Field(std::string_view name, const char* value) { return Field(name, std::string_view(value)); }
    JsonWriter& Field(std::string_view name, const std::vector<int>& values);
    JsonWriter& Field(std::string_view name, const std::vector<float>& values);
    JsonWriter& Field(std::string_view name, const std::vector<std::string>& values);
    // Inserts `json` as the member's value unchanged; the caller vouches for it.
    JsonWriter& Raw(std::string_view name, std::string_view json);

    std::string Text() const { return body_ + '}'; }

private:
    void Name(std::string_view name);

    std::string body_ = "{";
};

}  // namespace engine
