/*
 * Lays out blocks of text and draws them into RGBA surfaces with SDL_ttf, choosing between a
 * primary face and a Chinese fallback for each character. Render splits lines into segments of one
 * font and colour, measures them, then draws them on a common baseline. Font opens faces on demand
 * and remembers both hits and misses in fonts_. In a browser a missing Chinese glyph starts one
 * download; when it arrives, the remembered misses are dropped and the generation goes up, so
 * callers know to render again.
 */
#include "engine/platform/sdl/SdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/wget.h>
#endif

namespace engine {
namespace {

// Paths are tried in order, and the first that exists and opens is used.
const char* const kRegular[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
// Without the bold face, bold text falls back to the regular one.
const char* const kBold[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
// The first path is also where the browser download is stored, so Font finds it there afterwards.
const char* const kCjk[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                            "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"};

#ifdef __EMSCRIPTEN__
// Beside the page, for the browser to fetch when Chinese is first shown.
const char* const kCjkUrl = "wqy-microhei.ttc";

// For the page (and the browser test): how many pieces of text were drawn in the Chinese face.
EM_JS(void, NoteCjkDrawn, (), {
    Module.tarnwick = Module.tarnwick || {};
    Module.tarnwick.cjkTextsDrawn = (Module.tarnwick.cjkTextsDrawn || 0) + 1;
});
#endif

// Decodes one UTF-8 code point at `i`, moving past it; bad bytes read as U+FFFD.
std::uint32_t NextCodePoint(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    // The lead byte tells how many bytes follow; -1 marks one that cannot start a character. The
    // caller must pass `i` inside the text. A sequence cut off by the end moves on by one byte, so
    // a loop over the text always ends.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload, and each following byte adds six bits. E4 B8 AD has
    // two extra bytes: E4 & 0F = 4, then 138, then 4E2D (hexadecimal).
    std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = cp << 6 | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// The colour's own alpha is ignored: text is rendered opaque. Values are clamped and rounded, so
// 0.5 becomes 128.
SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// A stretch of text in one font and one colour, which SDL_ttf can draw in a single call.
struct Segment {
    TTF_Font* font;
    std::string text;
    SDL_Color color;
    int width = 0;
};

struct LineLayout {
    std::vector<Segment> segments;
    int width = 0;
};

}  // namespace

SdlFonts::SdlFonts() {
    if (TTF_Init() != 0) {
        Log::Error(std::string("fonts unavailable: ") + TTF_GetError());
        return;
    }
    // The first font opened pays for reading the files and setting up the
    // library: that belongs to start-up, not to the frame of the first label.
    for (Face face : {Face::Regular, Face::Bold, Face::Cjk}) Font(face, kFirstSize);
    // So does the first text drawn.
    if (TTF_Font* font = Font(Face::Regular, kFirstSize)) {
        if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, "0123456789%", SDL_Color{255, 255, 255, 255}))
            SDL_FreeSurface(text);
    }
}

SdlFonts::~SdlFonts() {
#ifdef __EMSCRIPTEN__
    // The download's callbacks hold a pointer to this object, so it must not finish after the
    // object is gone.
    if (cjkRequest_) emscripten_async_wget2_abort(cjkRequest_);
#endif
    // Null entries are sizes that could not be opened. Fonts are closed before TTF_Quit, which
    // shuts down the library they belong to.
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    fonts_.clear();
    if (TTF_WasInit()) TTF_Quit();
}

// A failure is stored as null too, so the disk is not searched again for each label. CjkArrived is
// what clears such entries for the Chinese face.
TTF_Font* SdlFonts::Font(Face face, int pixelSize) {
    auto key = std::pair{face, pixelSize};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    auto tryAll = [&](const auto& paths) {
        for (const char* path : paths) {
            std::error_code missing;
            if (!std::filesystem::exists(path, missing)) continue;
            if ((font = TTF_OpenFont(path, pixelSize))) return;
        }
    };
    if (face == Face::Regular) tryAll(kRegular);
    if (face == Face::Bold) tryAll(kBold);
    if (face == Face::Cjk) tryAll(kCjk);
    // A missing Chinese face is not reported here, as it may still be downloaded; a missing Latin
    // face is reported once.
    if (!font && face != Face::Cjk && !reported_) {
        reported_ = true;
        Log::Error("no label font found (install fonts-dejavu-core); labels are not drawn");
    }
    fonts_[key] = font;
    return font;
}

// The flag stays set after a failed download, so there is no second attempt. Outside a browser
// nothing is fetched.
void SdlFonts::RequestCjk() {
    if (cjkRequested_) return;
    cjkRequested_ = true;
#ifdef __EMSCRIPTEN__
    Log::Info(std::string("fetching the Chinese font ") + kCjkUrl);
    cjkRequest_ = emscripten_async_wget2(kCjkUrl, kCjk[0], "GET", "", this, &SdlFonts::OnCjkLoaded,
                                         &SdlFonts::OnCjkFailed, nullptr);
#endif
}

#ifdef __EMSCRIPTEN__
void SdlFonts::OnCjkLoaded(unsigned /*handle*/, void* fonts, const char* /*file*/) {
    static_cast<SdlFonts*>(fonts)->CjkArrived();
}

void SdlFonts::OnCjkFailed(unsigned /*handle*/, void* fonts, int status) {
    // The request is over, so the destructor has nothing left to abort.
    static_cast<SdlFonts*>(fonts)->cjkRequest_ = 0;
    Log::Error("the Chinese font could not be fetched (HTTP status " + std::to_string(status) +
               "); Chinese shows in the Latin font");
}
#endif

void SdlFonts::CjkArrived() {
#ifdef __EMSCRIPTEN__
    cjkRequest_ = 0;
#endif
    // The sizes tried before it was there were remembered as missing.
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        // Just the misses go: fonts already open stay valid. erase returns the next entry, so the
        // loop steps forward itself only when nothing was erased.
        if (it->first.first == Face::Cjk && !it->second)
            it = fonts_.erase(it);
        else
            ++it;
    }
    ++generation_;
    Log::Info("the Chinese font is in");
}

void SdlFonts::Warm(int pixelSize, bool bold, std::string_view characters) {
    TTF_Font* primary = Font(bold ? Face::Bold : Face::Regular, pixelSize);
    Font(Face::Cjk, pixelSize);
    if (!primary || characters.empty()) return;
    // SDL_ttf needs a terminated string, which a string_view does not promise. The rendered
    // surface is thrown away; the glyphs stay in the font's cache.
    const std::string text(characters);
    if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(primary, text.c_str(), SDL_Color{255, 255, 255, 255}))
        SDL_FreeSurface(glyphs);
}

SDL_Surface* SdlFonts::Render(const TextBlock& block) {
    TTF_Font* primary = Font(block.bold ? Face::Bold : Face::Regular, block.pixelSize);
    if (!primary) return nullptr;
    TTF_Font* fallback = Font(Face::Cjk, block.pixelSize);
    // Spacing and baseline allow for both faces whether or not a line mixes them, so lines keep an
    // even height.
    const int lineSkip = std::max(TTF_FontLineSkip(primary), fallback ? TTF_FontHeight(fallback) : 0);
    const int ascent = std::max(TTF_FontAscent(primary), fallback ? TTF_FontAscent(fallback) : 0);

    std::vector<LineLayout> lines;
    int width = 0;
    for (const TextLine& line : block.lines) {
        LineLayout layout;
        for (const TextRun& run : line.runs) {
            const SDL_Color color = ToSdl(run.color.value_or(block.color));
            std::size_t i = 0;
            while (i < run.text.size()) {
                const std::size_t start = i;
                const std::uint32_t cp = NextCodePoint(run.text, i);
                TTF_Font* font = primary;
                // ASCII is taken to be in the primary face and skips the lookup. A glyph that
                // neither face has stays in the primary one.
                if (cp > 0x7F && !TTF_GlyphIsProvided32(primary, cp)) {
                    if (!fallback) RequestCjk();
                    if (fallback && TTF_GlyphIsProvided32(fallback, cp)) font = fallback;
                }
                // Neighbouring runs with the same font and colour share a segment, which saves
                // drawing calls.
                if (layout.segments.empty() || layout.segments.back().font != font ||
                    layout.segments.back().color.r != color.r || layout.segments.back().color.g != color.g ||
                    layout.segments.back().color.b != color.b) {
                    layout.segments.push_back({font, {}, color});
                }
                // The original bytes are copied, not the decoded character.
                layout.segments.back().text.append(run.text, start, i - start);
            }
        }
        for (Segment& s : layout.segments) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(s.font, s.text.c_str(), &w, &h) == 0) s.width = w;
            layout.width += s.width;
        }
        width = std::max(width, layout.width);
        lines.push_back(std::move(layout));
    }
    const int height = lineSkip * static_cast<int>(std::max<std::size_t>(lines.size(), 1));
    // Nothing to draw: no lines, or lines without any width. An empty line among others still
    // takes up its height.
    if (width <= 0) return nullptr;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const LineLayout& line = lines[l];
        int x = 0;
        // In a block 100 wide, a line of 60 starts at 20 when centred and at 40 when aligned
        // right.
        if (block.align == TextAlign::Center) x = (width - line.width) / 2;
        if (block.align == TextAlign::Right) x = width - line.width;
        const int top = lineSkip * static_cast<int>(l);
        for (const Segment& s : line.segments) {
#ifdef __EMSCRIPTEN__
            if (s.font == fallback) NoteCjkDrawn();
#endif
            if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(s.font, s.text.c_str(), s.color)) {
                // Copies the glyphs' alpha as it is; blending them onto the transparent surface
                // would alter the pixels instead.
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                // Lowers the smaller face onto the common baseline: with ascents of 18 and 15, the
                // second is drawn 3 pixels further down.
                SDL_Rect dst{x, top + ascent - TTF_FontAscent(s.font), glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, surface, &dst);
                SDL_FreeSurface(glyphs);
            }
            // Moves on by the measured width even if the segment could not be drawn, so the rest
            // of the line keeps its place.
            x += s.width;
        }
    }
    return surface;
}

}  // namespace engine
