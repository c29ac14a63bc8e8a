/*
 * Connects a component to its owner's engine. Switching it on or off reaches the engine only while
 * the owner is active; named operations live in a small list here, while delayed calls and
 * routines are handed to the engine under this component's Id(), by which they are later
 * cancelled. Whatever goes through engine() needs owner_ set first, as it is dereferenced
 * unchecked.
 */
#include "engine/scene/Component.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Scheduler.h"

namespace engine {

Component::~Component() = default;

Engine& Component::engine() const {
    return owner_->GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored even when the engine is not told, as for a component without an owner or
    // on an inactive object.
    if (!owner_ || owner_->building_ || destroying_ || !owner_->ActiveInHierarchy()) return;
    if (enabled) {
        engine().ActivateComponent(*this);
    } else {
        engine().DeactivateComponent(*this);
    }
}

void Component::Expose(std::string name, std::function<void()> operation) {
    // Exposing a name again replaces its work, so a name occurs once in the list.
    for (auto& [existing, fn] : operations_) {
        if (existing == name) {
            fn = std::move(operation);
            return;
        }
    }
    operations_.emplace_back(std::move(name), std::move(operation));
}

bool Component::HasOperation(std::string_view name) const {
    return std::any_of(operations_.begin(), operations_.end(), [&](const auto& op) { return op.first == name; });
}

bool Component::Call(std::string_view name) {
    for (auto& [existing, fn] : operations_) {
        if (existing == name) {
            // A copy, so the operation may replace itself or destroy its owner.
            auto operation = fn;
            operation();
            // Returns without touching the list again: the operation may have changed it or
            // destroyed this component.
            return true;
        }
    }
    Log::Error(TypeName() + " has no operation '" + std::string(name) + "'");
    return false;
}

void Component::Invoke(std::string_view name, float delay) {
    if (!HasOperation(name)) {
        Log::Error("Invoke: " + TypeName() + " has no operation '" + std::string(name) + "'");
        return;
    }
    // The handle and the copied name outlive this call. The operation is looked up again when the
    // delay ends, so one exposed meanwhile under the same name is what runs.
    Handle<Component> self(this);
    std::string op(name);
    engine().Calls().Schedule(Id(), op, delay, [self, op] {
        if (Component* c = self.Get()) c->Call(op);
    });
}

// The name need not be exposed here; it labels the call for CancelInvoke and IsInvoking.
void Component::Invoke(std::string_view name, float delay, std::function<void()> work) {
    engine().Calls().Schedule(Id(), std::string(name), delay, std::move(work));
}

void Component::CancelInvoke(std::string_view name) {
    engine().Calls().Cancel(Id(), name);
}

void Component::CancelInvoke() {
    engine().Calls().CancelAll(Id());
}

bool Component::IsInvoking(std::string_view name) const {
    return engine().Calls().IsScheduled(Id(), name);
}

RoutineId Component::StartRoutine(Routine routine) {
    // Enabled() is not asked: a disabled component on an active object can still start a routine.
    if (!owner_->ActiveInHierarchy() || destroying_) {
        Log::Warning("step sequence not started: '" + owner_->Name() + "' is inactive");
        return {};
    }
    return engine().Routines().Start(Id(), std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    engine().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    engine().Routines().StopAllOf(Id());
}

}  // namespace engine
