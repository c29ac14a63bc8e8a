#pragma once
#include <optional>

#include "engine/automation/Script.h"
#include "engine/platform/HostSession.h"

namespace engine {

class Engine;
class ScriptCommands;

// Runs the engine with no window on a virtual clock of exactly one 60th of a
// second per frame, as fast as the CPU allows, so a run is the same every time.
class HeadlessDriver {
public:
    static constexpr float kFrameDelta = 1.0f / 60;

    HeadlessDriver(Engine& engine, RunLimits limits);

    // Plays `script` during the run; `commands` must outlive Run.
    void SetScript(Script script, const ScriptCommands& commands);

    // Runs frames until a limit is reached, a quit is requested, or SIGINT,
    // SIGTERM, SIGHUP or SIGQUIT arrives; then delivers the application quit. Returns the exit
    // code: the requested one, 0 at a limit, 128 + the signal number.
    int Run();

private:
    Engine& engine_;
    RunLimits limits_;
    std::optional<Script> script_;
    const ScriptCommands* commands_ = nullptr;
};

}  // namespace engine
