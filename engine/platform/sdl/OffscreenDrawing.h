#pragma once

namespace engine {

class Engine;

// Headless drawing: the renderer draws into an offscreen picture of the
// design size (720 x 1280 pixels) when a picture is asked for (a script's
// screenshot); other frames are not drawn. False (with the reason logged) if
// it cannot be set up.
bool AttachOffscreenDrawing(Engine& engine, int width = 720, int height = 1280);

}  // namespace engine
