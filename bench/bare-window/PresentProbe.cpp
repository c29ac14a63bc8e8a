// Preloaded into a program (LD_PRELOAD), notes when its first SDL_RenderPresent
// returns: with TARNWICK_FIRST_PRESENT=<file> in the environment, the
// wall-clock time of that return (nanoseconds since the epoch) is appended to
// the file. Every present goes on to SDL's own.
#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using PresentFn = void (*)(SDL_Renderer*);

std::atomic<bool> noted{false};

void Note() {
    const char* file = std::getenv("TARNWICK_FIRST_PRESENT");
    if (!file || !*file) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    if (std::FILE* f = std::fopen(file, "a")) {
        std::fprintf(f, "%lld\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fclose(f);
    }
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = reinterpret_cast<PresentFn>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    if (!noted.exchange(true)) Note();
}
