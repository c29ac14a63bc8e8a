#pragma once
#include <fstream>
#include <optional>

namespace engine {

class Engine;

// With TARNWICK_FRAME_TIMES=<file> in the environment, the window host writes
// one line per frame there: the frame's number, how long the main thread
// worked in it and how long it waited for the display to take the picture
// (milliseconds), the scene, and what happened in it (the engine's notes: scenes built, files read, pictures
// uploaded, input). bench/frame-times reads it.
class FrameTimeLog {
public:
    explicit FrameTimeLog(Engine& engine);
    bool Enabled() const { return out_.has_value(); }
    void Record(double seconds);

private:
    Engine& engine_;
    std::optional<std::ofstream> out_;
};

}  // namespace engine
