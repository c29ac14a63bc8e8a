#pragma once
#include "engine/core/Object.h"

namespace game {

// The class-wide instance handle of a controller: set when it is set up,
// cleared when that same instance goes.
template <class T>
void ClaimInstance(engine::Handle<T>& handle, T* self) {
    handle = self;
}
template <class T>
void ReleaseInstance(engine::Handle<T>& handle, T* self) {
    if (handle.Get() == self) handle.Reset();
}

}  // namespace game
