#pragma once
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/platform/sdl/SdlFonts.h"
#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Drawing through an SDL renderer: a window's (accelerated when it can be) or
// a software renderer on an offscreen surface. Owns the renderer, its
// textures and (offscreen) the surface.
class SdlRenderBackend final : public RenderBackend {
public:
    // Takes ownership of the renderer and, if given, of the surface it draws on.
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // A software target of the given pixel size; null (with the reason logged) if it cannot be made.
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height);

    int Width() const override;
    int Height() const override;
    std::optional<TextureInfo> LoadImage(const std::filesystem::path& file) override;
    std::optional<DecodedImage> DecodeImage(const std::filesystem::path& file) const override;
    std::optional<TextureInfo> CreateImageTexture(int width, int height) override;
    void UploadRows(TextureId texture, const DecodedImage& image, int firstRow, int rows, int toRow) override;
    std::optional<TextureInfo> CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
    TextureInfo RenderText(const TextBlock& block) override;
    void WarmText(int pixelSize, bool bold, std::string_view characters) override;
    std::uint64_t FontGeneration() const override { return fonts_.Generation(); }
    void DestroyTexture(TextureId texture) override;
    void Clear(Color color) override;
    void SetClip(std::optional<PixelRect> clip) override;
    void DrawTriangles(TextureId texture, std::span<const DrawVertex> vertices, std::span<const int> indices) override;
    void Present() override;
    // Time spent showing pictures (waiting for the display) since the last call.
    double TakePresentSeconds() { return std::exchange(presentSeconds_, 0.0); }
    bool SavePng(const std::filesystem::path& file) override;

    std::size_t TextureCount() const { return textures_.size(); }

private:
    struct Texture {
        SDL_Texture* texture;
        int width, height;
    };
    TextureId Adopt(SDL_Texture* texture, int width, int height);
    // Axis-aligned rectangles of one colour go through the renderer's much
    // faster rectangle fill and copy; false if the quad is not one.
    bool DrawRectangle(const Texture* texture, std::span<const DrawVertex> vertices, std::span<const int> indices);

    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    SdlFonts fonts_;
    std::unordered_map<TextureId, Texture> textures_;
    double presentSeconds_ = 0;
    // A filtering renderer samples stretched pieces half a texel in.
    bool insetStretched_ = false;
    TextureId next_ = 0;
};

}  // namespace engine
