// SDL_mixer is opened when the game first needs sound, not when it starts:
// linked in, it and the decoders and synthesisers it pulls in (FluidSynth with
// GLib, libsndfile, JACK, FLAC, Opus, mpg123 and more) are a third of the
// shared libraries the dynamic linker loads before the first frame, which
// plays nothing. These definitions of the SDL_mixer calls the engine makes
// take the place of the library's in the link; the first one called opens
// libSDL2_mixer-2.0.so.0 (once, from any thread) and each goes on to the
// library's own. Without the library, opening audio fails with a message and
// the game plays silently (AudioSystem's fallback).
#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/SharedLibrary.h"

namespace {

struct Api {
    int(SDLCALL* init)(int);
    int(SDLCALL* openAudio)(int, Uint16, int, int);
    int(SDLCALL* querySpec)(int*, Uint16*, int*);
    int(SDLCALL* allocateChannels)(int);
    Mix_Chunk*(SDLCALL* loadWav)(SDL_RWops*, int);
    void(SDLCALL* freeChunk)(Mix_Chunk*);
    int(SDLCALL* playChannel)(int, Mix_Chunk*, int);
    int(SDLCALL* volume)(int, int);
    int(SDLCALL* haltChannel)(int);
    void(SDLCALL* pause)(int);
    void(SDLCALL* resume)(int);
    int(SDLCALL* playing)(int);
    Mix_Chunk*(SDLCALL* getChunk)(int);
    void(SDLCALL* closeAudio)();
};

using engine::BindCall;
using engine::OpenSharedLibrary;

// The library's calls, or null when it cannot be opened. Never closed: the
// calls may come until the process ends.
const Api* Library() {
    static const Api* const api = []() -> const Api* {
        void* library = OpenSharedLibrary("libSDL2_mixer-2.0.so.0");
        if (!library) return nullptr;
        static Api loaded{};
        const bool all =
            BindCall(library, "Mix_Init", loaded.init) && BindCall(library, "Mix_OpenAudio", loaded.openAudio) &&
            BindCall(library, "Mix_QuerySpec", loaded.querySpec) &&
            BindCall(library, "Mix_AllocateChannels", loaded.allocateChannels) &&
            BindCall(library, "Mix_LoadWAV_RW", loaded.loadWav) &&
            BindCall(library, "Mix_FreeChunk", loaded.freeChunk) &&
            BindCall(library, "Mix_PlayChannel", loaded.playChannel) &&
            BindCall(library, "Mix_Volume", loaded.volume) &&
            BindCall(library, "Mix_HaltChannel", loaded.haltChannel) && BindCall(library, "Mix_Pause", loaded.pause) &&
            BindCall(library, "Mix_Resume", loaded.resume) && BindCall(library, "Mix_Playing", loaded.playing) &&
            BindCall(library, "Mix_GetChunk", loaded.getChunk) &&
            BindCall(library, "Mix_CloseAudio", loaded.closeAudio);
        return all ? &loaded : nullptr;
    }();
    return api;
}

int Missing() {
    return SDL_SetError("SDL_mixer (libSDL2_mixer-2.0.so.0) cannot be loaded");
}

}  // namespace

extern "C" {

int SDLCALL Mix_Init(int flags) {
    const Api* api = Library();
    return api ? api->init(flags) : (Missing(), 0);
}

int SDLCALL Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    const Api* api = Library();
    return api ? api->openAudio(frequency, format, channels, chunksize) : Missing();
}

int SDLCALL Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
    const Api* api = Library();
    return api ? api->querySpec(frequency, format, channels) : 0;
}

int SDLCALL Mix_AllocateChannels(int channels) {
    const Api* api = Library();
    return api ? api->allocateChannels(channels) : 0;
}

Mix_Chunk* SDLCALL Mix_LoadWAV_RW(SDL_RWops* source, int freeSource) {
    const Api* api = Library();
    if (!api) {
        // The source is the caller's to give up either way.
        if (freeSource && source) SDL_RWclose(source);
        Missing();
        return nullptr;
    }
    return api->loadWav(source, freeSource);
}

void SDLCALL Mix_FreeChunk(Mix_Chunk* chunk) {
    if (const Api* api = Library()) api->freeChunk(chunk);
}

int SDLCALL Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    const Api* api = Library();
    return api ? api->playChannel(channel, chunk, loops) : Missing();
}

int SDLCALL Mix_Volume(int channel, int volume) {
    const Api* api = Library();
    return api ? api->volume(channel, volume) : 0;
}

int SDLCALL Mix_HaltChannel(int channel) {
    const Api* api = Library();
    return api ? api->haltChannel(channel) : 0;
}

void SDLCALL Mix_Pause(int channel) {
    if (const Api* api = Library()) api->pause(channel);
}

void SDLCALL Mix_Resume(int channel) {
    if (const Api* api = Library()) api->resume(channel);
}

int SDLCALL Mix_Playing(int channel) {
    const Api* api = Library();
    return api ? api->playing(channel) : 0;
}

Mix_Chunk* SDLCALL Mix_GetChunk(int channel) {
    const Api* api = Library();
    return api ? api->getChunk(channel) : nullptr;
}

void SDLCALL Mix_CloseAudio() {
    if (const Api* api = Library()) api->closeAudio();
}

}  // extern "C"
