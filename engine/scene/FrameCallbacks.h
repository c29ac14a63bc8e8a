#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/scene/Component.h"

namespace engine {

// The per-frame callbacks a component type overrides. Each frame phase walks
// only the components that have its callback: most objects (labels, sprites,
// colliders) have none, and walking them every frame was most of a frame's cost.
enum FrameCallback : std::uint8_t {
    kFixedUpdateCallback = 1,
    kUpdateCallback = 2,
    kLateUpdateCallback = 4,
    kAllFrameCallbacks = kFixedUpdateCallback | kUpdateCallback | kLateUpdateCallback,
};

namespace detail {
// `&T::Update` names Component's own function exactly when no class between
// T and Component overrides it. An override the check cannot see (a private
// one, an overload set) counts as one.
template <auto Member>
inline constexpr bool IsComponentsOwn = std::is_same_v<decltype(Member), void (Component::*)()>;
}  // namespace detail

template <class T>
constexpr std::uint8_t FrameCallbacksOf() {
    std::uint8_t mask = 0;
    if constexpr (!requires { requires detail::IsComponentsOwn<&T::FixedUpdate>; }) mask |= kFixedUpdateCallback;
    if constexpr (!requires { requires detail::IsComponentsOwn<&T::Update>; }) mask |= kUpdateCallback;
    if constexpr (!requires { requires detail::IsComponentsOwn<&T::LateUpdate>; }) mask |= kLateUpdateCallback;
    return mask;
}

}  // namespace engine
