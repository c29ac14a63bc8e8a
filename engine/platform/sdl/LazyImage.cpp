// SDL_image is opened when the game first reads or writes a picture, not when
// it starts: linked in, it brings libtiff, libjpeg, libwebp, JBIG, LERC and
// libdeflate, which the dynamic linker loads and relocates before the first
// frame, and that frame draws no picture (the atlas comes a few frames later;
// a headless run without screenshots never needs one). These definitions of
// the SDL_image calls the engine makes take the place of the library's in the
// link; the first one called opens libSDL2_image-2.0.so.0 (once, from any
// thread) and each goes on to the library's own. Without the library a
// picture fails to load with a message, as an unreadable file does.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/SharedLibrary.h"

namespace {

struct Api {
    SDL_Surface*(SDLCALL* load)(SDL_RWops*, int);
    SDL_Surface*(SDLCALL* loadTyped)(SDL_RWops*, int, const char*);
    int(SDLCALL* savePng)(SDL_Surface*, const char*);
};

using engine::BindCall;
using engine::OpenSharedLibrary;

// The library's calls, or null when it cannot be opened. Never closed: the
// surfaces it made may be in use until the process ends.
const Api* Library() {
    static const Api* const api = []() -> const Api* {
        void* library = OpenSharedLibrary("libSDL2_image-2.0.so.0");
        if (!library) return nullptr;
        static Api loaded{};
        const bool all = BindCall(library, "IMG_Load_RW", loaded.load) &&
                         BindCall(library, "IMG_LoadTyped_RW", loaded.loadTyped) &&
                         BindCall(library, "IMG_SavePNG", loaded.savePng);
        return all ? &loaded : nullptr;
    }();
    return api;
}

int Missing() {
    return SDL_SetError("SDL_image (libSDL2_image-2.0.so.0) cannot be loaded");
}

// The source is the caller's to let go of only when it said so.
void Release(SDL_RWops* source, int freeSource) {
    if (freeSource && source) SDL_RWclose(source);
}

}  // namespace

extern "C" {

SDL_Surface* SDLCALL IMG_Load_RW(SDL_RWops* source, int freeSource) {
    const Api* api = Library();
    if (!api) {
        Release(source, freeSource);
        Missing();
        return nullptr;
    }
    return api->load(source, freeSource);
}

SDL_Surface* SDLCALL IMG_LoadTyped_RW(SDL_RWops* source, int freeSource, const char* type) {
    const Api* api = Library();
    if (!api) {
        Release(source, freeSource);
        Missing();
        return nullptr;
    }
    return api->loadTyped(source, freeSource, type);
}

int SDLCALL IMG_SavePNG(SDL_Surface* surface, const char* file) {
    const Api* api = Library();
    return api ? api->savePng(surface, file) : Missing();
}

}  // extern "C"
