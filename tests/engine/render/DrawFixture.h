#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/sdl/OffscreenDrawing.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {

// An engine drawing offscreen at the design size (one pixel per layout
// unit), with a camera on a black background; Shot() takes a screenshot the
// way the script command does and reads it back.
class DrawTest : public EngineTest {
protected:
    DrawTest() {
        EXPECT_TRUE(AttachOffscreenDrawing(engine, 720, 1280));
        camera = &engine.CreateObject("Main Camera").AddComponent<Camera>();
        camera->backgroundColor = Color::Black();
        ui = &engine.CreateObject("UINode", &camera->gameObject());
    }
    ~DrawTest() override {
        std::error_code ignored;
        if (!std::getenv("TARNWICK_KEEP_SHOTS")) std::filesystem::remove(file_, ignored);
    }

    Image Shot() {
        EXPECT_TRUE(engine.Service<Renderer>().Screenshot(file_));
        auto image = LoadImageFile(file_);
        EXPECT_TRUE(image.has_value());
        return image.value_or(Image{});
    }
    // The pixel at a design point (x right, y up from the centre).
    static Image::Pixel At(const Image& image, float x, float y) {
        return image.At(static_cast<int>(x + 360), static_cast<int>(640 - y));
    }

    Sprite& Box(const std::string& name, Vec3 position, float w, float h, Color color, int depth = 0,
                GameObject* parent = nullptr) {
        GameObject& object = engine.CreateObject(name, parent);
        object.SetLocalPosition(position);
        auto& sprite = object.AddComponent<Sprite>();
        sprite.SetDimensions(w, h);
        sprite.color = color;
        sprite.depth = depth;
        return sprite;
    }

    Camera* camera = nullptr;
    GameObject* ui = nullptr;

private:
    std::filesystem::path file_ = std::filesystem::temp_directory_path() /
                                  ("tarnwick_draw_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
};

// Colour channels within a small tolerance (filtering, rounding).
inline bool Near(Image::Pixel p, int r, int g, int b, int tolerance = 8) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

}  // namespace engine::test
