#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/render/DrawnItem.h"

namespace engine {

class Engine;

// A label whose drawn text does not fit where it stands: wider than its own
// box, than the panel drawn right under it, or than the screen.
struct LabelOverflow {
    std::string path;   // of the label's object, from its root
    std::string text;   // as the label holds it (before translation)
    std::string where;  // "box", "panel" or "screen"
    float textWidth = 0;
    float room = 0;     // the width it had, in layout units
    std::string panel;  // the path of the panel's object, for "panel"
};

// The labels of a drawn frame that do not fit. A screen label's panel is the
// last solid sprite drawn before it that covers the middle of its text and
// spans the text's height, on the label's object, a parent, or a sibling of
// either (not a full-screen cover, not a glow); play-field labels only
// have the screen. Labels nobody sees (faded out, scrolled out of a clipped
// view, wholly off the screen) are left out.
std::vector<LabelOverflow> FindOverflowingLabels(std::span<const DrawnItem> drawn);

// Checks every frame saved as a screenshot and keeps the last one's findings
// as the state dump's "labelFit" member (an empty list while everything fits).
void WatchLabelFit(Engine& engine);

}  // namespace engine
