#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Markup.h"

namespace engine {

// A texture the backend owns; 0 is "no texture" (untextured drawing).
using TextureId = std::uint32_t;

// A corner of a triangle: position in target pixels (y down), texture
// coordinates in 0..1 and the colour the texel is multiplied by.
struct DrawVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// A clipping rectangle in target pixels (x, y = top-left corner).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

enum class TextAlign { Left, Center, Right };

// What a label asks to have rendered: lines of coloured runs in one size.
// Runs without a colour take `color`.
struct TextBlock {
    std::vector<TextLine> lines;
    int pixelSize = 16;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    Color color;
};

// A texture with its size in pixels.
struct TextureInfo {
    TextureId texture = 0;
    int width = 0;
    int height = 0;
};

// An image decoded to 8-bit RGBA rows, top row first, ready for an upload.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * 4 bytes a row
};

// Where the picture goes: a window or an offscreen image. The renderer is
// written against this interface only; the SDL backend implements it.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The target's size in pixels (it may change when a window is resized).
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // A PNG image as a texture; nothing (with the reason logged) if it cannot be read.
    virtual std::optional<TextureInfo> LoadImage(const std::filesystem::path& file) = 0;
    // The same in steps, so that a large image costs no frame much: decoding
    // (on any thread), empty textures (of the whole image or of bands of its
    // rows), then the rows in slices: `rows` rows of the image from `firstRow`
    // into the texture's rows from `toRow`. A backend without them says so
    // with nothing, and LoadImage serves.
    virtual std::optional<DecodedImage> DecodeImage(const std::filesystem::path& /*file*/) const {
        return std::nullopt;
    }
    virtual std::optional<TextureInfo> CreateImageTexture(int /*width*/, int /*height*/) { return std::nullopt; }
    virtual void UploadRows(TextureId /*texture*/, const DecodedImage& /*image*/, int /*firstRow*/, int /*rows*/,
                            int /*toRow*/) {}
    virtual TextureInfo RenderText(const TextBlock& block) = 0;
    // Gets the font of a pixel size ready and loads the glyphs of `characters`
    // (UTF-8), so that the first text of that size renders without waiting
    // for them. Nothing is drawn.
    virtual void WarmText(int /*pixelSize*/, bool /*bold*/, std::string_view /*characters*/) {}
    // Changes when a font comes in after texts were rendered without it (a
    // face fetched later), so that they are rendered again.
    virtual std::uint64_t FontGeneration() const { return 0; }
    // RGBA pixels (rows from the top) as a texture; nothing where the target cannot.
    virtual std::optional<TextureInfo> CreateTexture(int /*width*/, int /*height*/,
                                                     std::span<const std::uint8_t> /*rgba*/) {
        return std::nullopt;
    }
    virtual void DestroyTexture(TextureId texture) = 0;

    virtual void Clear(Color color) = 0;
    virtual void SetClip(std::optional<PixelRect> clip) = 0;
    virtual void DrawTriangles(TextureId texture, std::span<const DrawVertex> vertices,
                               std::span<const int> indices) = 0;
    // Shows the finished picture (a window); offscreen targets keep it.
    virtual void Present() = 0;
    // Writes what has been drawn since the last Clear as a PNG file.
    virtual bool SavePng(const std::filesystem::path& file) = 0;
};

}  // namespace engine
