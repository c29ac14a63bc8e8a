#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentKind.h"
#include "engine/scene/FrameCallbacks.h"

namespace engine {

// Maps the component type names used in data files to C++ types.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    ComponentRegistry() = default;
    // Components point at the kinds kept here.
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    template <class T>
    void Register(std::string name) {
        Add(std::move(name), typeid(T), [] {
            auto component = std::make_unique<T>();
            component->frameCallbacks_ = FrameCallbacksOf<T>();
            return std::unique_ptr<Component>(std::move(component));
        });
    }
    void Add(std::string name, const std::type_info& type, Factory factory);

    std::unique_ptr<Component> Create(std::string_view name) const;
    // The factory Create uses for the name, or null. It stays where it is, and a
    // type registered again under the name replaces what it makes.
    const Factory* FactoryOf(std::string_view name) const;
    bool Has(std::string_view name) const;
    // The registered name of a type, if it has one.
    const std::string* NameOf(const std::type_info& type) const { return KindOf(type).RegisteredName(); }
    // One record per class of component made, kept as long as the registry.
    const ComponentKind& KindOf(const std::type_info& type) const;

private:
    const std::string* RegisteredName(const std::type_info& type) const;
    // Looked up by name for every component a template or scene builds.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, Factory, TextHash, std::equal_to<>> factories_;
    std::unordered_map<std::type_index, std::string> names_;
    // By the address of the type's record: a type_index hashes the whole
    // mangled name, and every component made asks. Their names are looked up
    // again whenever a type is added.
    mutable std::unordered_map<const std::type_info*, std::unique_ptr<ComponentKind>> kinds_;
};

}  // namespace engine
