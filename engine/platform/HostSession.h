#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/automation/Script.h"

namespace engine {

class Engine;
class ScriptCommands;

// When a run ends on its own; with neither set it runs until a quit or a signal.
struct RunLimits {
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;  // of unscaled time
};

// What every host loop does around the engine's frames, whatever drives the
// clock (the headless driver's virtual one, a window's real one): feed the
// input script, stop at the run limits, at a requested quit or on SIGINT,
// SIGTERM, SIGHUP or SIGQUIT, and deliver the application quit at the end. A host calls
// BeforeFrame, then Frame, then AfterFrame, until either says stop.
class HostSession {
public:
    HostSession(Engine& engine, RunLimits limits);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Plays `script` during the run; `commands` must outlive the session.
    void SetScript(Script script, const ScriptCommands& commands);
    bool HasScript() const { return script_.has_value(); }

    // Runs the script events due before the next frame; false if the run should stop first.
    bool BeforeFrame();
    // False if the frame just run asked to quit.
    bool AfterFrame();
    // Delivers the application quit. The exit code: the requested one, 0 at
    // a limit, 128 + the signal number.
    int Finish();

private:
    class StopSignals;
    bool LimitReached() const;

    Engine& engine_;
    RunLimits limits_;
    std::optional<Script> script_;
    const ScriptCommands* commands_ = nullptr;
    std::unique_ptr<StopSignals> signals_;
    int signal_ = 0;
};

}  // namespace engine
