#include "engine/ui/Clickable.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void RunCallTargets(const std::vector<CallTarget>& calls) {
    // Copy first: an operation may destroy the list's owner.
    const std::vector<CallTarget> pending = calls;
    for (const auto& call : pending) {
        GameObject* target = call.target.Get();
        if (!target) continue;
        bool handled = false;
        for (Component* component : target->GetComponents<Component>()) {
            if (component->HasOperation(call.operation)) {
                component->Call(call.operation);
                handled = true;
            }
        }
        if (!handled) Log::Warning("no operation '" + call.operation + "' on '" + target->Name() + "'");
    }
}

}  // namespace engine
