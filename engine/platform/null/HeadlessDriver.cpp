#include "engine/platform/null/HeadlessDriver.h"

#include <csignal>

#include "engine/Engine.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A signal handler can only reach static storage; this is the one place the
// engine keeps any.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) { stopSignal = signal; }

// Catches SIGINT and SIGTERM for the duration of a run. SA_RESETHAND lets a
// second Ctrl-C kill a run that no longer reaches the end of its frame.
class StopSignals {
public:
    StopSignals() {
        stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~StopSignals() {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int Received() const { return stopSignal; }

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

// Same reason as the script's: float steps summed may fall a hair short.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

HeadlessDriver::HeadlessDriver(Engine& engine, RunLimits limits) : engine_(engine), limits_(limits) {}

void HeadlessDriver::SetScript(Script script, const ScriptCommands& commands) {
    script_ = std::move(script);
    commands_ = &commands;
}

bool HeadlessDriver::LimitReached() const {
    if (limits_.frames && engine_.FrameCount() >= *limits_.frames) return true;
    if (limits_.seconds && engine_.Time().UnscaledTime() + kTimeTolerance >= *limits_.seconds) return true;
    return false;
}

int HeadlessDriver::Run() {
    StopSignals signals;
    int exitCode = 0;
    while (true) {
        if (int signal = signals.Received()) {
            Log::Info("stopping on signal " + std::to_string(signal));
            exitCode = 128 + signal;
            break;
        }
        if (LimitReached()) break;
        if (script_) script_->RunDue(engine_, *commands_);
        if (engine_.QuitRequested()) break;
        engine_.Frame(kFrameDelta);
        if (engine_.QuitRequested()) break;
    }
    if (engine_.QuitRequested() && exitCode == 0) exitCode = engine_.ExitCode();
    engine_.SendApplicationQuit();
    return exitCode;
}

}  // namespace engine
