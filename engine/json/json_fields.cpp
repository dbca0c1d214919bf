/*
 * Reads typed members out of a parsed JSON object without throwing. Each ReadField overload pairs
 * a converter with ReadScalar or ReadArray, which look the member up and pass its value on. The
 * converters write their output only on success, and that is what keeps the caller's default in
 * place when a member is missing or unfit.
 */
#include "engine/json/json_fields.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// The pointer refers into `obj`, so it is good only while that object lives unchanged. A member
// that is present but null is still returned, and the converters then refuse it.
const nlohmann::json* Member(const nlohmann::json& obj, const char* name) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(name);
    return it == obj.end() ? nullptr : &*it;
}

bool ToInt(const nlohmann::json& value, int& out) {
    constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Tested first because is_number_integer is also true for unsigned values; read as int64_t,
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        uint64_t u = value.get<uint64_t>();
        if (u > uint64_t(hi)) return false;
        out = int(u);
        return true;
    }
    if (value.is_number_integer()) {
        int64_t i = value.get<int64_t>();
        if (i < lo || i > hi) return false;
        out = int(i);
        return true;
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Written as a negated range so that NaN, for which every comparison is false, is refused
        // too. The range check must precede the cast, which is undefined for values that do not
        // fit.
        if (!(d >= double(lo) && d <= double(hi)) || d != std::trunc(d)) return false;
        out = int(d);
        return true;
    }
    return false;
}

bool ToDouble(const nlohmann::json& value, double& out) {
    if (!value.is_number()) return false;
    double d = value.get<double>();
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
}

bool ToFloat(const nlohmann::json& value, float& out) {
    double d = 0;
    // The limit is checked before narrowing: 1e39 is refused, while 0.1 is merely rounded to the
    // nearest float.
    if (!ToDouble(value, d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
    out = float(d);
    return true;
}

bool ToString(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get_ref<const std::string&>();
    return true;
}

template <class T, class Convert>
bool ReadScalar(const nlohmann::json& obj, const char* name, T& out, Convert convert) {
    const nlohmann::json* value = Member(obj, name);
    return value && convert(*value, out);
}

template <class T, class Convert>
bool ReadArray(const nlohmann::json& obj, const char* name, std::vector<T>& out, Convert convert) {
    const nlohmann::json* value = Member(obj, name);
    if (!value || !value->is_array()) return false;
    // Filled apart from `out`, so a failure halfway leaves the old list untouched: [1, 2, "x"]
    // read as ints changes nothing. An empty array succeeds and empties the list.
    std::vector<T> items(value->size());
    for (size_t i = 0; i < items.size(); ++i) {
        if (!convert((*value)[i], items[i])) return false;
    }
    out = std::move(items);
    return true;
}

}  // namespace

bool ReadField(const nlohmann::json& obj, const char* name, int& out) { return ReadScalar(obj, name, out, ToInt); }

bool ReadField(const nlohmann::json& obj, const char* name, float& out) {
    return ReadScalar(obj, name, out, ToFloat);
}

bool ReadField(const nlohmann::json& obj, const char* name, double& out) {
    return ReadScalar(obj, name, out, ToDouble);
}

bool ReadField(const nlohmann::json& obj, const char* name, bool& out) {
    return ReadScalar(obj, name, out, [](const nlohmann::json& value, bool& b) {
        if (!value.is_boolean()) return false;
        b = value.get<bool>();
        return true;
    });
}

bool ReadField(const nlohmann::json& obj, const char* name, std::string& out) {
    return ReadScalar(obj, name, out, ToString);
}

bool ReadField(const nlohmann::json& obj, const char* name, std::vector<int>& out) {
    return ReadArray(obj, name, out, ToInt);
}

bool ReadField(const nlohmann::json& obj, const char* name, std::vector<float>& out) {
    return ReadArray(obj, name, out, ToFloat);
}

bool ReadField(const nlohmann::json& obj, const char* name, std::vector<std::string>& out) {
    return ReadArray(obj, name, out, ToString);
}

}  // namespace engine
