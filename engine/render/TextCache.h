#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/render/RenderBackend.h"

namespace engine {

// Rendered label texts, kept while they are in use: a label's text is
// rendered again only when its text, size, colour or style changes. Entries
// not drawn for a while are dropped.
class TextCache {
public:
    struct Request {
        std::string text;  // with mark-up
        int pixelSize = 16;
        bool bold = false;
        TextAlign align = TextAlign::Left;
        Color color;  // alpha is ignored: fades do not re-render
    };

    // What a label shows for its text: the game's language, when it has one
    // other than the one its texts are written in. A text with no translation
    // shows as it is.
    using Translator = std::function<std::string(const std::string& text)>;
    void SetTranslator(Translator translator) { translator_ = std::move(translator); }
    bool Translates() const { return static_cast<bool>(translator_); }
    std::string Shown(const std::string& text) const { return translator_ ? translator_(text) : text; }

    // The pixel size a label of `fontSize` layout units is rendered at on a
    // target `viewScale` pixels to the unit.
    static int PixelSize(int fontSize, float viewScale);

    // The rendered text; renders it if it is not cached.
    const TextureInfo& Get(RenderBackend& backend, const Request& request, std::int64_t frame);
    // Gets the font ready at a label's size before the label is first drawn:
    // opening the faces at a new size, with the glyphs of the figures, is most
    // of what the first text at that size costs. Once for each size and style.
    void Prepare(RenderBackend& backend, int pixelSize, bool bold);
    bool IsPrepared(int pixelSize, bool bold) const { return prepared_.count({pixelSize, bold}) != 0; }
    // Drops every entry when the backend's fonts changed since they were
    // rendered (a face that came in later); called before a frame is drawn.
    void Refresh(RenderBackend& backend);
    // Drops the entries last used more than `maxAge` frames before `frame`.
    void Evict(RenderBackend& backend, std::int64_t frame, std::int64_t maxAge = 300);
    void Clear(RenderBackend* backend);

    std::size_t Size() const { return entries_.size(); }
    // How many texts have been rendered so far (cache misses), and in how long.
    std::uint64_t Renders() const { return renders_; }
    double RenderSeconds() const { return renderSeconds_; }

private:
    using Key = std::tuple<std::string, int, bool, int, std::uint32_t>;
    struct Entry {
        TextureInfo image;
        std::int64_t lastUsed = 0;
    };
    std::map<Key, Entry> entries_;
    std::set<std::pair<int, bool>> prepared_;
    std::uint64_t fontGeneration_ = 0;
    std::uint64_t renders_ = 0;
    double renderSeconds_ = 0;
    Translator translator_;
};

}  // namespace engine
