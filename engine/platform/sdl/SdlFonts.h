#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/RenderBackend.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// The TrueType faces labels use: DejaVu Sans (regular and bold) for Latin
// text and WenQuanYi Micro Hei for the glyphs DejaVu lacks (Chinese), chosen
// glyph by glyph. Fonts are opened per pixel size on first use.
class SdlFonts {
public:
    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The block as an RGBA surface (the caller frees it); null if no font can be opened or it is empty.
    SDL_Surface* Render(const TextBlock& block);
    // Opens the fonts Render would use at this size and loads the glyphs of
    // `characters` into the font's cache: a glyph's first load costs far
    // more than drawing it.
    void Warm(int pixelSize, bool bold, std::string_view characters);

private:
    enum class Face { Regular, Bold, Cjk };
    static constexpr int kFirstSize = 16;
    TTF_Font* Font(Face face, int pixelSize);

    std::map<std::pair<Face, int>, TTF_Font*> fonts_;
    bool reported_ = false;
};

}  // namespace engine
