#include "engine/render/Atlas.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/resources/Resources.h"

namespace engine {

Atlas::Atlas(Engine& engine) : engine_(engine), dir_(engine.Assets().Root() / "Atlas") {}

void Atlas::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir_, ec)) return;
    std::vector<std::filesystem::path> files;
    // Stepped by error code: a folder that fails half-way must not throw out of the first draw.
    for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type;
        if (it->is_regular_file(type) && it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    for (const auto& file : files) ReadPage(file);
}

void Atlas::ReadPage(const std::filesystem::path& json) {
    auto text = ReadFile(json);
    if (!text) {
        Log::Error("atlas page " + json.string() + " cannot be read");
        return;
    }
    try {
        std::string why;
        const auto data = ParseOutsideJson(*text, &why);
        if (data.is_discarded()) {
            Log::Error("atlas page " + json.string() + " cannot be read: " + why);
            return;
        }
        Page page;
        page.image = json.parent_path() / data.at("image").get<std::string>();
        const int index = static_cast<int>(pages_.size());
        for (const auto& [name, rect] : data.at("sprites").items()) {
            AtlasSprite sprite{index, rect.at("x").get<int>(), rect.at("y").get<int>(), rect.at("w").get<int>(),
                               rect.at("h").get<int>()};
            page.width = std::max(page.width, sprite.x + sprite.w);
            page.height = std::max(page.height, sprite.y + sprite.h);
            page.spriteRows.emplace_back(sprite.y, sprite.y + sprite.h);
            if (!sprites_.emplace(name, sprite).second) {
                Log::Warning("sprite '" + name + "' of " + json.filename().string() +
                             " is also on an earlier page; the first is kept");
            }
        }
        pages_.push_back(std::move(page));
    } catch (const std::exception& e) {
        Log::Error("atlas page " + json.string() + " is malformed: " + e.what());
    }
}

// The pointer stays good as long as the atlas: map nodes do not move and nothing here erases one.
const AtlasSprite* Atlas::Find(std::string_view name) {
    EnsureLoaded();
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::optional<Vec2> Atlas::NaturalSize(std::string_view name) {
    const AtlasSprite* sprite = Find(name);
    if (!sprite) return std::nullopt;
    return Vec2{static_cast<float>(sprite->w), static_cast<float>(sprite->h)};
}

bool Atlas::FirstMiss(std::string_view name) {
    return reported_.emplace(name).second;
}

Atlas::Placed Atlas::Place(const AtlasSprite& sprite, RenderBackend& backend) {
    EnsureLoaded();
    if (sprite.page < 0 || sprite.page >= static_cast<int>(pages_.size())) return {};
    if (firstDrawFrame_ < 0) firstDrawFrame_ = engine_.FrameCount();
    Page& page = pages_[static_cast<std::size_t>(sprite.page)];
    if (!PageTexture(page, backend)) return {};
    // The bands are few and in order; the sprite lies wholly in one of them.
    for (const Band& band : page.bands) {
        if (sprite.y < band.top + band.height || &band == &page.bands.back()) {
            return {band.texture, band.top,
                    Vec2{static_cast<float>(std::max(page.width, 1)), static_cast<float>(std::max(band.height, 1))}};
        }
    }
    return {};
}

bool Atlas::Arriving(std::string_view name) {
    const AtlasSprite* sprite = Find(name);
    if (!sprite || !streaming_ || sprite->page < 0 || sprite->page >= static_cast<int>(pages_.size())) return false;
    const Page& page = pages_[static_cast<std::size_t>(sprite->page)];
    // An unwarmable page is not on its way: its next draw loads it at once.
    return !page.tried && !page.unwarmable;
}

TextureId Atlas::PageTexture(Page& page, RenderBackend& backend) {
    if (!page.tried && streaming_ && !page.unwarmable)
        return WarmPage(page, backend, false) ? page.bands.front().texture : 0;
    // Drawn before its warming ended: it ends now.
    if (!page.tried && (page.decoding.valid() || page.decoded)) {
        WarmPage(page, backend, true);
        engine_.Note("atlas page " + page.image.filename().string() + " finished at its first draw");
    }
    if (!page.tried) {
        page.tried = true;
        DropBands(page, &backend);
        if (auto texture = backend.LoadImage(page.image)) {
            page.bands.push_back(Band{0, texture->height, texture->texture, texture->height});
            page.width = texture->width;
            page.height = texture->height;
        }
        engine_.Note("atlas page " + page.image.filename().string() + " loaded at its first draw");
    }
    return page.bands.empty() ? 0 : page.bands.front().texture;
}

std::vector<int> Atlas::BandTops(int height, std::vector<std::pair<int, int>> rows, int bandRows) {
    // The stretches of rows a cut may not fall inside: overlapping sprites merged.
    std::sort(rows.begin(), rows.end());
    std::vector<std::pair<int, int>> covered;
    for (const auto& row : rows) {
        // Ranges that only touch stay separate, so a cut may fall on the seam between them.
        if (!covered.empty() && row.first < covered.back().second) {
            covered.back().second = std::max(covered.back().second, row.second);
        } else {
            covered.push_back(row);
        }
    }
    std::vector<int> tops{0};
    // At least one row a band, so each cut moves forward and the loop ends.
    bandRows = std::max(bandRows, 1);
    while (height - tops.back() > bandRows) {
        int cut = tops.back() + bandRows;
        for (const auto& [from, to] : covered) {
            if (from < cut && cut < to) {
                // Cut above the stretch if that still moves forward, otherwise below it. For 600
                // rows, bands of 256 and a sprite on [200, 300), the cut at 256 moves up to 200
                // and the next is 456. A sprite on [0, 400) moves it down to 400 instead.
                cut = from > tops.back() ? from : to;
                break;
            }
        }
        // A stretch reaching the bottom leaves the rest as one band, with no empty band after it.
        if (cut >= height) break;
        tops.push_back(cut);
    }
    return tops;
}

namespace {
// About 2 MB of pixels a step: a few milliseconds of upload at most.
constexpr int kUploadBytesPerStep = 2 << 20;
// Bands of about 2 MB on a 2048-pixel-wide page: a texture that size is made
// in a millisecond or two even by a software renderer.
constexpr int kBandRows = 256;
}  // namespace

bool Atlas::WarmStep(RenderBackend& backend) {
    EnsureLoaded();
    for (Page& page : pages_) {
        if (page.tried || page.unwarmable) continue;
        WarmPage(page, backend, false);
        // False even if this step completed the page; the next call finds it tried and goes on to
        // the following one.
        return false;
    }
    return true;
}

bool Atlas::WarmPage(Page& page, RenderBackend& backend, bool finish) {
    if (page.tried) return true;
    if (!finish) {
        if (page.steppedAt == engine_.FrameCount()) return false;
        page.steppedAt = engine_.FrameCount();
    }
    if (!page.decoding.valid() && !page.decoded) {
        // One page's pixels at a time: two decoded at once would add a page's
        // worth of memory to the peak for no gain (the uploads go one by one).
        if (!finish && DecodingElsewhere(page)) return false;
        // The first frame shows without its pictures rather than share the
        // machine with a page's decoding (in a browser, run in this very step).
        if (!finish && engine_.FrameCount() == firstDrawFrame_) return false;
        // The backend is only read from the worker: decoding touches no renderer state.
        const RenderBackend* decoder = &backend;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        // No threads in this browser build: the decoding runs in the step that asks for it.
        constexpr auto kLaunch = std::launch::deferred;
#else
        constexpr auto kLaunch = std::launch::async;
#endif
        page.decoding = std::async(kLaunch, [decoder, file = page.image] { return decoder->DecodeImage(file); });
        if (!finish) return false;
    }
    if (page.decoding.valid()) {
        if (!finish && page.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return false;
        page.decoded = page.decoding.get();
        if (!page.decoded) {
            // A backend that cannot decode apart (or an unreadable file): the one-go load serves.
            page.unwarmable = true;
            return false;
        }
        const std::vector<int> tops = BandTops(page.decoded->height, page.spriteRows, kBandRows);
        for (std::size_t i = 0; i < tops.size(); ++i) {
            const int bottom = i + 1 < tops.size() ? tops[i + 1] : page.decoded->height;
            page.bands.push_back(Band{tops[i], bottom - tops[i]});
        }
        page.bandsDone = 0;
        if (!finish) return false;
    }
    if (!page.decoded) return false;
    const DecodedImage& image = *page.decoded;
    const int rowsPerStep = std::max(1, kUploadBytesPerStep / std::max(1, image.width * 4));
    // A step makes a band's texture or uploads a slice of its rows.
    while (page.bandsDone < page.bands.size()) {
        Band& band = page.bands[page.bandsDone];
        if (!band.texture) {
            std::optional<TextureInfo> made;
            engine_.Timed("atlas band made", [&] { made = backend.CreateImageTexture(image.width, band.height); });
            if (!made) {
                DropBands(page, &backend);
                page.decoded.reset();
                page.tried = true;
                return true;
            }
            band.texture = made->texture;
            if (!finish) return false;
        }
        if (band.rowsUploaded < band.height) {
            const int rows = std::min(rowsPerStep, band.height - band.rowsUploaded);
            engine_.Timed("atlas rows uploaded", [&] {
                backend.UploadRows(band.texture, image, band.top + band.rowsUploaded, rows, band.rowsUploaded);
            });
            band.rowsUploaded += rows;
            if (!finish) return false;
            continue;
        }
        ++page.bandsDone;
    }
    engine_.Note("atlas page " + page.image.filename().string() + " uploaded");
    page.width = image.width;
    page.height = image.height;
    page.tried = true;
    page.decoded.reset();
    return true;
}

bool Atlas::DecodingElsewhere(const Page& page) const {
    return std::any_of(pages_.begin(), pages_.end(), [&page](const Page& other) {
        return &other != &page && !other.tried && (other.decoding.valid() || other.decoded);
    });
}

void Atlas::DropBands(Page& page, RenderBackend* backend) {
    // Without a backend the textures are only forgotten, as their owner has already gone.
    if (backend) {
        for (const Band& band : page.bands) {
            if (band.texture) backend->DestroyTexture(band.texture);
        }
    }
    page.bands.clear();
    page.bandsDone = 0;
}

void Atlas::ReleaseTextures(RenderBackend* backend) {
    for (Page& page : pages_) {
        // The worker reads the backend through a pointer, so it must end before the caller can let
        // the backend go.
        if (page.decoding.valid()) page.decoding.wait();
        page.decoding = {};
        DropBands(page, backend);
        page.decoded.reset();
        // Another backend may be able to decode apart, so warming gets a new chance.
        page.unwarmable = false;
        page.tried = false;
    }
}

std::size_t Atlas::SpriteCount() {
    EnsureLoaded();
    return sprites_.size();
}

}  // namespace engine
