#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/ComponentKind.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineRunner.h"

namespace engine {

class Collider2D;
class Engine;
class GameObject;

// Behaviour attached to a scene object. The engine calls the hooks below; a
// component overrides the ones it needs. See CONVENTIONS.md for their order
// within a frame.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Engine& engine() const;
    const std::string& TypeName() const { return typeName_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled on an object that is active in the hierarchy, and set up.
    bool IsActiveAndEnabled() const { return live_; }

    // Set-up, when the component first becomes part of an active object.
    virtual void Awake() {}
    // Each time it becomes active and enabled.
    virtual void OnEnable() {}
    // Once, just before its first fixed step or frame update.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    // When it is destroyed, if it was ever set up.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // 2D trigger contacts, sent after the physics step to the components of
    // both objects; `other` is the collider of the other object.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // Fields that data files may set and state dumps print.
    virtual void VisitFields(FieldVisitor& /*visitor*/) {}

    // Operations callable by name: delayed calls and button action lists use them.
    void Expose(std::string name, std::function<void()> operation);
    bool HasOperation(std::string_view name) const;
    // Calls the named operation; false (and a logged error) if there is none.
    bool Call(std::string_view name);

    // Delayed call of an exposed operation by name, after `delay` game seconds.
    void Invoke(std::string_view name, float delay);
    // The same, with the work given directly; it is still cancelled by name.
    void Invoke(std::string_view name, float delay, std::function<void()> work);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Step sequences; they end with the object's destruction or deactivation.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    // This component as a T (a class it is or derives from), or null: what
    // dynamic_cast<T*> gives, without its cost once the question has been
    // asked of a component of the same class.
    template <class T>
    T* As() {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
            return this;
        } else {
            if (!kind_) return dynamic_cast<T*>(this);
            const ComponentKind::Known known = kind_->Is(typeid(T));
            switch (known.answer) {
                case ComponentKind::Answer::kNo:
                    return nullptr;
                case ComponentKind::Answer::kYes:
                    if constexpr (requires(Component * c) { static_cast<T*>(c); }) {
                        return static_cast<T*>(this);
                    } else {
                        return reinterpret_cast<T*>(reinterpret_cast<std::intptr_t>(this) + known.offset);
                    }
                case ComponentKind::Answer::kUnknown:
                    break;
            }
            T* found = dynamic_cast<T*>(this);
            const std::ptrdiff_t offset =
                found ? reinterpret_cast<std::intptr_t>(found) - reinterpret_cast<std::intptr_t>(this) : 0;
            kind_->Learn(typeid(T), {found ? ComponentKind::Answer::kYes : ComponentKind::Answer::kNo, offset});
            return found;
        }
    }
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<const T>();
    }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentRegistry;
    friend class TemplateLibrary;

    GameObject* owner_ = nullptr;
    // Its class's record in the engine's registry, from when it joins an object.
    const ComponentKind* kind_ = nullptr;
    std::string typeName_;
    std::size_t engineSlot_ = static_cast<std::size_t>(-1);
    // Which frame phases call it (FrameCallbacks.h; all of them unless its type
    // was known where it was made), and its place in each phase's list.
    std::uint8_t frameCallbacks_ = 0xFF;
    std::array<std::size_t, 3> phaseSlots_{static_cast<std::size_t>(-1), static_cast<std::size_t>(-1),
                                           static_cast<std::size_t>(-1)};
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroying_ = false;
    std::vector<std::pair<std::string, std::function<void()>>> operations_;
};

}  // namespace engine
