#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

// A gun's information panel over the shop; its text sits in "InfoLabel".
class InfoView : public engine::Component {
public:
    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override { v("scrollView", scrollView); }

    // Bound to its button.
    void CloseInfoView();

    engine::GameObject* ScrollView() const { return scrollView.Get(); }
    void SetScrollView(engine::GameObject* view) { scrollView = view; }

    // The shop's page of tiles, shown again on closing; may be empty.
    engine::Handle<engine::GameObject> scrollView;
};

}  // namespace game
