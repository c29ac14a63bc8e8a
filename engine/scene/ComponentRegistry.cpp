#include "engine/scene/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

void ComponentRegistry::Add(std::string name, const std::type_info& type, Factory factory) {
    if (factories_.count(name)) Log::Warning("component type '" + name + "' registered twice; the last one wins");
    namesSeen_.clear();
    names_[std::type_index(type)] = name;
    factories_[std::move(name)] = std::move(factory);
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

bool ComponentRegistry::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

const std::string* ComponentRegistry::NameOf(const std::type_info& type) const {
    if (auto seen = namesSeen_.find(&type); seen != namesSeen_.end()) return seen->second;
    auto it = names_.find(std::type_index(type));
    const std::string* name = it == names_.end() ? nullptr : &it->second;
    namesSeen_.emplace(&type, name);
    return name;
}

}  // namespace engine
