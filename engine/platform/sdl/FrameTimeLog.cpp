/*
 * Writes one tab-separated line per recorded frame, and does nothing unless the constructor could
 * open the file named in the environment.
 */
#include "engine/platform/sdl/FrameTimeLog.h"

#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

namespace engine {

FrameTimeLog::FrameTimeLog(Engine& engine) : engine_(engine) {
    const char* file = std::getenv("TARNWICK_FRAME_TIMES");
    if (!file || !*file) return;
    out_.emplace(file);
    if (!*out_) {
        Log::Warning(std::string("frame times: cannot write ") + file);
        out_.reset();
        return;
    }
    // Asked for only once the file is open, because Record is what takes the notes here.
    engine_.KeepNotes(true);
}

void FrameTimeLog::Record(double seconds) {
    if (!out_) return;
    std::string notes;
    for (const auto& note : engine_.TakeNotes()) notes += (notes.empty() ? "" : "; ") + note;
    auto* backend = dynamic_cast<SdlRenderBackend*>(engine_.Service<Renderer>().Backend());
    // A frame of 0.016 s with 0.010 s of presenting is logged as 6 and 10; without an SDL backend
    // the whole time counts as work.
    const double present = backend ? backend->TakePresentSeconds() : 0;
    *out_ << engine_.FrameCount() << '\t' << (seconds - present) * 1000 << '\t' << present * 1000 << '\t'
          << engine_.Scenes().ActiveSceneName() << '\t' << notes << '\n';
}

}  // namespace engine
