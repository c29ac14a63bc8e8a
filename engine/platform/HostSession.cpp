#include "engine/platform/HostSession.h"

#include <csignal>
#include <cstddef>
#include <iterator>
#include <string>

#include "engine/Engine.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// A signal handler can only reach static storage; this is the one place the
// engine keeps any.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    stopSignal = signal;
}

// Same reason as the script's: float steps summed may fall a hair short.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

// Catches the signals that ask a program to stop (Ctrl-C, kill, a closed
// terminal, Ctrl-\) for the duration of a run, so that each ends with the
// clean shutdown: the last lines written, the saved progress folded back.
// SA_RESETHAND lets a second Ctrl-C kill a run that no longer reaches the end
// of its frame.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

class HostSession::StopSignals {
public:
    StopSignals() {
        stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        for (std::size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &action, &previous_[i]);
    }
    ~StopSignals() {
        for (std::size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &previous_[i], nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int Received() const { return stopSignal; }

private:
    struct sigaction previous_[std::size(kStopSignals)]{};
};

HostSession::HostSession(Engine& engine, RunLimits limits)
    : engine_(engine), limits_(limits), signals_(std::make_unique<StopSignals>()) {}

HostSession::~HostSession() = default;

void HostSession::SetScript(Script script, const ScriptCommands& commands) {
    script_ = std::move(script);
    commands_ = &commands;
}

bool HostSession::LimitReached() const {
    if (limits_.frames && engine_.FrameCount() >= *limits_.frames) return true;
    if (limits_.seconds && engine_.Time().UnscaledTime() + kTimeTolerance >= *limits_.seconds) return true;
    return false;
}

bool HostSession::BeforeFrame() {
    if (int signal = signals_->Received()) {
        Log::Info("stopping on signal " + std::to_string(signal));
        signal_ = signal;
        return false;
    }
    if (LimitReached()) return false;
    if (script_) script_->RunDue(engine_, *commands_);
    return !engine_.QuitRequested();
}

bool HostSession::AfterFrame() {
    return !engine_.QuitRequested();
}

int HostSession::Finish() {
    int exitCode = signal_ ? 128 + signal_ : 0;
    if (engine_.QuitRequested() && exitCode == 0) exitCode = engine_.ExitCode();
    // A screenshot asked for by the last script lines, with no frame after them.
    if (auto* renderer = engine_.FindService<Renderer>()) renderer->FlushScreenshots();
    engine_.SendApplicationQuit();
    return exitCode;
}

}  // namespace engine
