#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/automation/RunRecord.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

// The saved store as a run record needs it: every value the game reads
// before it has written that key itself is noted as it was, so that a replay
// can start from exactly the saved values the run used, and no others.
class RecordingStore final : public KeyValueStore {
public:
    explicit RecordingStore(std::unique_ptr<KeyValueStore> inner) : inner_(std::move(inner)) {}

    const std::map<std::string, StartValue, std::less<>>& StartValues() const { return start_; }

    void BeginFrame() override { inner_->BeginFrame(); }
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    bool Untouched(std::string_view key) const { return !everythingWritten_ && !written_.contains(key); }
    void Written(std::string_view key) { written_.emplace(key); }

    std::unique_ptr<KeyValueStore> inner_;
    // Reads are const to the game; what they note is the recording's own business.
    mutable std::map<std::string, StartValue, std::less<>> start_;
    std::set<std::string, std::less<>> written_;
    bool everythingWritten_ = false;
};

}  // namespace engine
