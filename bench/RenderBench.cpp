/*
 * Times drawing one frame into an offscreen picture, first with label texts that stay the same,
 * then with texts replaced before each draw. Both cases build the same scene and call the renderer
 * directly in the loop, so no engine frame is part of the figure. The gap between the two results
 * is therefore mostly the price of fresh texts. The counters are read after the loop and tell of
 * the last draw.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/platform/sdl/OffscreenDrawing.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

// A play field of 500 sprites (steps, some turned, some filled) under a camera,
// and 50 labels with mark-up on the UI layer, drawn offscreen at 720 x 1280.
struct Scene {
    explicit Scene(engine::Engine& engine) {
        engine::AttachOffscreenDrawing(engine);
        engine::GameObject& cam = engine.CreateObject("Main Camera");
        cam.AddComponent<engine::Camera>();
        // The labels' parent hangs under the camera, so they keep their place in its view.
        engine::GameObject& ui = engine.CreateObject("UINode", &cam);
        engine::GameObject& field = engine.CreateObject("PlayField");
        for (int i = 0; i < 500; ++i) {
            engine::GameObject& o = engine.CreateObject("s" + std::to_string(i), &field);
            // Rows of 18, 40 apart across and 45 apart upwards. Sprite 499 is in column 13 of row
            // 27, at (180, 595).
            o.SetLocalPosition({static_cast<float>(i % 18) * 40 - 340, static_cast<float>(i / 18) * 45 - 620});
            if (i % 5 == 0) o.SetLocalRotation(static_cast<float>(i));
            auto& sprite = o.AddComponent<engine::Sprite>();
            sprite.SetDimensions(40, 40);
            // Fifty sprites share each depth, from 0 down to -9, so the drawing order has both
            // ties and layers.
            sprite.depth = -(i / 50);
            sprite.color = {0.3f + 0.001f * i, 0.5f, 0.8f, 1};
            if (i % 10 == 0) {
                sprite.fillType = engine::FillType::Radial90;
                sprite.SetFillAmount(0.4f);
            }
        }
        for (int i = 0; i < 50; ++i) {
            engine::GameObject& o = engine.CreateObject("l" + std::to_string(i), &ui);
            // Five columns and ten rows, from (-280, -500) to (280, 490).
            o.SetLocalPosition({static_cast<float>(i % 5) * 140 - 280, static_cast<float>(i / 5) * 110 - 500});
            labels[i] = &o.AddComponent<engine::Label>();
            labels[i]->SetText("score:\n[ffe935]" + std::to_string(i) + "[-]");
            labels[i]->fontSize = 28;
        }
    }
    // The engine owns the labels, so these pointers hold only while it lives; it must be declared
    // before the Scene.
    engine::Label* labels[50] = {};
};

// One drawn frame; the labels' texts are cached, as in steady play.
void BM_DrawFrame500Sprites50Labels(benchmark::State& state) {
    engine::Engine engine;
    Scene scene(engine);
    auto& renderer = engine.Service<engine::Renderer>();
    // This untimed draw renders the label texts once, so the loop measures only draws that find
    // them cached.
    renderer.DrawNow(false);
    for (auto _ : state) renderer.DrawNow(false);
    state.counters["items"] = renderer.LastDrawnItems();
    state.counters["triangles"] = renderer.LastTriangles();
}
BENCHMARK(BM_DrawFrame500Sprites50Labels)->Unit(benchmark::kMicrosecond);

// The same, with every label's text changing each frame (worst case: all re-rendered).
void BM_DrawFrame500Sprites50ChangingLabels(benchmark::State& state) {
    engine::Engine engine;
    Scene scene(engine);
    auto& renderer = engine.Service<engine::Renderer>();
    int n = 0;
    for (auto _ : state) {
        ++n;
        // The number rises with each iteration, so no text matches one from an earlier draw.
        // Setting the texts is part of the measured time.
        for (auto* label : scene.labels) label->SetText("score:\n" + std::to_string(n));
        renderer.DrawNow(false);
    }
    state.counters["items"] = renderer.LastDrawnItems();
}
BENCHMARK(BM_DrawFrame500Sprites50ChangingLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
