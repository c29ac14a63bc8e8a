#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

// A one-line message with an OK button, drawn over whatever screen is open
// (tip boxes included). At most one exists: a new message replaces its text.
class MessageBox : public engine::Component {
public:
    static constexpr const char* TAG = "MessageBox";
    // How far the box is lifted above the screen it opened on.
    static constexpr int DEPTH_RAISE = 10;

    void Awake() override;
    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override { v("scrollView", scrollView); }

    // Bound to its button.
    void CloseView();

    engine::GameObject* ScrollView() const { return scrollView.Get(); }
    void SetScrollView(engine::GameObject* view) { scrollView = view; }

    // A scrolling page to show again on closing; may be empty.
    engine::Handle<engine::GameObject> scrollView;
};

}  // namespace game
