/*
 * Turns picture files and bytes into tightly packed RGBA, four bytes per pixel, and writes such
 * pixels as PNG. DecodeImage checks the type and size in the header before SDL_image decodes
 * anything, then holds the result against them. LoadImageFile goes through LoadSurfaceFile, which
 * bounds the bytes read. Both end in FromSurface.
 */
#include "engine/platform/sdl/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/resources/BoundedFile.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// The caller makes sure that `count` bytes exist from `at`. The cast keeps bytes of 0x80 and up
// from being sign-extended; 01 02 gives 258.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

struct Declared {
    const char* type;
    std::uint32_t width, height;
};

// The format and size a file declares, read from its header alone.
std::optional<Declared> ReadHeader(std::string_view b) {
    static constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
    // 24 bytes reach just past the height: signature 8, chunk length 4, chunk type 4, width 4,
    // height 4.
    if (b.size() >= 24 && b.substr(0, 8) == kPng && b.substr(12, 4) == "IHDR") {
        return Declared{"PNG", BigEndian(b, 16, 4), BigEndian(b, 20, 4)};
    }
    if (b.size() < 4 || static_cast<std::uint8_t>(b[0]) != 0xFF || static_cast<std::uint8_t>(b[1]) != 0xD8) {
        return std::nullopt;
    }
    // JPEG: walk the segments to the frame header.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<std::uint8_t>(b[at]) != 0xFF) return std::nullopt;
        const std::uint8_t marker = static_cast<std::uint8_t>(b[at + 1]);
        // Extra 0xFF bytes may pad the space before a marker, so move on by one and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::uint32_t length = BigEndian(b, at + 2, 2);
        // C4, C8 and CC fall inside the range of frame markers but carry no picture size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // After marker and length comes one byte of precision, then height at 5 and width at
            // 7, so nine bytes are needed.
            if (at + 9 > b.size()) return std::nullopt;
            return Declared{"JPG", BigEndian(b, at + 7, 2), BigEndian(b, at + 5, 2)};
        }
        // The length counts its own two bytes but not the marker: at offset 2, a length of 16
        // leads to offset 20.
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

// Takes over `loaded` and frees it; null is let through, so a failed load can be passed straight
// in.
std::optional<Image> FromSurface(SDL_Surface* loaded) {
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Row by row, because SDL may pad rows: pitch can exceed width * 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

// The caller frees the returned surface; on null, `error` holds the reason.
SDL_Surface* LoadSurfaceFile(const std::filesystem::path& file, std::string& error) {
    const FileRead read = ReadBoundedFile(file, FILE_BYTES_MAX);
    if (!read.bytes) {
        error = read.message;
        return nullptr;
    }
    // SDL reads these bytes in place, so `read` has to outlive the decoding. The 1 below makes
    // IMG_Load_RW close the source.
    SDL_RWops* source = SDL_RWFromConstMem(read.bytes->data(), static_cast<int>(read.bytes->size()));
    SDL_Surface* surface = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!surface) error = IMG_GetError();
    return surface;
}

std::optional<Image> LoadImageFile(const std::filesystem::path& file) {
    std::string error;
    return FromSurface(LoadSurfaceFile(file, error));
}

std::optional<Image> DecodeImage(std::string_view bytes, int maxSide, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<Image> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const auto declared = ReadHeader(bytes);
    if (!declared) return fail("not a PNG or JPEG picture");
    // Checked before decoding, so a small file declaring a huge picture is refused before its
    // pixels are allocated. With maxSide 4096, a side of 4096 passes and 4097 does not.
    if (declared->width == 0 || declared->height == 0 || declared->width > static_cast<std::uint32_t>(maxSide) ||
        declared->height > static_cast<std::uint32_t>(maxSide)) {
        return fail("a picture of " + std::to_string(declared->width) + " x " + std::to_string(declared->height) +
                    " pixels is refused");
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return fail("cannot read the bytes");
    auto image = FromSurface(IMG_LoadTyped_RW(source, 1, declared->type));
    if (!image) return fail(std::string("cannot be decoded: ") + IMG_GetError());
    if (image->width != static_cast<int>(declared->width) || image->height != static_cast<int>(declared->height)) {
        return fail("the picture is not the size it declares");
    }
    return image;
}

bool SaveImageFile(const Image& image, const std::filesystem::path& file) {
    // The surface borrows the image's pixels, and freeing it leaves them alone. SDL wants a
    // non-const pointer, though saving only reads.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
