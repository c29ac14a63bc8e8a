/*
 * Keeps each setting in one hash map as a variant, so the type last written decides which getter
 * finds it. The typed getters go through FindAs, which uses Find, and fall back when either gives
 * null. Lookups take the string_view as it is, and a std::string key is made only when a new entry
 * is added.
 */
#include "engine/storage/MemoryStore.h"

namespace engine {

// No conversion between types: after SetInt("a", 3), GetFloat("a", 1.5f) gives 1.5.
template <typename T>
const T* MemoryStore::FindAs(std::string_view key) const {
    const Value* value = Find(key);
    return value ? std::get_if<T>(value) : nullptr;
}

const MemoryStore::Value* MemoryStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int MemoryStore::GetInt(std::string_view key, int fallback) const {
    const int* value = FindAs<int>(key);
    return value ? *value : fallback;
}

float MemoryStore::GetFloat(std::string_view key, float fallback) const {
    const float* value = FindAs<float>(key);
    return value ? *value : fallback;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = FindAs<std::string>(key);
    return value ? *value : std::string(fallback);
}

// Assigning in place keeps per-frame writes to an existing key free of allocations.
void MemoryStore::SetInt(std::string_view key, int value) {
    if (auto it = values_.find(key); it != values_.end()) {
        // Also replaces a float or text held here, so the key changes type.
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

void MemoryStore::SetFloat(std::string_view key, float value) {
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    if (auto it = values_.find(key); it != values_.end()) {
        // A text already here keeps its buffer and reuses it when the new one fits; another type
        // has to be replaced whole.
        if (auto* text = std::get_if<std::string>(&it->second)) {
            text->assign(value);
        } else {
            it->second = std::string(value);
        }
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
}

// True for a value of any type, so a typed getter may still return its fallback.
bool MemoryStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryStore::DeleteKey(std::string_view key) {
    // Erasing by iterator needs no std::string made from the key; a missing key is left alone.
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemoryStore::DeleteAll() {
    values_.clear();
}

// Copies in no particular order, which stay valid when the store changes.
std::vector<std::string> MemoryStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

}  // namespace engine
