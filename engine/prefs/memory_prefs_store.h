/*
 * Holds preferences in one ordered map inside the object, each key paired with a variant whose
 * active alternative is also the stored type. Nothing is written outside the process, so the
 * inherited empty group methods are enough here.
 */
#pragma once
#include <map>
#include <variant>

#include "engine/prefs/prefs_store.h"

namespace engine {

// A store that lives as long as the object: the default of the Prefs facade and of tests.
class MemoryPrefsStore final : public PrefsStore {
public:
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;

    bool HasKey(std::string_view key) const override;
    std::optional<PrefType> TypeOf(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    const T* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);

    // std::less<> lets a string_view be looked up without building a std::string. String
    // comparison goes by bytes, which is the order Keys() has to give.
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
