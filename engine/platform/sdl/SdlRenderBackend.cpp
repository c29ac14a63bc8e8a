/*
 * Draws textured and plain triangles, text and pictures through an SDL renderer, which goes to a
 * window or to an offscreen surface. Textures live in textures_ under ids given out by Adopt, and
 * the drawing calls look them up there. A picture comes in whole through LoadImage, or in steps:
 * DecodeImage gives pixels, CreateImageTexture an empty texture, and UploadRows fills it a few
 * rows at a time. DrawTriangles first offers its input to DrawRectangle, which handles upright
 * boxes with SDL's rectangle calls, and sends the rest as geometry.
 */
#include "engine/platform/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/sdl/ImageFile.h"

namespace engine {
namespace {

// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 128, and anything above 1 gives 255.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

}  // namespace

// Takes over the renderer and, if there is one, the surface it draws into; the destructor frees
// both. Blending is the state the other methods expect to find, so a method that changes it must
// put it back.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer), target_(target) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The software renderer copies rectangles without bleeding (and its
    // geometry path is not to be trusted with a stretched copy's coordinates).
    SDL_RendererInfo info{};
    // Stays false when the renderer cannot be identified.
    insetStretched_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string_view(info.name) != "software";
    // The first texture made sets up the renderer's side of textures: start-up's cost, not a frame's.
    if (SDL_Texture* first = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1))
        SDL_DestroyTexture(first);
}

// The order matters: destroying the renderer would take its textures with it, and the renderer
// draws into the target until it is gone.
SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture.texture);
    textures_.clear();
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

// The surface is freed here if no renderer can be made for it; otherwise the backend owns it from
// then on.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("offscreen drawing target: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("offscreen renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderBackend>(renderer, surface);
}

// Asks the renderer each time, so a resized output is noticed. The size is in output pixels, and 0
// if the query fails.
int SdlRenderBackend::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Takes ownership of the texture and gives it a new id. Ids count upwards and are not given out
// again after DestroyTexture, so an old id cannot reach a newer texture. Blending is switched on
// so that the texture's alpha counts.
TextureId SdlRenderBackend::Adopt(SDL_Texture* texture, int width, int height) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures_[++next_] = {texture, width, height};
    return next_;
}

std::optional<TextureInfo> SdlRenderBackend::LoadImage(const std::filesystem::path& file) {
    std::string error;
    SDL_Surface* surface = LoadSurfaceFile(file, error);
    if (!surface) {
        Log::Error("image " + file.string() + " cannot be read: " + error);
        return std::nullopt;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The size is read before the surface is freed; the texture holds its own copy of the pixels.
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("image " + file.string() + " cannot be made a texture: " + SDL_GetError());
        return std::nullopt;
    }
    return TextureInfo{Adopt(texture, w, h), w, h};
}

// Decodes to RGBA rows without touching the renderer or the texture table. The rows are packed
// with no gaps, width * 4 bytes each, which is the layout UploadRows counts on.
std::optional<DecodedImage> SdlRenderBackend::DecodeImage(const std::filesystem::path& file) const {
    std::string error;
    SDL_Surface* loaded = LoadSurfaceFile(file, error);
    if (!loaded) {
        Log::Error("image " + file.string() + " cannot be read: " + error);
        return std::nullopt;
    }
    // A page is megabytes of pixels: they are converted straight into the
    // buffer kept, so that no more than two copies are ever held at once.
    DecodedImage image;
    image.width = loaded->w;
    image.height = loaded->h;
    const int pitch = loaded->w * 4;
    image.rgba.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(loaded->h));
    bool converted = false;
    // The pixels may be read only while the surface is locked. If the lock or the direct
    // conversion fails, the slower way below is tried as well.
    if (!SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && SDL_LockSurface(loaded) == 0) {
        converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                                      SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch) == 0;
        SDL_UnlockSurface(loaded);
    }
    if (!converted) {
        // A palette picture: SDL converts those only surface to surface.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba) {
            Log::Error("image " + file.string() + " cannot be converted: " + SDL_GetError());
            SDL_FreeSurface(loaded);
            return std::nullopt;
        }
        SDL_LockSurface(rgba);
        // Copied row by row, because a surface's rows may be padded while the buffer's are not.
        for (int y = 0; y < rgba->h; ++y) {
            const auto* from =
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
            std::copy(from, from + pitch, image.rgba.begin() + static_cast<std::ptrdiff_t>(pitch) * y);
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(loaded);
    return image;
}

// The texture's contents are undefined until UploadRows has filled them, so it should not be drawn
// before that.
std::optional<TextureInfo> SdlRenderBackend::CreateImageTexture(int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Log::Error(std::string("texture of ") + std::to_string(width) + "x" + std::to_string(height) +
                   " cannot be made: " + SDL_GetError());
        return std::nullopt;
    }
    return TextureInfo{Adopt(texture, width, height), width, height};
}

std::optional<TextureInfo> SdlRenderBackend::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    // The signs are checked before the casts, which would turn a negative size into a huge one.
    // The data must match exactly: 8 x 8 pixels need 256 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return std::nullopt;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return std::nullopt;
    // On failure the texture has not been adopted yet, so it is destroyed here.
    if (SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return std::nullopt;
    }
    return TextureInfo{Adopt(texture, width, height), width, height};
}

// Copies `rows` full-width rows, starting at firstRow of the image, to toRow of the texture. The
// caller keeps both ranges within bounds. For an image 1024 wide, row 128 starts at byte 4096 *
// 128 = 524288. An unknown id or a row count of 0 or less does nothing.
void SdlRenderBackend::UploadRows(TextureId id, const DecodedImage& image, int firstRow, int rows, int toRow) {
    auto it = textures_.find(id);
    if (it == textures_.end() || rows <= 0) return;
    const SDL_Rect rect{0, toRow, image.width, rows};
    const int pitch = image.width * 4;
    SDL_UpdateTexture(it->second.texture, &rect, image.rgba.data() + static_cast<std::size_t>(pitch) * firstRow, pitch);
}

// An empty TextureInfo means there was nothing to draw or that a step failed. Otherwise the caller
// owns the texture and releases it with DestroyTexture.
TextureInfo SdlRenderBackend::RenderText(const TextBlock& block) {
    SDL_Surface* surface = fonts_.Render(block);
    if (!surface) return {};
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return {};
    return {Adopt(texture, w, h), w, h};
}

void SdlRenderBackend::WarmText(int pixelSize, bool bold, std::string_view characters) {
    fonts_.Warm(pixelSize, bold, characters);
}

// An unknown id is ignored, so destroying the same id twice does no harm.
void SdlRenderBackend::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

// SDL clears the whole target, whatever clip rectangle is set.
void SdlRenderBackend::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::SetClip(std::optional<PixelRect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Sizes below zero, as an intersection of separate rectangles can give, are treated as empty.
    SDL_Rect rect{clip->x, clip->y, std::max(clip->w, 0), std::max(clip->h, 0)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Recognises four vertices and six indices that form an upright box of one colour. True means the
// box is dealt with, even if nothing had to be drawn; false leaves it to the geometry path in
// DrawTriangles. The checks come before any drawing, so a refusal has no effect on the screen.
bool SdlRenderBackend::DrawRectangle(const Texture* texture, std::span<const DrawVertex> v,
                                     std::span<const int> indices) {
    if (v.size() != 4 || indices.size() != 6) return false;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const DrawVertex& p : v) {
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
        if (!(p.color == v[0].color)) return false;
    }
    // The same tolerance serves for pixels and for texture coordinates.
    constexpr float kEps = 1e-3f;
    auto near = [](float a, float b) { return std::abs(a - b) < kEps; };
    // Each corner of the bounding box once, and its texture coordinates.
    const DrawVertex* corner[2][2] = {};
    for (const DrawVertex& p : v) {
        // `top` marks the larger y, which SDL places lower on the screen.
        const bool right = near(p.position.x, x1), top = near(p.position.y, y1);
        if (!right && !near(p.position.x, x0)) return false;
        if (!top && !near(p.position.y, y0)) return false;
        // A corner taken twice means this is not a box. Four vertices without a repeat fill all
        // four places, so the pointers read below are not null. A box without width or height also
        // fails here.
        if (corner[right][top]) return false;
        corner[right][top] = &p;
    }
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    const Color c = v[0].color;
    if (!texture) {
        // Opaque fills need no blending, which a software target does much faster.
        const bool opaque = Byte(c.a) == 255;
        if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        SDL_RenderFillRectF(renderer_, &dst);
        // Puts back the blending that the constructor set and the other drawing calls rely on.
        if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }
    // The texture must be mapped without turning: u along x, v along y.
    const Vec2 a = corner[0][0]->uv, b = corner[1][0]->uv, d = corner[0][1]->uv;
    // Along the edge of constant y, v must stay the same, and along the edge of constant x, u
    // must; otherwise the picture is turned or sheared, which a rectangle copy cannot show.
    if (!near(a.y, b.y) || !near(a.x, d.x)) return false;
    const float u0 = std::min(a.x, b.x), u1 = std::max(a.x, b.x), v0 = std::min(a.y, d.y), v1 = std::max(a.y, d.y);
    // Rounds to whole texels, as the copy takes an integer rectangle: u0 = 0.25 in a texture 512
    // wide gives x = 128.
    const SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(texture->width))),
                       static_cast<int>(std::lround(v0 * static_cast<float>(texture->height))),
                       static_cast<int>(std::lround((u1 - u0) * static_cast<float>(texture->width))),
                       static_cast<int>(std::lround((v1 - v0) * static_cast<float>(texture->height)))};
    // The piece rounds to no texels at all, so there is nothing to copy and the box counts as
    // done.
    if (src.w <= 0 || src.h <= 0) return true;
    // A piece stretched well past its size (a plain box from the 8 x 8 white,
    // a wall) is sampled half a texel in from its rect's edges: a filtering
    // window would otherwise blend in the transparent gap around it over half
    // a stretched texel, tens of pixels of fade along each edge.
    constexpr float kStretched = 1.5f;
    // A piece 8 texels wide takes this way once it is drawn more than 12 pixels wide. Either
    // direction is enough.
    if (insetStretched_ &&
        (dst.w > kStretched * static_cast<float>(src.w) || dst.h > kStretched * static_cast<float>(src.h))) {
        // Half a texel in texture coordinates: a piece covering texels 8 to 16 is sampled from 8.5
        // to 15.5.
        const float du = 0.5f / static_cast<float>(texture->width), dv = 0.5f / static_cast<float>(texture->height);
        const float cu = (u0 + u1) / 2, cv = (v0 + v1) / 2;
        const SDL_Color tint{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
        SDL_Vertex out[4];
        // Each coordinate moves towards the piece's centre, so mirrored pieces are drawn in from
        // the right side too.
        for (std::size_t i = 0; i < 4; ++i) {
            const DrawVertex& p = v[i];
            out[i] = {{p.position.x, p.position.y},
                      tint,
                      {p.uv.x + (p.uv.x < cu ? du : -du), p.uv.y + (p.uv.y < cv ? dv : -dv)}};
        }
        // The tint is in the vertices here. The texture's own tint may be left over from an
        // earlier copy and would be multiplied in, so it is set back to white.
        SDL_SetTextureColorMod(texture->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture->texture, 255);
        SDL_RenderGeometry(renderer_, texture->texture, out, 4, indices.data(), static_cast<int>(indices.size()));
        return true;
    }
    // The source rectangle has lost the direction of u and v, so mirroring is passed on as flip
    // flags.
    int flip = SDL_FLIP_NONE;
    if (b.x < a.x) flip |= SDL_FLIP_HORIZONTAL;
    if (a.y > d.y)
        flip |= SDL_FLIP_VERTICAL;  // the corner at the top of the screen shows the top of the texture unless mirrored
    // A copy has no vertex colours, so the tint is set on the texture and stays there; the
    // geometry paths reset it before they draw.
    SDL_SetTextureColorMod(texture->texture, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(texture->texture, Byte(c.a));
    SDL_RenderCopyExF(renderer_, texture->texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

// A zero id means plain colour without a texture. An id that is not in the table draws nothing,
// rather than an untextured shape.
void SdlRenderBackend::DrawTriangles(TextureId id, std::span<const DrawVertex> vertices, std::span<const int> indices) {
    const Texture* texture = nullptr;
    if (id) {
        auto it = textures_.find(id);
        if (it == textures_.end()) return;
        texture = &it->second;
    }
    if (DrawRectangle(texture, vertices, indices)) return;
    // Up to 16 vertices fit on the stack, which spares small shapes an allocation per call; larger
    // ones use the vector.
    SDL_Vertex fixed[16];
    std::vector<SDL_Vertex> grown;
    SDL_Vertex* out = fixed;
    if (vertices.size() > std::size(fixed)) {
        grown.resize(vertices.size());
        out = grown.data();
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const DrawVertex& v = vertices[i];
        out[i].position = {v.position.x, v.position.y};
        out[i].color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
    if (texture) {
        // Clears any tint that DrawRectangle left on this texture, since the vertices carry the
        // colour.
        SDL_SetTextureColorMod(texture->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture->texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture ? texture->texture : nullptr, out, static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

// Adds up the time spent in SDL_RenderPresent, which includes waiting for the display when the
// renderer is synchronised to it.
void SdlRenderBackend::Present() {
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_RenderPresent(renderer_);
    presentSeconds_ +=
        static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Writes what has been drawn so far as a PNG. Take it before Present, after which SDL does not
// define what the back buffer holds. The clip is removed and not restored, so later drawing must
// set its own.
bool SdlRenderBackend::SavePng(const std::filesystem::path& file) {
    const int w = Width(), h = Height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!ok) Log::Error(std::string("screenshot: cannot read the picture: ") + SDL_GetError());
    // When SDL_image cannot be opened, this call fails like a write error and the message says
    // why.
    if (ok && IMG_SavePNG(shot, file.c_str()) != 0) {
        Log::Error("screenshot " + file.string() + " cannot be written: " + IMG_GetError());
        ok = false;
    }
    // Reached after success and failure alike, so the copy is freed once either way.
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
