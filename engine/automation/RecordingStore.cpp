/*
 * Passes every call to the inner store and notes in start_ the values that were saved before the
 * run wrote them. A read is noted once, under the first type that finds a value. A write or delete
 * marks its key first, so later reads of it are the run's own and stay out.
 */
#include "engine/automation/RecordingStore.h"

namespace engine {

// A value of the asked type is there when two different fallbacks give the same answer.
int RecordingStore::GetInt(std::string_view key, int fallback) const {
    const int value = inner_->GetInt(key, fallback);
    // With fallback 0 the second read uses -1: a saved 0 answers 0 twice and is noted, a missing
    // key answers 0 and -1 and is not.
    if (Untouched(key) && !start_.contains(key) && inner_->GetInt(key, ~fallback) == value) {
        start_.emplace(std::string(key), value);
    }
    return value;
}

float RecordingStore::GetFloat(std::string_view key, float fallback) const {
    const float value = inner_->GetFloat(key, fallback);
    const float other = fallback == 0.0f ? 1.0f : 0.0f;
    if (Untouched(key) && !start_.contains(key) && inner_->GetFloat(key, other) == value) {
        start_.emplace(std::string(key), value);
    }
    return value;
}

std::string RecordingStore::GetString(std::string_view key, std::string_view fallback) const {
    std::string value = inner_->GetString(key, fallback);
    if (Untouched(key) && !start_.contains(key) && inner_->HasKey(key) &&
        inner_->GetString(key, std::string(fallback) + "?") == value) {
        start_.emplace(std::string(key), value);
    }
    return value;
}

void RecordingStore::SetInt(std::string_view key, int value) {
    Written(key);
    inner_->SetInt(key, value);
}

void RecordingStore::SetFloat(std::string_view key, float value) {
    Written(key);
    inner_->SetFloat(key, value);
}

void RecordingStore::SetString(std::string_view key, std::string_view value) {
    Written(key);
    inner_->SetString(key, value);
}

void RecordingStore::DeleteKey(std::string_view key) {
    Written(key);
    inner_->DeleteKey(key);
}

void RecordingStore::DeleteAll() {
    // One flag also covers keys not named so far; start_ keeps what was read earlier.
    everythingWritten_ = true;
    inner_->DeleteAll();
}

}  // namespace engine
