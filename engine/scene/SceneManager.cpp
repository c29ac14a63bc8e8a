/*
 * Swaps scenes in two steps: the file and the templates it names are loaded first, and only then
 * does Activate destroy the old objects and build the new ones, so a failed load leaves the
 * current scene untouched. Immediate, requested and background loads all go through Activate.
 * Requested and background loads wait for EndOfFrame, which has to be called every frame for them
 * to move on.
 */
#include "engine/scene/SceneManager.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

void SceneManager::LoadScene(std::string name) {
    // The last call before EndOfFrame wins, and an empty name cancels the request.
    requested_ = std::move(name);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(std::string name) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->name_ = std::move(name);
    loads_.push_back(load);
    return load;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    std::string file;
    const nlohmann::json* data = nullptr;
    try {
        data = &engine_.Templates().LoadScene(name, &file);
        engine_.Templates().Preload(*data, file);
    } catch (const TemplateError& e) {
        Fail(name, std::string("not loaded: ") + e.what());
        return false;
    }
    return Activate(name, file, *data);
}

bool SceneManager::Activate(const std::string& name, const std::string& file, const nlohmann::json& data) {
    engine_.Timed("old scene destroyed", [&] { engine_.DestroySceneObjects(); });
    try {
        engine_.Timed("scene " + name + " built from its file", [&] { engine_.Templates().BuildScene(data, file); });
    } catch (const TemplateError& e) {
        // The old scene is gone already; an empty scene is the safe state.
        active_ = name;
        Fail(name, std::string("could not be built: ") + e.what());
        return false;
    }
    // Set before the listeners run, so they read the new name from ActiveSceneName().
    active_ = name;
    engine_.Note("scene " + name + " built");
    for (auto& listener : listeners_) listener(name);
    return true;
}

void SceneManager::Fail(const std::string& name, const std::string& why) {
    Log::Error("scene '" + name + "' " + why);
    for (auto& listener : failureListeners_) listener(name, why);
}

// One step per frame, so that a load never stalls a frame by much.
void SceneManager::Advance(AsyncSceneLoad& load) {
    try {
        switch (load.stage_) {
            case 0:
                load.data_ = engine_.Templates().SharedScene(load.name_, &load.file_);
                load.progress_ = 0.45f;
                break;
            case 1:
                engine_.Templates().Preload(*load.data_, load.file_);
                load.progress_ = 0.9f;
                break;
            default:
                break;
        }
        if (load.stage_ < 2) ++load.stage_;
    } catch (const TemplateError& e) {
        load.failed_ = true;
        // Ends the load at its current stage; EndOfFrame then drops it.
        load.done_ = true;
        Fail(load.name_, std::string("not loaded: ") + e.what());
    }
}

void SceneManager::EndOfFrame() {
    // Background loads first: a load that is released this frame activates now.
    auto loads = loads_;
    // Walks the copy: a listener may call LoadSceneAsync, and growing loads_ would invalidate the
    // loop's iterators.
    for (auto& load : loads) {
        if (load->done_) continue;
        if (load->stage_ < 2) {
            Advance(*load);
            continue;
        }
        // Progress goes 0, 0.45, 0.9 over two frames; activation comes in the third at the
        // earliest.
        if (!load->allowActivation_) continue;
        load->progress_ = 1.0f;
        load->done_ = true;
        Activate(load->name_, load->file_, *load->data_);
        load->data_.reset();
    }
    std::erase_if(loads_, [](const auto& l) { return l->done_; });

    if (!requested_.empty()) {
        // Emptied before loading, so a LoadScene call made by a listener is kept for the next
        // frame.
        const std::string name = std::exchange(requested_, {});
        LoadSceneNow(name);
    }
}

}  // namespace engine
