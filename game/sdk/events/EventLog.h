#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

class EventCollector;

// What the stand-ins of the attribution and social services were told, so
// that people who run the game can see its analytics: one JSON line per event
// in "events.log" in the data folder (in memory when there is none), each
// also posted to the collector when the settings name one. An engine service.
class EventLog {
public:
    static constexpr const char* FILE_NAME = "events.log";
    // Past this size the log moves to "events.log.1" (replacing an older one)
    // and starts anew, so a long-lived install keeps at most two files' worth.
    static constexpr std::uintmax_t ROTATE_BYTES = 4u << 20;
    // Lines kept in memory without a data folder; the oldest go first.
    static constexpr std::size_t MEMORY_LINES = 10000;

    explicit EventLog(engine::Engine& engine);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // The event's members follow the local time of the call.
    void Append(const nlohmann::ordered_json& event);

    // Where the lines go; empty without a data folder.
    const std::filesystem::path& File() const { return file_; }
    // The lines kept without a data folder.
    const std::vector<std::string>& Lines() const { return lines_; }
    // For tests: rotate at a smaller size.
    void SetRotateBytes(std::uintmax_t bytes) { rotateBytes_ = bytes; }

private:
    void ReportCollectorTrouble();

    engine::Engine& engine_;
    std::filesystem::path file_;
    std::vector<std::string> lines_;
    bool fileWarned_ = false;
    std::uintmax_t rotateBytes_ = ROTATE_BYTES;
    std::unique_ptr<EventCollector> collector_;
};

// ISO-8601 local time with its offset, e.g. "2024-05-01T09:30:00+02:00".
std::string LocalIsoTime(engine::Engine& engine);

}  // namespace game
