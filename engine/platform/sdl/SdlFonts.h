#pragma once
#include <cstdint>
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
//
// A browser page does not download the Chinese face with the game: it is
// fetched the first time a text needs a glyph DejaVu lacks. Until it is in,
// such glyphs show in DejaVu; once it is, Generation() changes, so that texts
// rendered before are rendered again.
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
    // Changes whenever a face comes in later (the Chinese face in a browser).
    std::uint64_t Generation() const { return generation_; }

private:
    enum class Face { Regular, Bold, Cjk };
    static constexpr int kFirstSize = 16;
    TTF_Font* Font(Face face, int pixelSize);
    // Asks for the Chinese face where it can come later (a browser); once.
    void RequestCjk();
    void CjkArrived();
#ifdef __EMSCRIPTEN__
    static void OnCjkLoaded(unsigned handle, void* fonts, const char* file);
    static void OnCjkFailed(unsigned handle, void* fonts, int status);
    int cjkRequest_ = 0;  // the download under way, 0 for none
#endif

    std::map<std::pair<Face, int>, TTF_Font*> fonts_;
    bool reported_ = false;
    bool cjkRequested_ = false;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
