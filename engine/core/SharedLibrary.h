#pragma once
#include <dlfcn.h>

namespace engine {

// The libraries the first frame does not need (web requests, sound, image
// files) are opened when first called, not linked in. A library opened here is
// never closed: calls into it, and what it made, may be in use until the
// process ends. Null when it cannot be opened.
inline void* OpenSharedLibrary(const char* soname) {
    return dlopen(soname, RTLD_NOW | RTLD_LOCAL);
}

// Points `to` at the library's call `name`; false when it has none.
template <class F>
bool BindCall(void* library, const char* name, F& to) {
    to = reinterpret_cast<F>(dlsym(library, name));
    return to != nullptr;
}

}  // namespace engine
