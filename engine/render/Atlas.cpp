#include "engine/render/Atlas.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

Atlas::Atlas(Engine& engine) : engine_(engine), dir_(engine.Assets().Root() / "Atlas") {}

void Atlas::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir_, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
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
        const auto data = nlohmann::json::parse(*text);
        Page page;
        page.image = json.parent_path() / data.at("image").get<std::string>();
        const int index = static_cast<int>(pages_.size());
        for (const auto& [name, rect] : data.at("sprites").items()) {
            AtlasSprite sprite{index, rect.at("x").get<int>(), rect.at("y").get<int>(), rect.at("w").get<int>(),
                               rect.at("h").get<int>()};
            page.width = std::max(page.width, sprite.x + sprite.w);
            page.height = std::max(page.height, sprite.y + sprite.h);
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

TextureId Atlas::PageTexture(int index, RenderBackend& backend) {
    EnsureLoaded();
    if (index < 0 || index >= static_cast<int>(pages_.size())) return 0;
    Page& page = pages_[static_cast<std::size_t>(index)];
    if (!page.tried && streaming_ && !page.unwarmable) return WarmPage(page, backend, false) ? page.texture : 0;
    // Drawn before its warming ended: it ends now.
    if (!page.tried && (page.decoding.valid() || page.decoded)) {
        WarmPage(page, backend, true);
        engine_.Note("atlas page " + page.image.filename().string() + " finished at its first draw");
    }
    if (!page.tried) {
        page.tried = true;
        if (auto texture = backend.LoadImage(page.image)) {
            page.texture = texture->texture;
            page.width = texture->width;
            page.height = texture->height;
        }
        engine_.Note("atlas page " + page.image.filename().string() + " loaded at its first draw");
    }
    return page.texture;
}

Vec2 Atlas::PageSize(int index) const {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return {1, 1};
    const Page& page = pages_[static_cast<std::size_t>(index)];
    return {static_cast<float>(std::max(page.width, 1)), static_cast<float>(std::max(page.height, 1))};
}

namespace {
// About 2 MB of pixels a step: a few milliseconds of upload at most.
constexpr int kUploadBytesPerStep = 2 << 20;
}  // namespace

bool Atlas::WarmStep(RenderBackend& backend) {
    EnsureLoaded();
    for (Page& page : pages_) {
        if (page.tried || page.unwarmable) continue;
        WarmPage(page, backend, false);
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
        std::optional<TextureInfo> made;
        engine_.Timed("atlas texture made", [&] { made = backend.CreateImageTexture(page.decoded->width, page.decoded->height); });
        if (auto texture = made) {
            page.filling = texture->texture;
        } else {
            page.decoded.reset();
            page.tried = true;
            return true;
        }
        if (!finish) return false;
    }
    if (!page.decoded) return false;
    const DecodedImage& image = *page.decoded;
    const int rowsPerStep = std::max(1, kUploadBytesPerStep / std::max(1, image.width * 4));
    while (page.rowsUploaded < image.height) {
        const int rows = std::min(rowsPerStep, image.height - page.rowsUploaded);
        engine_.Timed("atlas rows uploaded", [&] { backend.UploadRows(page.filling, image, page.rowsUploaded, rows); });
        page.rowsUploaded += rows;
        if (!finish) break;
    }
    if (page.rowsUploaded < image.height) return false;
    page.texture = page.filling;
    engine_.Note("atlas page " + page.image.filename().string() + " uploaded");
    page.width = image.width;
    page.height = image.height;
    page.tried = true;
    page.decoded.reset();
    return true;
}

void Atlas::ReleaseTextures(RenderBackend* backend) {
    for (Page& page : pages_) {
        if (page.decoding.valid()) page.decoding.wait();
        page.decoding = {};
        if (page.filling && page.filling != page.texture && backend) backend->DestroyTexture(page.filling);
        if (page.texture && backend) backend->DestroyTexture(page.texture);
        page.texture = 0;
        page.filling = 0;
        page.rowsUploaded = 0;
        page.decoded.reset();
        page.unwarmable = false;
        page.tried = false;
    }
}

std::size_t Atlas::SpriteCount() {
    EnsureLoaded();
    return sprites_.size();
}

}  // namespace engine
