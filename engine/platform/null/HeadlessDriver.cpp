/*
 * Steps the engine with a fixed frame time while a HostSession decides before and after each frame
 * whether to go on, and returns the session's exit code.
 */
#include "engine/platform/null/HeadlessDriver.h"

#include "engine/Engine.h"

namespace engine {

HeadlessDriver::HeadlessDriver(Engine& engine, RunLimits limits) : engine_(engine), limits_(limits) {}

void HeadlessDriver::SetScript(Script script, const ScriptCommands& commands) {
    script_ = std::move(script);
    commands_ = &commands;
}

int HeadlessDriver::Run() {
    HostSession session(engine_, limits_);
    if (script_) session.SetScript(std::move(*script_), *commands_);
    // A moved-from optional still holds a value; the reset keeps a second Run from passing on an
    // emptied script.
    script_.reset();
    while (session.BeforeFrame()) {
        engine_.Frame(kFrameDelta);
        if (!session.AfterFrame()) break;
    }
    return session.Finish();
}

}  // namespace engine
