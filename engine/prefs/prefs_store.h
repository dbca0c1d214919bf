#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrefType { Int, Float, String };

// Key-value store of int, float and text values. Keys are case-sensitive. Reading an absent
// key, or a key stored with another type, gives the default. Writes replace any type.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    // The type the key's value is stored with; nothing when the key is absent.
    virtual std::optional<PrefType> TypeOf(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // The writes between BeginGroup and CommitGroup reach the store as one: a process that ends
    // in between leaves none of them. Reads in between see them. Groups do not nest at this
    // level (Prefs nests them). A store that keeps nothing past the process has nothing to do.
    virtual void BeginGroup() {}
    virtual void CommitGroup() {}

    // Every key, in byte order.
    virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace engine
