#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioComponents.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/resources/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiComponents.h"

namespace engine {

namespace {

// Runs one engine callback; a failure in game code is logged and play goes on.
template <class Fn>
void Guarded(const Component& component, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(component.TypeName() + "." + hook + " failed: " + e.what());
    } catch (...) {
        Log::Error(component.TypeName() + "." + hook + " failed");
    }
}

void RegisterBuiltInComponents(ComponentRegistry& registry) {
    RegisterUiComponents(registry);
    RegisterAudioComponents(registry);
    RegisterPhysics2DComponents(registry);
}

}  // namespace

Engine::Engine(EngineConfig config)
    : dataDir_(std::move(config.dataDir)),
      random_(config.seed),
      resources_(std::make_unique<Resources>(std::move(config.assetsDir))),
      store_(std::move(config.store)),
      registry_(std::make_unique<ComponentRegistry>()),
      templates_(std::make_unique<TemplateLibrary>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)),
      tweens_(std::make_unique<TweenManager>()),
      scheduler_(std::make_unique<Scheduler>(clock_)),
      routines_(std::make_unique<RoutineRunner>(clock_)),
      input_(std::make_unique<Input>()),
      platform_(std::make_unique<Platform>(dataDir_)),
      scripting_(std::make_unique<ScriptCommands>(ScriptCommands::WithBuiltins())) {
    if (!store_) {
        if (dataDir_.empty()) {
            store_ = std::make_unique<MemoryStore>();
        } else {
            store_ = SqliteStore::Open(dataDir_ / "store.db");
        }
    }
    RegisterBuiltInComponents(*registry_);
}

Engine::~Engine() {
    shuttingDown_ = true;
    // Objects go first: their OnDestroy may still use the services.
    while (!roots_.empty()) DestroyImmediate(*roots_.back());
    // Services in the reverse order of their creation, as later ones may use earlier ones.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
}

GameObject& Engine::AdoptRoot(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    object->Moved();
    roots_.push_back(std::move(object));
    return *roots_.back();
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& object = *owned;
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        AdoptRoot(std::move(owned));
    }
    return object;
}

GameObject* Engine::Instantiate(std::string_view templatePath, GameObject* parent) {
    try {
        return &templates_->Instantiate(templatePath, parent);
    } catch (const TemplateError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

GameObject* Engine::Instantiate(const TemplateRef& ref, GameObject* parent) {
    if (ref.Empty()) {
        Log::Error("Instantiate: no template given");
        return nullptr;
    }
    return Instantiate(ref.path, parent);
}

void Engine::RegisterComponent(Component& component) {
    component.engineSlot_ = components_.size();
    components_.push_back(&component);
    for (std::size_t phase = 0; phase < phaseComponents_.size(); ++phase) {
        if (!(component.frameCallbacks_ & (1u << phase))) continue;
        component.phaseSlots_[phase] = phaseComponents_[phase].size();
        phaseComponents_[phase].push_back(&component);
    }
}

void Engine::UnregisterComponent(Component& component) {
    if (component.engineSlot_ < components_.size() && components_[component.engineSlot_] == &component) {
        components_[component.engineSlot_] = nullptr;
        ++removedComponents_;
        for (std::size_t phase = 0; phase < phaseComponents_.size(); ++phase) {
            auto& list = phaseComponents_[phase];
            const std::size_t slot = component.phaseSlots_[phase];
            if (slot < list.size() && list[slot] == &component) list[slot] = nullptr;
        }
    }
    scheduler_->CancelAll(component.Id());
    // Once destroying, its step sequences were ended and no new one starts
    // (a delayed call still can be asked for, by another component's OnDestroy).
    if (!component.destroying_) routines_->StopAllOf(component.Id());
}

namespace {
// A callback or phase of a frame that takes this long gets a note of its own,
// so that a heavy frame in the frame-time log says where its time went.
constexpr double kSlowMilliseconds = 1.0;

std::string Milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", ms);
    return text;
}
}  // namespace

void Engine::NoteTime(std::string_view what, std::chrono::steady_clock::time_point start) {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (ms >= kSlowMilliseconds) Note(std::string(what) + " " + Milliseconds(ms));
}

template <class Fn>
void Engine::Call(const Component& component, const char* hook, Fn&& fn) {
    if (!keepNotes_) {
        Guarded(component, hook, fn);
        return;
    }
    // Named only when slow: most calls are not, and the name costs more than the call.
    // (Only the frame's own calls are timed: set-up and tear-down come by the
    // thousand when a scene is built or destroyed, and a clock read costs about
    // as much as many of them. The scene's build and destruction are noted whole.)
    const auto start = std::chrono::steady_clock::now();
    Guarded(component, hook, fn);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (ms >= kSlowMilliseconds) Note(component.TypeName() + "." + hook + " " + Milliseconds(ms));
}

void Engine::NoteLive(const Component& component) {
    if (component.started_) return;
    const PendingStart due{component.engineSlot_, component.Id()};
    // Ahead of a walk that is under way: that walk reaches it.
    if (startWalk_.walking && due.slot > startWalk_.slot) {
        startWalk_.due.push_back(due);
        std::push_heap(startWalk_.due.begin(), startWalk_.due.end(), PendingStart::Later);
        return;
    }
    pendingStarts_.push_back(due);
}

void Engine::ActivateComponent(Component& c) {
    if (c.destroying_ || !c.owner_->ActiveInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    if (c.enabled_ && !c.live_ && !c.destroying_ && c.owner_->ActiveInHierarchy()) {
        c.live_ = true;
        NoteLive(c);
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void Engine::DeactivateComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

namespace {

// The handles of one object's components or of its children, taken before any
// callback runs: a callback may add, move or destroy objects. They sit on one
// stack for the whole walk, each level above the one that called it, instead
// of in a vector of their own per object (a scene's teardown visits thousands).
class TakenHandles {
public:
    explicit TakenHandles(std::vector<ObjectId>& stack) : stack_(stack), base_(stack.size()) {}
    // Only ever shrinks it: no call out of line to a resize that could also grow it.
    ~TakenHandles() { stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(base_), stack_.end()); }
    TakenHandles(const TakenHandles&) = delete;
    TakenHandles& operator=(const TakenHandles&) = delete;

    void TakeComponents(const GameObject& object) {
        for (const auto& c : object.Components()) stack_.push_back(c->Id());
    }
    void TakeChildren(const GameObject& object) {
        for (int i = 0; i < object.ChildCount(); ++i) stack_.push_back(object.Child(i)->Id());
    }
    std::size_t Count() const { return stack_.size() - base_; }
    // By index: levels below push onto the same stack, which may move it.
    template <class T>
    T* Get(std::size_t i) const {
        return static_cast<T*>(ObjectRegistry::Instance().Find(stack_[base_ + i]));
    }

private:
    std::vector<ObjectId>& stack_;
    std::size_t base_;
};

}  // namespace

// Set-up runs parent first, component by component, then the children in order.
// Handles are taken first: a set-up call may add, move or destroy objects.
void Engine::Activate(GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    Handle<GameObject> self(&object);
    {
        TakenHandles components(takenHandles_);
        components.TakeComponents(object);
        for (std::size_t i = 0; i < components.Count(); ++i) {
            if (Component* c = components.Get<Component>(i)) ActivateComponent(*c);
            if (!self || !object.ActiveInHierarchy()) return;
        }
    }
    TakenHandles children(takenHandles_);
    children.TakeChildren(object);
    for (std::size_t i = 0; i < children.Count(); ++i) {
        GameObject* child = children.Get<GameObject>(i);
        if (child && child->activeSelf_ && child->parent_ == &object) Activate(*child);
        if (!self || !object.ActiveInHierarchy()) return;
    }
}

void Engine::Deactivate(GameObject& object) {
    Handle<GameObject> self(&object);
    {
        TakenHandles components(takenHandles_);
        components.TakeComponents(object);
        for (std::size_t i = 0; i < components.Count(); ++i) {
            if (Component* c = components.Get<Component>(i)) {
                DeactivateComponent(*c);
                routines_->StopAllOf(c->Id());
            }
            if (!self) return;
        }
    }
    TakenHandles children(takenHandles_);
    children.TakeChildren(object);
    for (std::size_t i = 0; i < children.Count(); ++i) {
        GameObject* child = children.Get<GameObject>(i);
        if (child && child->activeSelf_ && child->parent_ == &object) Deactivate(*child);
        if (!self) return;
    }
}

template <class Fn>
void Engine::ForEachLiveComponent(const std::vector<Component*>& list, Fn&& fn) {
    // Components added during the pass wait for the next one.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->live_ && c->started_ && !c->destroying_) fn(*c);
    }
}

// In creation order, as one walk over every component would start them: one
// that becomes due behind the walk (a Start enabling an older component)
// waits for the next walk. Only the components noted as they became live
// unstarted are visited, in the order of their slots: the components of
// inactive objects (whole shop pages of them) are never touched.
void Engine::RunPendingStarts() {
    // Noted as a whole too: the first frame of a scene starts all of it.
    if (keepNotes_ && !pendingStarts_.empty()) {
        Timed("starts", [&] { StartPending(); });
        return;
    }
    StartPending();
}

void Engine::StartPending() {
    if (pendingStarts_.empty()) return;
    auto& due = startWalk_.due;
    due.swap(pendingStarts_);
    std::make_heap(due.begin(), due.end(), PendingStart::Later);
    startWalk_.walking = true;
    while (!due.empty()) {
        std::pop_heap(due.begin(), due.end(), PendingStart::Later);
        const PendingStart next = due.back();
        due.pop_back();
        startWalk_.slot = next.slot;
        auto* c = static_cast<Component*>(ObjectRegistry::Instance().Find(next.id));
        if (!c || !c->live_ || c->started_ || c->destroying_) continue;
        c->started_ = true;
        Call(*c, "Start", [&] { c->Start(); });
    }
    startWalk_.walking = false;
}

void Engine::Frame(float unscaledDelta) {
    store_->BeginFrame();
    clock_.BeginFrame(unscaledDelta);
    Timed("input", [&] { input_->Dispatch(*this); });
    // By index, as for the fixed-step hooks.
    Timed("frame-start hooks", [&] {
        for (std::size_t i = 0; i < frameStartHooks_.size(); ++i) frameStartHooks_[i]();
    });

    auto& fixedUpdaters = phaseComponents_[0];
    auto& updaters = phaseComponents_[1];
    auto& lateUpdaters = phaseComponents_[2];
    RunPendingStarts();
    while (clock_.TakeFixedStep()) {
        clock_.SetInFixedStep(true);
        ForEachLiveComponent(fixedUpdaters, [this](Component& c) { Call(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        // By index: a hook may add another (a service created by a callback).
        Timed("fixed-step hooks", [&] {
            for (std::size_t i = 0; i < fixedStepHooks_.size(); ++i) fixedStepHooks_[i]();
        });
        clock_.SetInFixedStep(false);
    }

    RunPendingStarts();
    ForEachLiveComponent(updaters, [this](Component& c) { Call(c, "Update", [&] { c.Update(); }); });
    ForEachLiveComponent(lateUpdaters, [this](Component& c) { Call(c, "LateUpdate", [&] { c.LateUpdate(); }); });

    Timed("timers", [&] { scheduler_->RunDue(); });
    Timed("routines", [&] { routines_->Tick(); });
    Timed("tweens", [&] { tweens_->Update(clock_.DeltaTime(), clock_.UnscaledDeltaTime()); });
    if (draw_) Timed("drawing", draw_);

    Timed("destroying", [&] { RunDestroyQueue(); });
    Timed("scene loads", [&] { scenes_->EndOfFrame(); });

    // Every walk skips the empty slots, so they are closed up only once they
    // are a fair share of the list: bullets and blood drops come and go all
    // the time, and closing up after each would walk every component.
    if (removedComponents_ > 0 && removedComponents_ * 4 >= components_.size()) CompactComponentLists();
}

void Engine::CompactComponentLists() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c) continue;
        c->engineSlot_ = kept;
        components_[kept++] = c;
    }
    components_.resize(kept);
    // The starts still due keep their order under the new slots.
    std::size_t due = 0;
    for (const PendingStart& start : pendingStarts_) {
        if (const auto* c = static_cast<const Component*>(ObjectRegistry::Instance().Find(start.id)))
            pendingStarts_[due++] = {c->engineSlot_, start.id};
    }
    pendingStarts_.resize(due);
    for (std::size_t phase = 0; phase < phaseComponents_.size(); ++phase) {
        auto& list = phaseComponents_[phase];
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->phaseSlots_[phase] = i;
    }
    removedComponents_ = 0;
}

void Engine::Destroy(GameObject& object, float delay) {
    if (delay > 0) {
        timedDestroys_.emplace_back(clock_.Time() + delay, Handle<Object>(&object));
        return;
    }
    object.destroyPending_ = true;
    destroyQueue_.emplace_back(&object);
}

void Engine::Destroy(Component& component, float delay) {
    if (delay > 0) {
        timedDestroys_.emplace_back(clock_.Time() + delay, Handle<Object>(&component));
        return;
    }
    destroyQueue_.emplace_back(&component);
}

void Engine::RunDestroyQueue() {
    const double now = clock_.Time();
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (it->first <= now) {
            destroyQueue_.push_back(it->second);
            it = timedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may ask for more destruction; that too happens now.
    while (!destroyQueue_.empty()) {
        auto queue = std::exchange(destroyQueue_, {});
        for (auto& h : queue) {
            Object* o = h.Get();
            if (!o) continue;
            if (auto* object = dynamic_cast<GameObject*>(o)) {
                DestroyImmediate(*object);
            } else if (auto* component = dynamic_cast<Component*>(o)) {
                DestroyImmediate(*component);
            }
        }
    }
}

void Engine::SendDestroy(GameObject& object) {
    {
        TakenHandles components(takenHandles_);
        components.TakeComponents(object);
        for (std::size_t i = 0; i < components.Count(); ++i) {
            Component* c = components.Get<Component>(i);
            if (!c || c->destroying_) continue;
            c->destroying_ = true;
            routines_->StopAllOf(c->Id());
            scheduler_->CancelAll(c->Id());
            if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    TakenHandles children(takenHandles_);
    children.TakeChildren(object);
    for (std::size_t i = 0; i < children.Count(); ++i) {
        if (GameObject* child = children.Get<GameObject>(i)) SendDestroy(*child);
    }
}

void Engine::DestroyImmediate(GameObject& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    object.destroyPending_ = true;
    Handle<GameObject> self(&object);
    if (object.ActiveInHierarchy()) Deactivate(object);
    if (!self) return;
    SendDestroy(object);
    if (!self) return;
    std::unique_ptr<GameObject> owned = Detach(object);
    owned.reset();
}

void Engine::DestroyImmediate(Component& component) {
    if (component.destroying_) return;
    Handle<Component> self(&component);
    DeactivateComponent(component);
    if (!self) return;
    component.destroying_ = true;
    routines_->StopAllOf(component.Id());
    scheduler_->CancelAll(component.Id());
    if (component.awoken_) Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    if (!self) return;
    auto& list = component.owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            UnregisterComponent(*owned);
            break;
        }
    }
}

std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            owned->parent_ = nullptr;
            owned->Moved();
            return owned;
        }
    }
    return nullptr;
}

void Engine::DestroySceneObjects() {
    std::vector<Handle<GameObject>> doomed;
    for (const auto& root : roots_) {
        if (!root->survivesSceneLoad_) doomed.emplace_back(root.get());
    }
    for (auto& h : doomed) {
        if (h) DestroyImmediate(*h);
    }
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.Root();
    if (&root != &object)
        Log::Warning("'" + object.Name() + "' is not a root object; its root '" + root.Name() + "' is kept instead");
    root.survivesSceneLoad_ = true;
}

namespace {

template <class Fn>
void Walk(const GameObject& object, Fn&& fn) {
    fn(object);
    for (int i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), fn);
}

}  // namespace

namespace {

// Sibling indices from the root down: ordering these orders objects as a walk
// of the hierarchy meets them.
std::vector<int> HierarchyPlace(const GameObject& object, const std::vector<std::unique_ptr<GameObject>>& roots) {
    std::vector<int> place;
    const GameObject* o = &object;
    for (; o->Parent(); o = o->Parent()) place.push_back(o->SiblingIndex());
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].get() == o) place.push_back(static_cast<int>(i));
    }
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace

GameObject* Engine::FindObject(std::string_view path) const {
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& root : roots_) {
        if (root->Name() != first) continue;
        if (GameObject* found = rest.empty() ? root.get() : root->Find(rest)) return found;
    }
    if (first.empty()) {
        // A path with a leading slash: every object's Find skips it.
        GameObject* found = nullptr;
        for (const auto& root : roots_) {
            Walk(*root, [&](const GameObject& o) {
                if (!found) found = o.Find(path);
            });
            if (found) return found;
        }
        return nullptr;
    }
    // Under which object the path exists first in a walk of the hierarchy: the
    // parents of the objects named like its first step, each through the first
    // of its children of that name, as Find goes.
    GameObject* found = nullptr;
    const GameObject* foundUnder = nullptr;
    for (GameObject* candidate : names_.Named(first)) {
        const GameObject* parent = candidate->Parent();
        if (!parent || parent->Find(first) != candidate) continue;
        GameObject* target = rest.empty() ? candidate : candidate->Find(rest);
        if (!target) continue;
        if (!found || HierarchyPlace(*parent, roots_) < HierarchyPlace(*foundUnder, roots_)) {
            found = target;
            foundUnder = parent;
        }
    }
    return found;
}

// Every object but the untagged ones is in the tag index; the untagged are
// too many to keep there, and are found by a walk.
std::vector<GameObject*> Engine::TaggedInHierarchyOrder(std::string_view tag, bool firstOnly) const {
    std::vector<GameObject*> found;
    if (tag == kUntagged) {
        for (const auto& root : roots_) {
            Walk(*root, [&](const GameObject& o) {
                if ((!firstOnly || found.empty()) && o.CompareTag(tag) && o.ActiveInHierarchy())
                    found.push_back(const_cast<GameObject*>(&o));
            });
        }
        return found;
    }
    std::vector<std::pair<std::vector<int>, GameObject*>> placed;
    for (GameObject* o : tags_.Named(tag)) {
        if (!o->ActiveInHierarchy()) continue;
        // An object on its way out, no longer under a root, is not in the scene.
        const GameObject* root = &o->Root();
        if (std::none_of(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == root; })) continue;
        placed.emplace_back(HierarchyPlace(*o, roots_), o);
    }
    std::sort(placed.begin(), placed.end());
    for (auto& [place, o] : placed) {
        found.push_back(o);
        if (firstOnly) break;
    }
    return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    auto found = TaggedInHierarchyOrder(tag, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
    return TaggedInHierarchyOrder(tag, false);
}

void Engine::SendApplicationPause(bool paused) {
    ForEachLiveComponent(components_, [paused](Component& c) {
        Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
    });
}

PauseHold Engine::HoldApplicationPause() {
    if (pauseHolds_++ == 0) {
        clock_.SetApplicationPaused(true);
        SendApplicationPause(true);
    }
    return PauseHold(*this);
}

void Engine::ReleaseApplicationPause() {
    if (pauseHolds_ == 0 || --pauseHolds_ > 0) return;
    clock_.SetApplicationPaused(false);
    // A hold let go as the objects are torn down resumes nothing.
    if (!shuttingDown_) SendApplicationPause(false);
}

void Engine::SendApplicationQuit() {
    ForEachLiveComponent(components_,
                         [](Component& c) { Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
}

void Engine::RequestQuit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void Engine::AddStateProvider(std::string name, std::function<nlohmann::json()> provider) {
    stateProviders_.emplace_back(std::move(name), std::move(provider));
}

namespace {

nlohmann::json DumpTree(const GameObject& object) {
    nlohmann::json node = {
        {"name", object.Name()},
        {"active", object.ActiveSelf()},
        {"position", {object.LocalPosition().x, object.LocalPosition().y, object.LocalPosition().z}},
        {"rotation", object.LocalRotation()},
        {"scale", {object.LocalScale().x, object.LocalScale().y, object.LocalScale().z}},
    };
    if (object.Tag() != "Untagged") node["tag"] = object.Tag();
    auto components = nlohmann::json::array();
    for (const auto& c : object.Components()) {
        JsonFieldWriter writer;
        c->VisitFields(writer);
        nlohmann::json entry = {{"type", c->TypeName()}, {"enabled", c->Enabled()}};
        nlohmann::json fields = writer.Take();
        for (auto& [key, value] : fields.items()) entry[key] = value;
        components.push_back(std::move(entry));
    }
    if (!components.empty()) node["components"] = std::move(components);
    if (object.ChildCount() > 0) {
        auto children = nlohmann::json::array();
        for (int i = 0; i < object.ChildCount(); ++i) children.push_back(DumpTree(*object.Child(i)));
        node["children"] = std::move(children);
    }
    return node;
}

}  // namespace

nlohmann::json Engine::DumpState(bool includeTree) const {
    std::size_t objects = 0;
    for (const auto& root : roots_) Walk(*root, [&](const GameObject&) { ++objects; });
    nlohmann::json state = {
        {"frame", clock_.FrameCount()},
        {"time", clock_.Time()},
        {"unscaledTime", clock_.UnscaledTime()},
        {"timeScale", clock_.TimeScale()},
        {"applicationPaused", ApplicationPaused()},
        {"scene", scenes_->ActiveSceneName()},
        {"objects", objects},
        {"tweens", tweens_->ActiveCount()},
        {"routines", routines_->Count()},
        {"delayedCalls", scheduler_->Count()},
    };
    if (includeTree) {
        auto tree = nlohmann::json::array();
        for (const auto& root : roots_) tree.push_back(DumpTree(*root));
        state["tree"] = std::move(tree);
    }
    for (const auto& [name, provider] : stateProviders_) {
        try {
            state[name] = provider();
        } catch (const std::exception& e) {
            state[name] = {{"error", e.what()}};
        }
    }
    return state;
}

}  // namespace engine
