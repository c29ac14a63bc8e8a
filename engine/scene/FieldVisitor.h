#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;

// A template named by resource path, e.g. "Prefabs/Game/bullet".
struct TemplateRef {
    std::string path;
    bool Empty() const { return path.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

// One entry of a button's action list: an operation, by name, on an object.
struct CallTarget {
    Handle<GameObject> target;
    std::string operation;
};

// Walks the fields a component exposes to data files and state dumps.
// A component lists its fields once, in VisitFields; readers fill them from a
// template, writers print them.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vec3& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, Handle<GameObject>& value) = 0;
    virtual void Field(std::string_view name, TemplateRef& value) = 0;
    virtual void Field(std::string_view name, std::vector<int>& value) = 0;
    virtual void Field(std::string_view name, std::vector<float>& value) = 0;
    virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;
    virtual void Field(std::string_view name, std::vector<Handle<GameObject>>& value) = 0;
    virtual void Field(std::string_view name, std::vector<CallTarget>& value) = 0;

    // A reference to a component: stored in data as its object.
    template <class T>
    requires(std::is_base_of_v<Component, T> && !std::is_same_v<T, Component>) void Field(std::string_view name,
                                                                                          Handle<T>& value);

    // Enumerations are stored as their integer value.
    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        int raw = static_cast<int>(value);
        Field(name, raw);
        value = static_cast<E>(raw);
    }

    template <class T>
    void operator()(std::string_view name, T& value) {
        Field(name, value);
    }
};

}  // namespace engine
