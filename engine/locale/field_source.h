#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using FieldValue = std::variant<int64_t, double, bool, std::string>;

// Named values that fill the placeholders of a localised text.
class FieldSource {
public:
    virtual ~FieldSource() = default;
    // Nothing when there is no field of that name.
    virtual std::optional<FieldValue> GetField(std::string_view name) const = 0;
};

}  // namespace engine
