#pragma once

namespace engine {

class Engine;

// One cause of an application pause (the window lost its focus, another
// screen took over the game's). The application stays paused while any hold
// is kept; dropping the last one resumes it. Made by
// Engine::HoldApplicationPause; an empty hold holds nothing.
class PauseHold {
public:
    PauseHold() = default;
    ~PauseHold() { Release(); }
    PauseHold(PauseHold&& other) noexcept : engine_(other.engine_) { other.engine_ = nullptr; }
    PauseHold& operator=(PauseHold&& other) noexcept;
    PauseHold(const PauseHold&) = delete;
    PauseHold& operator=(const PauseHold&) = delete;

    bool Held() const { return engine_ != nullptr; }
    void Release();

private:
    friend class Engine;
    explicit PauseHold(Engine& engine) : engine_(&engine) {}

    Engine* engine_ = nullptr;
};

}  // namespace engine
