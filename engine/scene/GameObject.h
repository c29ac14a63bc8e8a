#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameCallbacks.h"
#include "engine/scene/ObjectNameIndex.h"

namespace engine {

class Engine;

// A scene object: a name, a tag, a placement, ordered children and components.
// Child order matters to the game (a child's index can be its number).
// Objects are created and destroyed through the Engine.
class GameObject final : public Object {
public:
    ~GameObject() override;

    Engine& GetEngine() const { return engine_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Hierarchy.
    GameObject* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Finds a descendant by a path of names such as "BtnA/TapGameBtn"; inactive
    // objects are found too. Null if any step is missing.
    GameObject* Find(std::string_view path) const;
    // Moves the object under `parent` (null: the scene root), last among its
    // children. With keepWorldPlacement the world position, rotation and scale
    // stay as they were.
    void SetParent(GameObject* parent, bool keepWorldPlacement = true);
    bool IsDescendantOf(const GameObject& other) const;
    GameObject& Root();

    // Activity.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyPending() const { return destroyPending_; }

    // Placement. Rotation is in degrees; z turns about the view axis and is the
    // only one that affects the picture, x and y are kept as set.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Moved();
    }
    Vec3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) {
        localEuler_ = e;
        Moved();
    }
    float LocalRotation() const { return localEuler_.z; }
    void SetLocalRotation(float degrees) {
        localEuler_.z = degrees;
        Moved();
    }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Moved();
    }

    Vec3 Position() const {
        const Affine& m = Frame().matrix;
        return {m.tx, m.ty, m.tz};
    }
    void SetPosition(Vec3 world);
    float Rotation() const { return Frame().rotation; }
    void SetRotation(float worldDegrees);
    // World scale as the product of the local scales up the hierarchy.
    Vec3 LossyScale() const { return Frame().scale; }
    // Position, Rotation and LossyScale from one walk up the hierarchy, to the
    // same bits as the three apart (physics reads all three of every collider
    // at every step).
    struct WorldPlacement {
        Vec3 position;
        float rotation = 0;
        Vec3 scale;
    };
    // The frame's translation is the local position carried through the
    // parent's matrix, the same sums as applying that matrix to it.
    WorldPlacement Placement() const {
        const WorldFrame& f = Frame();
        return {{f.matrix.tx, f.matrix.ty, f.matrix.tz}, f.rotation, f.scale};
    }
    // Changes whenever the world placement may have changed (the object or an
    // ancestor moved, turned, scaled or changed parent): a reader that sees
    // the same stamp as last time knows the placement is as it was.
    std::uint64_t PlacementStamp() const {
        if (!worldKept_) Frame();
        return worldStamp_;
    }
    // The object's right-pointing direction in the world, from rotation alone.
    Vec3 Right() const;
    Vec3 Up() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        ref.frameCallbacks_ = FrameCallbacksOf<T>();
        Attach(std::move(component), TypeNameOf<T>());
        return ref;
    }
    // The first of its components (in the order they were added) that is a T;
    // one being destroyed is passed over.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroying_) continue;
            if (auto* t = c->As<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (c->destroying_) continue;
            if (auto* t = c->As<T>()) found.push_back(t);
        }
        return found;
    }
    // This object first, then its descendants depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        return FirstInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Adds a component by its registered type name; null if the name is unknown.
    Component* AddComponentByName(std::string_view typeName);

    bool SurvivesSceneLoad() const { return survivesSceneLoad_; }

private:
    friend class Engine;
    friend class Component;
    friend class TemplateLibrary;

    GameObject(Engine& engine, std::string name);

    template <class T>
    static std::string TypeNameOf();
    // `typeName` is the component's name unless its type is registered under one.
    void Attach(std::unique_ptr<Component> component, std::string_view typeName);
    // Below an object that counts, a child's own activity decides: no walk
    // back up the hierarchy at every object.
    template <class T>
    T* FirstInChildren(bool includeInactive) const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeSelf_) continue;
            if (auto* t = child->FirstInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        CollectBelow(found, includeInactive);
    }
    template <class T>
    void CollectBelow(std::vector<T*>& found, bool includeInactive) const {
        for (const auto& c : components_) {
            if (c->destroying_) continue;
            if (auto* t = c->As<T>()) found.push_back(t);
        }
        for (const auto& child : children_) {
            if (includeInactive || child->activeSelf_) child->CollectBelow(found, includeInactive);
        }
    }
    // A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty; z adds up separately.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0, sz = 1;
        static Affine Local(Vec3 position, float degrees, Vec3 scale);
        Affine operator*(const Affine& o) const;
        Vec3 Apply(Vec3 p) const;
        Vec3 ApplyInverse(Vec3 p) const;
    };
    // The world matrix with the rotation and scale children build on.
    struct WorldFrame {
        Affine matrix;
        float rotation = 0;
        Vec3 scale;
    };
    const Affine& WorldMatrix() const { return Frame().matrix; }
    // Kept until this object or an ancestor moves, turns, scales or changes
    // parent: most objects stand still while physics and the widgets read
    // their placement every frame. An object whose frame is kept has its
    // parent's kept too, so forgetting stops at the first forgotten one.
    // Inline while kept, which is nearly always: physics and widgets ask at every step.
    const WorldFrame& Frame() const { return worldKept_ ? world_ : KeepFrame(); }
    const WorldFrame& KeepFrame() const;
    void Moved() {
        if (worldKept_) ForgetWorld();
    }
    void ForgetWorld();
    float MirrorSign() const;

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    // Where this object is in the engine's name and tag indexes (nowhere in the tag one while untagged).
    ObjectNameIndex::Entry nameEntry_;
    ObjectNameIndex::Entry tagEntry_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_ = Vec3::One();
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool destroying_ = false;
    bool survivesSceneLoad_ = false;
    bool building_ = false;  // set while a template is being built: no set-up calls yet
    mutable bool worldKept_ = false;
    mutable WorldFrame world_;
    std::uint64_t worldStamp_ = 0;  // counts the times the kept frame was forgotten
};

std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string GameObject::TypeNameOf() {
    return DemangledTypeName(typeid(T));
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

template <class T>
requires(std::is_base_of_v<Component, T> &&
         !std::is_same_v<T, Component>) void FieldVisitor::Field(std::string_view name, Handle<T>& value) {
    Handle<GameObject> object = value ? Handle<GameObject>(&value->gameObject()) : Handle<GameObject>();
    const ObjectId before = object.Id();
    Field(name, object);
    if (object.Id() == before) return;
    value = object ? object->GetComponent<T>() : nullptr;
}

}  // namespace engine
