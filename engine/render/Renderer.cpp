/*
 * Draws the scene's active drawables into a backend and turns the result into a shown frame, PNG
 * files or both. DrawScene gathers the drawables in a scene walk, sorts them, then paints them in
 * that order through one DrawContext. Frames arrive through the engine's draw hook, which is set
 * only while a backend is attached, so OnFrame uses backend_ unchecked; the other callers of
 * DrawScene test it first. Cached textures belong to the current backend and have to go before it
 * does.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/Engine.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"
#include "engine/render/SceneWalk.h"

namespace engine {
namespace {

// Depth and serial are read once, during the walk, so the sort compares fixed values without
// calling the drawables again.
struct DrawItem {
    Drawable* drawable;
    WalkState state;
    bool screen;
    int depth;
    std::uint64_t serial;
};

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine), atlas_(engine) {
    engine_.Scripting().ReplaceAction("screenshot", [](Engine& e, std::string_view file) {
        e.Service<Renderer>().ScreenshotAtNextDraw(std::filesystem::path(std::string(file)));
    });
}

Renderer::~Renderer() {
    // Detaching releases the textures while their backend still exists and removes the draw hook,
    // which captures this.
    SetBackend(nullptr, DrawPolicy::OnDemand);
}

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend, DrawPolicy policy) {
    // These three calls need the old backend, since it destroys the textures it made; replacing
    // backend_ first would hand their ids to the wrong one.
    texts_.Clear(backend_.get());
    pictures_.Clear(backend_.get());
    atlas_.ReleaseTextures(backend_.get());
    backend_ = std::move(backend);
    policy_ = policy;
    atlas_.SetStreaming(backend_ && policy == DrawPolicy::EveryFrame);
    if (backend_) {
        engine_.SetDrawHook([this] { OnFrame(); });
    } else {
        engine_.SetDrawHook(nullptr);
    }
}

void Renderer::OnFrame() {
    // On demand, a frame is drawn only if a screenshot waits; with EveryFrame the waiting shots
    // are saved from the frame that is drawn anyway.
    if (policy_ != DrawPolicy::EveryFrame && pendingShots_.empty()) return;
    const std::uint64_t textsBefore = texts_.Renders();
    const double textSecondsBefore = texts_.RenderSeconds();
    engine_.Timed("scene drawn", [this] { DrawScene(); });
    if (const std::uint64_t rendered = texts_.Renders() - textsBefore; rendered > 0) {
        char ms[32];
        std::snprintf(ms, sizeof ms, "%.1f ms", (texts_.RenderSeconds() - textSecondsBefore) * 1000);
        engine_.Note(std::to_string(rendered) + " text(s) rendered in " + ms);
    }
    // Saving comes before Present, because a window's back buffer need not keep its picture once
    // it has been shown.
    SavePendingShots();
    if (policy_ == DrawPolicy::EveryFrame) backend_->Present();
}

void Renderer::ScreenshotAtNextDraw(const std::filesystem::path& file) {
    if (!backend_) {
        Log::Warning("screenshot " + file.string() + " skipped: nothing to draw into");
        return;
    }
    pendingShots_.push_back(file);
}

void Renderer::FlushScreenshots() {
    if (pendingShots_.empty() || !backend_) return;
    DrawScene();
    SavePendingShots();
}

void Renderer::SavePendingShots() {
    // The waiting files all get the same picture. The list is emptied before saving, so a file
    // that fails is not tried again at the next frame.
    const auto files = std::move(pendingShots_);
    pendingShots_.clear();
    for (const auto& file : files) {
        if (backend_->SavePng(file)) Log::Info("screenshot " + file.string());
    }
}

Viewport Renderer::CurrentViewport() const {
    if (!backend_) return Viewport::Fit(static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight));
    return Viewport::Fit(backend_->Width(), backend_->Height());
}

void Renderer::PrepareText(int fontSize, bool bold) {
    // Only a window draws every frame; an offscreen target renders its texts when a shot asks.
    if (!backend_ || policy_ != DrawPolicy::EveryFrame) return;
    const int pixelSize = TextCache::PixelSize(fontSize, CurrentViewport().scale);
    if (texts_.IsPrepared(pixelSize, bold)) return;
    engine_.Timed("label font readied", [&] { texts_.Prepare(*backend_, pixelSize, bold); });
}

void Renderer::DrawNow(bool present) {
    if (!backend_) return;
    DrawScene();
    if (present) backend_->Present();
}

void Renderer::DrawScene() {
    const Viewport viewport = CurrentViewport();
    std::vector<DrawItem> items;
    items.reserve(1024);
    WalkScene(engine_, [&](GameObject& object, const WalkState& state) {
        for (const auto& component : object.Components()) {
            auto* drawable = component->As<Drawable>();
            if (!drawable || !component->IsActiveAndEnabled()) continue;
            items.push_back({drawable, state, state.screen, drawable->DrawDepth(), drawable->DrawSerial()});
        }
    });
    // The layer outranks depth: a play-field item at depth 50 is drawn before a UI item at depth
    // 1. std::sort does not keep the order of equal elements, so the serial has to settle equal
    // depths.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.screen != b.screen) return !a.screen;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.serial < b.serial;
    });

    // This may destroy every cached text texture, so it has to run before a drawable fetches one
    // for this frame.
    texts_.Refresh(*backend_);
    backend_->SetClip(std::nullopt);
    // Black covers the whole target, including the letterbox bars; the polygon below then colours
    // only the design area, x from -360 to 360 and y from -640 to 640.
    backend_->Clear(Color::Black());
    const Camera* camera = MainCamera(engine_);
    DrawContext context(*backend_, atlas_, texts_, viewport, engine_.FrameCount(), &pictures_);
    // The design area's background.
    context.Begin(Affine2D{}, 1, std::nullopt);
    const Vec2 area[4] = {{-kDesignWidth / 2, -kDesignHeight / 2},
                          {kDesignWidth / 2, -kDesignHeight / 2},
                          {kDesignWidth / 2, kDesignHeight / 2},
                          {-kDesignWidth / 2, kDesignHeight / 2}};
    context.Polygon(0, area, {}, camera ? camera->backgroundColor : Color::Black());

    for (const DrawItem& item : items) {
        context.Begin(item.state.toDesign, item.state.alpha, item.state.clip);
        // An exception costs only the rest of that drawable; the next item starts from its own
        // Begin.
        try {
            item.drawable->Draw(context);
        } catch (const std::exception& e) {
            Log::Error(std::string("drawing failed: ") + e.what());
        }
    }
    backend_->SetClip(std::nullopt);
    // Shots from the hook are still in pendingShots_ at this point, while Screenshot bypasses that
    // list and sets savingShot_ instead.
    if (drawWatcher_ && (savingShot_ || !pendingShots_.empty())) {
        std::vector<DrawnItem> drawn;
        drawn.reserve(items.size());
        for (const DrawItem& item : items)
            drawn.push_back({item.drawable, item.state.toDesign, item.state.alpha, item.state.clip, item.screen});
        drawWatcher_(drawn);
    }
    lastItems_ = static_cast<int>(items.size());
    lastTriangles_ = context.Triangles();
    texts_.Evict(*backend_, engine_.FrameCount());
    pictures_.Evict(*backend_, engine_.FrameCount());
}

bool Renderer::Screenshot(const std::filesystem::path& file) {
    if (!backend_) {
        Log::Warning("screenshot " + file.string() + " skipped: nothing to draw into");
        return false;
    }
    savingShot_ = true;
    DrawNow(false);
    savingShot_ = false;
    if (!backend_->SavePng(file)) return false;
    Log::Info("screenshot " + file.string());
    return true;
}

}  // namespace engine
