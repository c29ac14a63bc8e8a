#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

// What the back key (Escape) does while the view it sits on is open. A view
// says it in its template, naming the button the key presses (`press`, a
// path below the view such as its close button; "closeBtn|okBtn" for the
// first of them that shows), or in code with `onBack`. The key goes to the
// topmost open view that has a handler (the one whose drawing lies highest),
// and only to it; with no such view open the game pauses.
class BackHandler : public engine::Component {
public:
    void VisitFields(engine::FieldVisitor& v) override { v("press", press); }

    // Presses the button, or runs `onBack`; false when neither could act.
    bool HandleBack();

    // Gives one back press to the topmost open view under `layer`; false
    // when no view with a handler is open there.
    static bool OfferToViews(const engine::GameObject& layer);

    std::string press;
    std::function<bool()> onBack;
};

}  // namespace game
