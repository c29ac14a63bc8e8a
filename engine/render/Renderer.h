#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/render/DrawnItem.h"
#include "engine/render/PictureCache.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextCache.h"
#include "engine/render/Viewport.h"

namespace engine {

class Engine;

// When the renderer draws.
enum class DrawPolicy {
    EveryFrame,  // a window: every frame is drawn and shown
    OnDemand,    // headless: only when a picture is asked for (a screenshot)
};

// Draws the scene: every active drawable, the play field through the main
// camera first, then the UI layer; within a layer by depth, then creation
// order. One per engine (engine.Service<Renderer>()). Without a backend it
// draws nothing, but keeps serving the atlas and creation order.
//
// Headless runs use DrawPolicy::OnDemand: frames that nobody looks at are not
// drawn, which keeps the headless driver fast. A script's screenshot is taken
// where a window draws, after the frame's updates and tweens, so it is the
// picture that frame presents (not the half-set-up state before a new
// scene's first frame).
class Renderer {
public:
    explicit Renderer(Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Takes over drawing (and the script's "screenshot") with a backend; null detaches it.
    void SetBackend(std::unique_ptr<RenderBackend> backend, DrawPolicy policy);
    RenderBackend* Backend() { return backend_.get(); }
    DrawPolicy Policy() const { return policy_; }

    // Draws the scene into the target now; `present` shows it (a window).
    void DrawNow(bool present);
    // Draws the scene now and writes it to a PNG file. False (and a logged warning) without a backend.
    bool Screenshot(const std::filesystem::path& file);
    // Writes the next drawn frame to a PNG file (the script's "screenshot").
    void ScreenshotAtNextDraw(const std::filesystem::path& file);
    // Shots still waiting when the run ends are drawn from the scene as it stands.
    void FlushScreenshots();

    // The design space on the current target.
    Viewport CurrentViewport() const;
    // Creation order of drawables and clickables, for ties of depth.
    std::uint64_t NextSerial() { return ++serial_; }

    // Gets the font ready for a label of this size and style, on a window.
    void PrepareText(int fontSize, bool bold);

    Atlas& Sprites() { return atlas_; }
    TextCache& Texts() { return texts_; }

    // Told of everything drawn, in drawing order, right after a frame that is
    // saved as a picture (a check of what the shot shows); one watcher, null
    // removes it. Frames nobody saves are not walked again.
    using DrawWatcher = std::function<void(std::span<const DrawnItem> drawn)>;
    void SetDrawWatcher(DrawWatcher watcher) { drawWatcher_ = std::move(watcher); }

    // Figures of the last drawn frame.
    int LastDrawnItems() const { return lastItems_; }
    int LastTriangles() const { return lastTriangles_; }

private:
    void OnFrame();
    void DrawScene();
    void SavePendingShots();

    Engine& engine_;
    Atlas atlas_;
    TextCache texts_;
    PictureCache pictures_;
    std::unique_ptr<RenderBackend> backend_;
    std::vector<std::filesystem::path> pendingShots_;
    DrawWatcher drawWatcher_;
    bool savingShot_ = false;
    DrawPolicy policy_ = DrawPolicy::OnDemand;
    std::uint64_t serial_ = 0;
    int lastItems_ = 0;
    int lastTriangles_ = 0;
};

}  // namespace engine
