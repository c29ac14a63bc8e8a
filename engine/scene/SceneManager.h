#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Engine;

// A scene loading in the background. It reports progress up to 0.9 and waits
// there while activation is held; once released, the scene replaces the
// current one at the end of a frame and progress becomes 1.
class AsyncSceneLoad {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& SceneName() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    std::string file_;
    // The cached scene, held on to: a copy would be walked and made again for every level.
    std::shared_ptr<const nlohmann::json> data_;
    int stage_ = 0;
    float progress_ = 0;
    bool allowActivation_ = true;
    bool done_ = false;
    bool failed_ = false;
};

// Loads scenes: every object not kept through loads is destroyed and the new
// scene's objects are built. A scene that is missing or malformed is reported
// and the current scene stays.
class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // Replaces the scene at the end of this frame.
    void LoadScene(std::string name);
    // Loads over the coming frames; see AsyncSceneLoad.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string name);
    // Replaces the scene at once; false if it could not be loaded.
    bool LoadSceneNow(const std::string& name);

    const std::string& ActiveSceneName() const { return active_; }
    // Called after each scene has been built.
    void OnSceneLoaded(std::function<void(const std::string&)> listener) { listeners_.push_back(std::move(listener)); }
    // Called with the scene's name and what went wrong when a scene cannot be loaded or built.
    void OnSceneFailed(std::function<void(const std::string&, const std::string&)> listener) {
        failureListeners_.push_back(std::move(listener));
    }

    // The engine's end-of-frame step: advances background loads, performs a requested load.
    void EndOfFrame();

private:
    bool Activate(const std::string& name, const std::string& file, const nlohmann::json& data);
    void Advance(AsyncSceneLoad& load);
    void Fail(const std::string& name, const std::string& why);

    Engine& engine_;
    std::string active_;
    std::string requested_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> loads_;
    std::vector<std::function<void(const std::string&)>> listeners_;
    std::vector<std::function<void(const std::string&, const std::string&)>> failureListeners_;
};

}  // namespace engine
