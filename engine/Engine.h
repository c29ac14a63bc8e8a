#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/PauseHold.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectNameIndex.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Clock.h"

namespace engine {

class ComponentRegistry;
class Input;
class Platform;
class Resources;
class RoutineRunner;
class SceneManager;
class ScriptCommands;
class Scheduler;
class TemplateLibrary;
class TweenManager;
struct TemplateRef;

struct EngineConfig {
    std::filesystem::path assetsDir = TARNWICK_DEFAULT_ASSETS_DIR;
    // Where the saved store and the player's files live; empty keeps everything in memory.
    std::filesystem::path dataDir;
    std::uint64_t seed = 0;
    // Replaces the store that would be opened in dataDir (tests inject one).
    std::unique_ptr<KeyValueStore> store;
};

// The engine: the scene graph, its services and the frame loop. A host (the
// window loop, the headless driver, a browser) calls Frame once per frame; the
// engine never blocks or owns the loop.
//
// Order of one frame (the same every frame):
//   1. clock advances; queued input is dispatched
//   2. pending Start calls; fixed steps (0.02 s of game time each, as many as due):
//      FixedUpdate, then the fixed-step hooks (physics, then its trigger callbacks)
//   3. pending Start calls; Update; LateUpdate
//   4. delayed calls that are due
//   5. step sequences whose wait is over
//   6. tweens
//   7. drawing
//   8. destruction requested during the frame (and timed destruction now due)
//   9. a requested scene load
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Services.
    Clock& Time() { return clock_; }
    const Clock& Time() const { return clock_; }
    engine::Random& Rng() { return random_; }
    Resources& Assets() { return *resources_; }
    KeyValueStore& Store() { return *store_; }
    ComponentRegistry& Components() { return *registry_; }
    TemplateLibrary& Templates() { return *templates_; }
    SceneManager& Scenes() { return *scenes_; }
    TweenManager& Tweens() { return *tweens_; }
    Scheduler& Calls() { return *scheduler_; }
    RoutineRunner& Routines() { return *routines_; }
    Input& GetInput() { return *input_; }
    Platform& GetPlatform() { return *platform_; }
    // The commands input scripts may use; game code adds its own.
    ScriptCommands& Scripting() { return *scripting_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    // Services that engine modules attach to the engine (physics, audio,
    // drawing), one per type, created on first use with the engine as argument
    // and destroyed after every object.
    template <class T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end()) {
            auto holder = std::make_unique<ServiceHolder<T>>(*this);
            T& ref = holder->value;
            services_.emplace(std::type_index(typeid(T)), std::move(holder));
            serviceOrder_.push_back(std::type_index(typeid(T)));
            return ref;
        }
        return static_cast<ServiceHolder<T>&>(*it->second).value;
    }
    template <class T>
    T* FindService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : &static_cast<ServiceHolder<T>&>(*it->second).value;
    }

    // Objects.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A copy of the template at a resource path, under `parent`, keeping the
    // template's local placement. Null (and a logged error) if the template is
    // missing or malformed.
    GameObject* Instantiate(std::string_view templatePath, GameObject* parent = nullptr);
    GameObject* Instantiate(const TemplateRef& ref, GameObject* parent = nullptr);
    // Destruction at the end of this frame, or after `delay` game seconds.
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    // Keeps a root object (or the root above it) through scene loads.
    void DontDestroyOnLoad(GameObject& object);

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // First active object with the tag, in hierarchy order.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // A path whose first name is a root object; failing that, the first object
    // anywhere under which the whole path exists ("UINode/StartView").
    GameObject* FindObject(std::string_view path) const;
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& root : roots_) {
            if (auto* t = root->GetComponentInChildren<T>()) return t;
        }
        return nullptr;
    }

    // The frame loop.
    void Frame(float unscaledDelta);
    std::int64_t FrameCount() const { return clock_.FrameCount(); }
    void SetDrawHook(std::function<void()> draw) { draw_ = std::move(draw); }
    void AddFixedStepHook(std::function<void()> hook) { fixedStepHooks_.push_back(std::move(hook)); }
    // Runs every frame right after input (web requests deliver their answers there).
    void AddFrameStartHook(std::function<void()> hook) { frameStartHooks_.push_back(std::move(hook)); }

    // Application notifications, as a phone delivers them.
    void SendApplicationPause(bool paused);
    // The application pause a phone's platform makes while another screen is
    // over the game: game time stands still from the next frame on (no frame
    // time, fixed steps, timers or game-time tweens; the time scale stays the
    // game's), while unscaled time goes on for what the platform shows itself.
    // Several causes may hold it at once: OnApplicationPause(true) goes out
    // when the first takes hold, OnApplicationPause(false) when the last lets go.
    [[nodiscard]] PauseHold HoldApplicationPause();
    bool ApplicationPaused() const { return pauseHolds_ > 0; }
    void SendApplicationQuit();
    void RequestQuit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    // True while the engine is being destroyed: modules stay quiet then.
    bool IsShuttingDown() const { return shuttingDown_; }
    int ExitCode() const { return exitCode_; }

    // What happened in a frame worth naming (a scene built, a file read, a
    // picture decoded), for a host that reports its frame times. Kept only
    // while asked for; TakeNotes hands over those since the last call.
    void KeepNotes(bool keep) { keepNotes_ = keep; }
    void Note(std::string_view what) {
        if (keepNotes_) notes_.emplace_back(what);
    }
    std::vector<std::string> TakeNotes() { return std::exchange(notes_, {}); }
    // Runs a part of a frame; while notes are kept, a part that takes a
    // millisecond or more is noted with its time.
    template <class Fn>
    void Timed(std::string_view what, Fn&& fn) {
        if (!keepNotes_) {
            fn();
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        fn();
        NoteTime(what, start);
    }

    // State dumps: each provider adds one member to the dumped object.
    void AddStateProvider(std::string name, std::function<nlohmann::json()> provider);
    nlohmann::json DumpState(bool includeTree = false) const;

private:
    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <class T>
    struct ServiceHolder final : ServiceBase {
        explicit ServiceHolder(Engine& engine) : value(engine) {}
        T value;
    };

    friend class GameObject;
    friend class Component;
    friend class PauseHold;
    friend class SceneManager;
    friend class TemplateLibrary;

    GameObject& AdoptRoot(std::unique_ptr<GameObject> object);
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    // Delivers Awake/OnEnable (becoming active) or OnDisable (becoming inactive)
    // to a subtree whose activity in the hierarchy has changed.
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void RunPendingStarts();
    void StartPending();
    void RunDestroyQueue();
    void DestroySceneObjects();
    void SendDestroy(GameObject& object);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    template <class Fn>
    void Call(const Component& component, const char* hook, Fn&& fn);
    template <class Fn>
    void ForEachLiveComponent(const std::vector<Component*>& list, Fn&& fn);
    void CompactComponentLists();
    // A component became active and enabled: a Start may be due.
    void NoteLive(const Component& component);
    void ReleaseApplicationPause();

    std::filesystem::path dataDir_;
    Clock clock_;
    engine::Random random_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<ScriptCommands> scripting_;
    std::unordered_map<std::type_index, std::unique_ptr<ServiceBase>> services_;
    std::vector<std::type_index> serviceOrder_;

    std::vector<GameObject*> TaggedInHierarchyOrder(std::string_view tag, bool firstOnly) const;
    static constexpr std::string_view kUntagged = "Untagged";

    // Declared before the objects, which leave them when they go.
    ObjectNameIndex names_{&GameObject::nameEntry_};
    ObjectNameIndex tags_{&GameObject::tagEntry_};  // every tag but kUntagged
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // creation order; null where one was removed
    // The components with a FixedUpdate, an Update, a LateUpdate: creation order, null where one was removed.
    std::array<std::vector<Component*>, 3> phaseComponents_;
    std::size_t removedComponents_ = 0;
    // A component that became live before its Start: its slot then (moved along
    // when the lists are closed up) and its id.
    struct PendingStart {
        std::size_t slot;
        ObjectId id;
        // For a heap whose top is the lowest slot.
        static bool Later(const PendingStart& a, const PendingStart& b) { return a.slot > b.slot; }
    };
    std::vector<PendingStart> pendingStarts_;  // for the next walk, in no order
    // The walk of the pending starts under way: the slot it has reached, and a
    // heap of what is due from there on (what becomes due ahead of it joins).
    struct StartWalk {
        bool walking = false;
        std::size_t slot = 0;
        std::vector<PendingStart> due;
    };
    StartWalk startWalk_;
    // Handles that set-up and tear-down walks take before their callbacks, one stack for all levels.
    std::vector<ObjectId> takenHandles_;
    std::vector<Handle<Object>> destroyQueue_;
    std::vector<std::pair<double, Handle<Object>>> timedDestroys_;
    std::function<void()> draw_;
    std::vector<std::function<void()>> fixedStepHooks_;
    std::vector<std::function<void()>> frameStartHooks_;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> stateProviders_;
    bool keepNotes_ = false;
    std::vector<std::string> notes_;
    void NoteTime(std::string_view what, std::chrono::steady_clock::time_point start);
    int pauseHolds_ = 0;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    bool shuttingDown_ = false;
};

}  // namespace engine
