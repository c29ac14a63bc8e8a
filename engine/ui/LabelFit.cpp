#include "engine/ui/LabelFit.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

// Antialiased edges and rounding of the rendered text's size.
constexpr float kSlack = 2;
constexpr float kSeen = 0.05f;
// A see-through glow or shade is not something a text stands on.
constexpr float kSolid = 0.6f;

std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

const Rect kScreen{-kDesignWidth / 2, -kDesignHeight / 2, kDesignWidth, kDesignHeight};

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.Right() <= outer.Right() + kSlack && inner.y >= outer.y - kSlack &&
           inner.Top() <= outer.Top() + kSlack;
}

bool WithinAcross(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.Right() <= outer.Right() + kSlack;
}

// The panel a screen label stands on, among the items drawn before it.
struct Panel {
    Rect rect;
    const GameObject* object;
};

// A text stands on its own object's sprite, a sibling's, or that of one of
// its parents or their siblings: not on some other view's picture that a
// pop-up happens to cover.
bool Related(const GameObject& panel, const GameObject& label) {
    for (const GameObject* o = &label; o; o = o->Parent()) {
        if (&panel == o || panel.Parent() == o->Parent()) return true;
    }
    return false;
}

std::optional<Panel> PanelUnder(std::span<const DrawnItem> before, const GameObject& label, const Rect& text) {
    const Vec2 middle{text.x + text.w / 2, text.y + text.h / 2};
    // Glyphs leave some air above and below inside the rendered line.
    const float air = 0.2f * text.h;
    std::optional<Panel> best;
    for (const DrawnItem& item : before) {
        if (!item.screen) continue;
        const auto* sprite = dynamic_cast<const Sprite*>(item.drawable);
        if (!sprite || sprite->glow || sprite->Alpha() * item.groupAlpha < kSolid) continue;
        if (!Related(sprite->gameObject(), label)) continue;
        const Rect rect = sprite->LocalRect().Transformed(item.toDesign);
        if (!rect.Contains(middle) || rect.y > text.y + air || rect.Top() < text.Top() - air) continue;
        if (rect.w * rect.h >= 0.8f * kScreen.w * kScreen.h) continue;
        best = Panel{rect, &sprite->gameObject()};
    }
    return best;
}

}  // namespace

std::vector<LabelOverflow> FindOverflowingLabels(std::span<const DrawnItem> drawn) {
    std::vector<LabelOverflow> found;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const DrawnItem& item = drawn[i];
        const auto* label = dynamic_cast<const Label*>(item.drawable);
        if (!label || label->Text().empty() || label->TextSize().x <= 0) continue;
        if (label->Alpha() * item.groupAlpha < kSeen) continue;
        const Rect text = label->TextRect().Transformed(item.toDesign);
        if (text.Intersect(kScreen).Empty()) continue;
        if (item.clip && !Inside(text, *item.clip)) continue;
        auto report = [&](const char* where, float room, const GameObject* panel = nullptr) {
            found.push_back(
                {PathOf(label->gameObject()), label->Text(), where, text.w, room, panel ? PathOf(*panel) : ""});
        };
        if (label->width > 0) {
            const float box = label->LocalRect().Transformed(item.toDesign).w;
            if (text.w > box + kSlack) {
                report("box", box);
                continue;
            }
        }
        if (!WithinAcross(text, kScreen)) {
            report("screen", kScreen.w);
            continue;
        }
        if (!item.screen) continue;
        if (auto panel = PanelUnder(drawn.first(i), label->gameObject(), text);
            panel && !WithinAcross(text, panel->rect))
            report("panel", panel->rect.w, panel->object);
    }
    return found;
}

void WatchLabelFit(Engine& engine) {
    // Shared by the watcher and the dump, whichever outlives the other.
    auto last = std::make_shared<std::vector<LabelOverflow>>();
    engine.Service<Renderer>().SetDrawWatcher(
        [last](std::span<const DrawnItem> drawn) { *last = FindOverflowingLabels(drawn); });
    engine.AddStateProvider("labelFit", [last] {
        auto list = nlohmann::json::array();
        for (const LabelOverflow& o : *last) {
            list.push_back({{"path", o.path},
                            {"text", o.text},
                            {"where", o.where},
                            {"textWidth", o.textWidth},
                            {"room", o.room},
                            {"panel", o.panel}});
        }
        return list;
    });
}

}  // namespace engine
