/*
 * Holds the scene tree together: a parent owns its children, the engine owns the roots, and world
 * placement is worked out on demand from local values. Changes to the placement go through
 * Moved(), which drops the kept world frame of the object and those below it; the next reader
 * rebuilds it in KeepFrame(). Names and tags are mirrored in the engine's indexes and must change
 * together with them. The engine is told to activate or deactivate an object only when its
 * activity in the hierarchy changes, and not while building_ is set.
 */
#include "engine/scene/GameObject.h"

#include <cxxabi.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. On failure
    // the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && raw ? raw.get() : type.name();
    // The last part of a qualified name is the name data files use.
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

GameObject::Affine GameObject::Affine::Local(Vec3 position, float degrees, Vec3 scale) {
    const float r = degrees * kDegToRad;
    // Most objects are not turned: no need for the sine and cosine of (signed) zero.
    const float cs = r == 0 ? 1.0f : std::cos(r), sn = r == 0 ? r : std::sin(r);
    // The columns are the turned and scaled axes. With 90 degrees and scale (2, 3), a and d are
    // about 0, b is 2 and c is -3, so the local point (1, 0) lands 2 above the position.
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y, position.z, scale.z};
}

GameObject::Affine GameObject::Affine::operator*(const Affine& o) const {
    // The right-hand map is applied first, so parent * local carries a child's point into the
    // parent's space and then on into the world.
    return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, tz + sz * o.tz,    sz * o.sz};
}

Vec3 GameObject::Affine::Apply(Vec3 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, tz + sz * p.z};
}

Vec3 GameObject::Affine::ApplyInverse(Vec3 p) const {
    const float det = a * d - b * c;
    const float x = p.x - tx, y = p.y - ty;
    // A map with a zero scale on x or y has no inverse. The result is then 0 in x and y instead of
    // a division by almost nothing; z is undone on its own.
    if (std::abs(det) < 1e-12f) return {0, 0, sz != 0 ? (p.z - tz) / sz : 0};
    return {(d * x - c * y) / det, (-b * x + a * y) / det, sz != 0 ? (p.z - tz) / sz : 0};
}

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {
    engine_.names_.Add(*this, name_);
}

GameObject::~GameObject() {
    engine_.names_.Remove(*this);
    if (tag_ != Engine::kUntagged) engine_.tags_.Remove(*this);
    // Children first, then components, as the engine has already sent OnDestroy.
    children_.clear();
    // All components are unregistered while they all still exist; only then are they freed.
    for (auto& c : components_) engine_.UnregisterComponent(*c);
    components_.clear();
}

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    engine_.names_.Remove(*this);
    name_ = std::move(name);
    engine_.names_.Add(*this, name_);
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    // Untagged objects are not indexed, so leaving "Untagged" only adds an entry and going back to
    // it only removes one.
    if (tag_ != Engine::kUntagged) engine_.tags_.Remove(*this);
    tag_ = std::move(tag);
    if (tag_ != Engine::kUntagged) engine_.tags_.Add(*this, tag_);
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_.roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    // Reached when the owning list does not hold this object; SetSiblingIndex then does nothing.
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : engine_.roots_;
    const int from = SiblingIndex();
    if (from < 0) return;
    auto self = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts places after the object has been taken out. In [A, B, C], moving A to 2
    // gives [B, C, A]; 9 is clamped to 2 and gives the same.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + to, std::move(self));
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty steps are skipped, so "/a//b" finds the same as "a/b", and an empty path gives
        // this object itself.
        if (step.empty()) continue;
        const GameObject* next = nullptr;
        // Only the first child with the name is followed. There is no going back to a later
        // namesake if the rest of the path is missing below it.
        for (const auto& child : current->children_) {
            if (child->name_ == step) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

bool GameObject::IsDescendantOf(const GameObject& other) const {
    // Starts at the parent, so an object is not its own descendant; SetParent tests that case
    // apart.
    for (const GameObject* o = parent_; o; o = o->parent_) {
        if (o == &other) return true;
    }
    return false;
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent only the flag changes, as the object was and stays inactive in the
    // hierarchy.
    if (!parentActive || building_) return;
    if (active) {
        engine_.Activate(*this);
    } else {
        engine_.Deactivate(*this);
    }
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPlacement) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->IsDescendantOf(*this))) {
        Log::Error("cannot move '" + name_ + "' under itself or its own descendant");
        return;
    }
    // Read before parent_ changes, since afterwards these would be worked out from the new parent.
    const Vec3 worldPosition = Position();
    const float worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasActive = ActiveInHierarchy();

    std::unique_ptr<GameObject> self = engine_.Detach(*this);
    parent_ = parent;
    // Reading the position above has kept the frame, which still belongs to the old parent. It
    // must be dropped before anything reads it again.
    Moved();
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        engine_.roots_.push_back(std::move(self));
    }

    if (keepWorldPlacement) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        // Undoes the product LossyScale is made of: world 6 under a parent scale of 3 needs a
        // local 2. Under a parent scale of 0 nothing can restore it, and the world value is used
        // as it is.
        auto divide = [](float w, float p) { return p != 0 ? w / p : w; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    const bool isActive = ActiveInHierarchy();
    if (building_ || wasActive == isActive) return;
    if (isActive) {
        engine_.Activate(*this);
    } else {
        engine_.Deactivate(*this);
    }
}

float GameObject::MirrorSign() const {
    const Vec3 s = Frame().scale;
    return s.x * s.y < 0 ? -1.0f : 1.0f;
}

const GameObject::WorldFrame& GameObject::KeepFrame() const {
    const Affine local = Affine::Local(localPosition_, localEuler_.z, localScale_);
    if (!parent_) {
        world_ = {local, localEuler_.z, localScale_};
    } else {
        // A mirrored parent turns its children the other way round.
        const WorldFrame& up = parent_->Frame();
        const float mirror = up.scale.x * up.scale.y < 0 ? -1.0f : 1.0f;
        // The parent's Frame() above has kept the ancestors' frames as well, which lets
        // ForgetWorld() stop at an object whose frame is not kept.
        world_ = {up.matrix * local, up.rotation + mirror * localEuler_.z, Vec3::Scale(up.scale, localScale_)};
    }
    worldKept_ = true;
    return world_;
}

void GameObject::ForgetWorld() {
    worldKept_ = false;
    // Goes up once per forgetting, not per change: later moves find nothing kept and stop in
    // Moved(). PlacementStamp() therefore rebuilds the frame before it answers, so that the next
    // move counts again.
    ++worldStamp_;
    for (const auto& child : children_) child->Moved();
}

void GameObject::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->WorldMatrix().ApplyInverse(world) : world;
    Moved();
}

void GameObject::SetRotation(float worldDegrees) {
    // Solves KeepFrame's sum for the local angle. Under a mirrored parent turned by 30, a world
    // angle of 10 needs -1 * (10 - 30) = 20, and 30 - 20 is 10 again.
    localEuler_.z = parent_ ? parent_->MirrorSign() * (worldDegrees - parent_->Rotation()) : worldDegrees;
    Moved();
}

Vec3 GameObject::Right() const {
    const float r = Rotation() * kDegToRad;
    return {std::cos(r), std::sin(r), 0};
}

Vec3 GameObject::Up() const {
    const float r = Rotation() * kDegToRad;
    return {-std::sin(r), std::cos(r), 0};
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
    return WorldMatrix().Apply(local);
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    return WorldMatrix().ApplyInverse(world);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::string_view typeName) {
    Component& ref = *component;
    ref.owner_ = this;
    // typeid of the reference gives the object's real class, so components added by type and by
    // name share one kind.
    ref.kind_ = &engine_.Components().KindOf(typeid(ref));
    const std::string* registered = ref.kind_->RegisteredName();
    ref.typeName_ = registered ? std::string_view(*registered) : typeName;
    components_.push_back(std::move(component));
    engine_.RegisterComponent(ref);
    // Comes last: by now the component has its owner, is in the list and is known to the engine,
    // so its set-up calls can already find it through GetComponent.
    if (!building_ && ActiveInHierarchy()) engine_.ActivateComponent(ref);
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
    auto component = engine_.Components().Create(typeName);
    if (!component) {
        Log::Error("unknown component type '" + std::string(typeName) + "'");
        return nullptr;
    }
    Component* raw = component.get();
    Attach(std::move(component), typeName);
    return raw;
}

}  // namespace engine
