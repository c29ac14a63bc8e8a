#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace engine {

// Settings that live only as long as the object: for tests and tools, and the
// read cache behind SqliteStore. Each key holds one value of one type.
class MemoryStore final : public KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // The value under `key`, or null if there is none. Valid until that key changes.
    const Value* Find(std::string_view key) const;
    std::vector<std::string> Keys() const;
    std::size_t Size() const { return values_.size(); }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };

    template <typename T>
    const T* FindAs(std::string_view key) const;

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine
