#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// Identity of an engine object: a slot and the generation that lived in it.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

// Slot map from ids to the live objects; main thread only. Ids of destroyed
// objects stay invalid forever because a slot's generation only grows.
class ObjectRegistry {
public:
    static ObjectRegistry& Instance() {
        static ObjectRegistry registry;
        return registry;
    }

    ObjectId Register(Object* object);
    void Unregister(ObjectId id);
    // Every handle looks here, many times a frame: kept inline.
    Object* Find(ObjectId id) const {
        if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    std::size_t LiveCount() const { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

// Base of everything a handle can name (scene objects and their components).
class Object {
public:
    Object() : id_(ObjectRegistry::Instance().Register(this)) {}
    virtual ~Object() { ObjectRegistry::Instance().Unregister(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }

private:
    ObjectId id_;
};

// A weak reference that turns null once its object is gone.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : id_(other.Id()) {}

    T* Get() const { return static_cast<T*>(ObjectRegistry::Instance().Find(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    bool operator==(const Handle& other) const { return id_ == other.id_; }

private:
    ObjectId id_;
};

}  // namespace engine
