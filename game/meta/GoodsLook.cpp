/*
 * Provides the drawing, button and page layout helpers for screens made of tiles. The small
 * setters do nothing for a null object or a missing component, so the result of a lookup can be
 * passed straight in. ShowRandomButton combines SetButtonLive with PulseForever, and BuildPages
 * places its copies by TileSpot. Nothing is remembered here: a running pulse is held by the
 * caller, who has to kill it.
 */
#include "game/meta/GoodsLook.h"

#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Label.h"
#include "engine/ui/LocalizeLabels.h"
#include "engine/ui/Sprite.h"
#include "game/data/LocalizationManager.h"

namespace game::goods {

engine::Sprite* SpriteOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Sprite>() : nullptr;
}

engine::Label* LabelOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Label>() : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetSprite(engine::GameObject* object, const std::string& name) {
    if (auto* sprite = SpriteOf(object)) sprite->SetSpriteName(name);
}

void SetText(engine::GameObject* object, const std::string& text) {
    if (auto* label = LabelOf(object)) label->SetText(text);
}

void SetColor(engine::GameObject* object, engine::Color color) {
    if (auto* sprite = SpriteOf(object)) sprite->SetColor(color);
}

// Swaps one space for a line break, so the byte length stays the same. "hello big world" is 15
// wide with spaces at columns 5 and 9; with a limit of 10 it breaks at 9, because 18 is nearer to
// 15 than 10 is.
std::string WrapInTwo(const std::string& text, int columns) {
    // Columns taken before each byte; spaces outside mark-up are the candidates.
    std::vector<int> before(text.size() + 1, 0);
    std::vector<std::size_t> spaces;
    int width = 0;
    bool markup = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        before[i] = width;
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '[') markup = true;
        if (!markup) {
            // In UTF-8 a byte from 0x80 to 0xBF continues a character and adds no width; the lead
            // byte, 0xC0 or above, already counted two.
            if (byte < 0x80)
                width += 1;
            else if (byte >= 0xC0)
                width += 2;
        }
        // Mark-up ends only after the width test, so the closing bracket takes no room either.
        if (byte == ']') markup = false;
        if (byte == ' ' && !markup) spaces.push_back(i);
    }
    if (width <= columns || spaces.empty()) return text;
    std::size_t best = spaces.front();
    for (std::size_t at : spaces) {
        // Twice the column is compared with the full width to avoid halving an odd number. On a
        // tie the earlier space stays.
        if (std::abs(before[at] * 2 - width) < std::abs(before[best] * 2 - width)) best = at;
    }
    std::string wrapped = text;
    wrapped[best] = '\n';
    return wrapped;
}

void Localize(engine::GameObject& root) {
    auto& texts = LocalizationManager::GetInstance();
    engine::LocalizeLabels(root, [&texts](const std::string& text) { return texts.GetValue(text); });
}

// The shift is relative, so two calls add up; undo one with the opposite amount.
void ShiftDepth(engine::GameObject& root, int by) {
    for (auto* sprite : root.GetComponentsInChildren<engine::Sprite>(true)) sprite->depth += by;
    for (auto* label : root.GetComponentsInChildren<engine::Label>(true)) label->depth += by;
}

engine::Tween PulseForever(engine::GameObject& object, float to, float seconds, engine::Ease ease,
                           engine::LoopType loops) {
    // The resting scale is whatever x is at the time of the call, applied to the whole object.
    // Reset the scale before restarting, or a half-finished pulse becomes the new rest.
    const float from = object.LocalScale().x;
    return object.GetEngine()
        .Tweens()
        .Sequence(object.Id())
        .Append(engine::DoScale(object, to, seconds))
        .Append(engine::DoScale(object, from, seconds))
        .SetEase(ease)
        .SetLoops(-1, loops);
}

void SetButtonLive(engine::GameObject* button, bool live, float colorSeconds) {
    if (!button) return;
    if (auto* clickable = button->GetComponent<engine::Clickable>()) {
        clickable->interactable = live;
        clickable->SetEnabled(live);
    }
    if (auto* sprite = SpriteOf(button)) {
        engine::DoColor(*sprite, live ? engine::Color::White() : BUTTON_GREY, colorSeconds);
    }
}

void ShowRandomButton(engine::GameObject* button, bool live, engine::Tween& pulse) {
    if (!button) return;
    // The old pulse goes first, so that two never run on the button at once.
    pulse.Kill();
    SetButtonLive(button, live, 0.2f);
    if (live) {
        pulse = PulseForever(*button, 0.9f, 0.3f, engine::Ease::Linear);
    } else {
        // A killed pulse may stop at any size between its ends, so the still button is set back to
        // full scale.
        button->SetLocalScale({1, 1, 1});
    }
}

// With two locked tiles the result is always 0. An empty list gives 0 as well, so the caller has
// to check for one before indexing.
int DrawLocked(engine::Random& random, int n) {
    return n <= 1 ? 0 : random.Range(0, n - 1);
}

// Content moves to negative x as pages advance, and pageCount must be at least 1. With pages 720
// apart, x = -1000 gives -1.39, rounded to -1: page 1 at -720. A drag past either end stops at the
// first or last page.
PagerStop SnapPage(float x, float cellWidth, int pageCount) {
    const float last = -cellWidth * static_cast<float>(pageCount - 1);
    if (x > 0) return {0, 0};
    if (x < last) return {pageCount - 1, last};
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const float r = std::nearbyint(x / cellWidth);
    return {static_cast<int>(-r), r * cellWidth};
}

// Three columns centred on x = 0, rows going down from the top: tile 5 is column 2, row 1, at
// (210, 105).
engine::Vec3 TileSpot(int index) {
    constexpr float CELL_W = 210;
    constexpr float CELL_H = 225;
    constexpr float TOP = 330;
    const int column = index % 3;
    const int row = index / 3;
    return {(static_cast<float>(column) - 1) * CELL_W, TOP - static_cast<float>(row) * CELL_H, 0};
}

}  // namespace game::goods

namespace game::goods {

std::vector<engine::GameObject*> BuildPages(engine::GameObject& holder, const engine::TemplateRef& tile,
                                            const std::string& prefix) {
    std::vector<engine::GameObject*> tiles;
    engine::Engine& engine = holder.GetEngine();
    for (int p = 0; p < PAGE_NUM; ++p) {
        engine::GameObject& page = engine.CreateObject("Page" + std::to_string(p), &holder);
        page.SetLocalPosition({720.0f * static_cast<float>(p), 0, 0});
        for (int i = 0; i < PAGE_SIZE; ++i) {
            engine::GameObject* copy = engine.Instantiate(tile, &page);
            // The tiles made so far are returned, so the list can be shorter than ITEM_NUM.
            if (!copy) return tiles;
            copy->SetName(prefix + std::to_string(PAGE_SIZE * p + i + 1));
            copy->SetLocalPosition(TileSpot(i));
            tiles.push_back(copy);
        }
    }
    return tiles;
}

}  // namespace game::goods
