#pragma once
#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/ui/Widget.h"

namespace engine {

// A line or lines of TrueType text. The text may carry colour mark-up
// ("[rrggbb]gold[-]") and line breaks ("\n"); glyphs the Latin font lacks
// (Chinese) come from the CJK font. fontSize is in layout units. Width and
// height, when set, give the box the text is aligned in; otherwise the box is
// the text's own size (known once it has been drawn). The rendered text is
// cached and only rendered again when text, size, colour or style change.
// With shrinkToFit and a width, a text wider than the box is drawn smaller,
// just as wide as the box, instead of running out of it (a long name or a
// translation in a fixed panel).
class Label : public Widget {
public:
    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    Vec2 Size() const override;
    // The size of the text itself, in layout units, as last drawn (0 before;
    // after any shrinking to fit).
    Vec2 TextSize() const { return measured_; }
    // Where the text itself lies in the object's local space, as last drawn:
    // its size aligned in the label's box.
    Rect TextRect() const;

    void Awake() override;
    void Draw(DrawContext& context) override;
    void VisitFields(FieldVisitor& v) override;

    std::string text;
    int fontSize = 32;
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    bool shrinkToFit = false;

private:
    Vec2 measured_;
};

}  // namespace engine
