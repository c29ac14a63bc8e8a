/*
 * Keeps factories by name, names by type, and one ComponentKind per type, made the first time
 * KindOf is asked for it. Components point at these kinds, so a kind is not replaced once made:
 * Add only hands it its registered name again.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

void ComponentRegistry::Add(std::string name, const std::type_info& type, Factory factory) {
    if (factories_.count(name)) Log::Warning("component type '" + name + "' registered twice; the last one wins");
    // Copied before the next line moves the string away.
    names_[std::type_index(type)] = name;
    factories_[std::move(name)] = std::move(factory);
    // A kind made before its type was registered holds a null name, so they are all given their
    // names afresh.
    for (auto& [seen, kind] : kinds_) kind->SetRegisteredName(RegisteredName(*seen));
}

const std::string* ComponentRegistry::RegisteredName(const std::type_info& type) const {
    auto it = names_.find(std::type_index(type));
    return it == names_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

const ComponentRegistry::Factory* ComponentRegistry::FactoryOf(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
}

bool ComponentRegistry::Has(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

const ComponentKind& ComponentRegistry::KindOf(const std::type_info& type) const {
    auto& kind = kinds_[&type];
    if (!kind) {
        kind = std::make_unique<ComponentKind>(type);
        kind->SetRegisteredName(RegisteredName(type));
    }
    return *kind;
}

}  // namespace engine
