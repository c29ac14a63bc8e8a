#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;

// Pointer input waiting for the next frame. Hosts queue what the player did
// (a window's touches and clicks, a script's lines); the engine dispatches it
// at the start of the frame.
class Input {
public:
    // A tap at a point of the design space (720 x 1280 layout units, origin at
    // the centre). Without drawing it goes to the topmost active touch area.
    void QueueTap(Vec3 point = {});
    // A click on the button of the object at a scene path (as Engine::FindObject).
    void QueueClick(std::string path);
    bool HasQueued() const { return !events_.empty(); }

    // Called by the engine at the start of a frame. Clicks on paths that name
    // no active button are logged and dropped.
    void Dispatch(Engine& engine);

private:
    struct Event {
        enum class Kind { Tap, Click } kind;
        Vec3 point;
        std::string path;
    };
    std::vector<Event> events_;
};

}  // namespace engine
