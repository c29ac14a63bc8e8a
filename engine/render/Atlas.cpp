#include "engine/render/Atlas.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

Atlas::Atlas(Engine& engine) : dir_(engine.Assets().Root() / "Atlas") {}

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
    if (!page.tried) {
        page.tried = true;
        if (auto texture = backend.LoadImage(page.image)) {
            page.texture = texture->texture;
            page.width = texture->width;
            page.height = texture->height;
        }
    }
    return page.texture;
}

Vec2 Atlas::PageSize(int index) const {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return {1, 1};
    const Page& page = pages_[static_cast<std::size_t>(index)];
    return {static_cast<float>(std::max(page.width, 1)), static_cast<float>(std::max(page.height, 1))};
}

void Atlas::ReleaseTextures(RenderBackend* backend) {
    for (Page& page : pages_) {
        if (page.texture && backend) backend->DestroyTexture(page.texture);
        page.texture = 0;
        page.tried = false;
    }
}

std::size_t Atlas::SpriteCount() {
    EnsureLoaded();
    return sprites_.size();
}

}  // namespace engine
