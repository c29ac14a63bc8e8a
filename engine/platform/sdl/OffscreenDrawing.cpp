/*
 * Creates an offscreen SDL backend and gives it to the engine's Renderer, to draw on demand; if
 * creation fails, the Renderer is not touched.
 */
#include "engine/platform/sdl/OffscreenDrawing.h"

#include "engine/Engine.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Renderer.h"

namespace engine {

bool AttachOffscreenDrawing(Engine& engine, int width, int height) {
    auto backend = SdlRenderBackend::CreateOffscreen(width, height);
    if (!backend) return false;
    engine.Service<Renderer>().SetBackend(std::move(backend), DrawPolicy::OnDemand);
    return true;
}

}  // namespace engine
