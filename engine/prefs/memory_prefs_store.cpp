/*
 * Keeps preferences in a map in memory, with one int, float or string per key. Setters go through
 * Put and the typed getters through Find, so a write replaces both value and type, and a read as
 * another type yields the default without converting.
 */
#include "engine/prefs/memory_prefs_store.h"

namespace engine {

template <class T>
const T* MemoryPrefsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    // get_if gives null when the key holds another type: after SetFloat with 2.5, GetInt returns
    // its default. The pointer leads into the map, so the getters copy the value at once.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

void MemoryPrefsStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void MemoryPrefsStore::SetInt(std::string_view key, int value) { Put(key, value); }

void MemoryPrefsStore::SetFloat(std::string_view key, float value) { Put(key, value); }

void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

int MemoryPrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float MemoryPrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

// True whatever the type, so a typed getter may still return its default for this key.
bool MemoryPrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<PrefType> MemoryPrefsStore::TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // The value variant lists the types in PrefType's order.
    return PrefType(it->second.index());
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // erase must not be given end(), so a missing key is simply left alone.
    if (it != values_.end()) values_.erase(it);
}

void MemoryPrefsStore::DeleteAll() { values_.clear(); }

std::vector<std::string> MemoryPrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    // The keys are copied, so the caller may delete entries while walking the list.
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

}  // namespace engine
