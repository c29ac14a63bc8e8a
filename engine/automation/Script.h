#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Engine;
class ScriptCommands;

// When an event is due: at a moment of unscaled time, or at a frame number.
struct ScriptTime {
    enum class Unit { Seconds, Frames };
    Unit unit = Unit::Seconds;
    double seconds = 0;
    std::int64_t frame = 0;
};

struct ScriptEvent {
    ScriptTime at;
    std::string command;  // the registered name, words separated by one space
    std::string args;     // the rest of the line, trimmed
    int line = 0;
};

struct ScriptError {
    std::string message;  // "FILE:LINE: what is wrong"
};

// A parsed input script and how far it has been played. An event runs before
// the first frame that starts at or after its time (frame N starts when N-1
// frames have run): "0.5" runs before frame 31 at 60 frames a second, "120f"
// before frame 120.
class Script {
public:
    Script() = default;
    explicit Script(std::vector<ScriptEvent> events);

    // Runs the events due before the engine's next frame. Seconds events run in
    // time order, frame events in frame order, and file order decides between
    // them and between equal times. Stops early once a quit is requested.
    void RunDue(Engine& engine, const ScriptCommands& commands);

    bool Finished() const;
    bool Uses(std::string_view command) const;
    const std::vector<ScriptEvent>& Events() const { return events_; }

private:
    bool Due(const ScriptEvent& event, const Engine& engine) const;

    std::vector<ScriptEvent> events_;  // file order
    std::vector<std::size_t> bySeconds_;
    std::vector<std::size_t> byFrame_;
    std::size_t nextSeconds_ = 0;
    std::size_t nextFrame_ = 0;
};

using ScriptResult = std::variant<Script, ScriptError>;

// The whole text is checked up front, so a bad line fails before anything runs.
ScriptResult ParseScript(std::string_view text, std::string_view fileName, const ScriptCommands& commands);
// Scripts are regular files of at most this size.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{4} << 20;
ScriptResult LoadScript(const std::filesystem::path& file, const ScriptCommands& commands);

}  // namespace engine
