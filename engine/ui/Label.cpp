#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

namespace engine {

Vec2 Label::Size() const {
    Vec2 natural = measured_;
    if (natural.x <= 0 && !text.empty()) {
        // Not drawn yet (headless): an estimate from the longest line.
        const std::string plain = StripMarkup(text);
        std::size_t longest = 0, current = 0, lines = 1;
        for (char c : plain) {
            if (c == '\n') {
                ++lines;
                current = 0;
            } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                longest = std::max(longest, ++current);
            }
        }
        natural = {0.6f * static_cast<float>(fontSize * longest), 1.2f * static_cast<float>(fontSize * lines)};
    }
    return {width > 0 ? width : natural.x, height > 0 ? height : natural.y};
}

Rect Label::TextRect() const {
    const Rect box = LocalRect();
    float x = box.x;
    if (alignment == TextAlign::Center) x = box.x + (box.w - measured_.x) / 2;
    if (alignment == TextAlign::Right) x = box.Right() - measured_.x;
    return {x, box.y + (box.h - measured_.y) / 2, measured_.x, measured_.y};
}

void Label::Awake() {
    Widget::Awake();
    // Here rather than at the first draw: a scene's labels wake as it is
    // built, before its first picture, and a loader starts its threads in its
    // first frame, which would leave the first text waiting on the cores.
    engine().Service<Renderer>().PrepareText(fontSize, bold);
}

void Label::Draw(DrawContext& context) {
    if (text.empty()) {
        measured_ = {};
        return;
    }
    const float scale = std::max(context.ViewScale(), 0.01f);
    TextCache::Request request{text, TextCache::PixelSize(fontSize, scale), bold, alignment, color};
    const TextureInfo& image = context.Text(request);
    measured_ = {image.width / scale, image.height / scale};
    if (shrinkToFit && width > 0 && measured_.x > width) measured_ = {width, measured_.y * width / measured_.x};
    if (!image.texture) return;
    context.Image({image.texture, {0, 0, 1, 1}}, TextRect(), {1, 1, 1, color.a});
}

void Label::VisitFields(FieldVisitor& v) {
    Widget::VisitFields(v);
    v("text", text);
    v("fontSize", fontSize);
    v("bold", bold);
    v("alignment", alignment);
    v("shrinkToFit", shrinkToFit);
}

}  // namespace engine
