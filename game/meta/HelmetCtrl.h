#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/InstanceHandle.h"

namespace game {

// The helmet bar and the free-helmet offer; arrives with the helmet work.
class HelmetCtrl : public engine::Component {
public:
    static inline engine::Handle<HelmetCtrl> _instance;

    void Awake() override {
        ClaimInstance(_instance, this);
        // The OK button of a dropped-helmet offer calls it by name.
        Expose("DownBoxOkBtnHelmet", [this] { DownBoxOkBtnHelmet(); });
    }
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    void StartGameInitHelmet() {}
    void UpdateHelmet() {}
    void ClickHelmetBtn() {}
    void SuccessFreeHelmet() {}
    void CloseView() {}
    void DownBoxOkBtnHelmet() {}

    // The row of helmet slots; pop-ups that cover it hide it. Null until the bar exists.
    engine::Handle<engine::GameObject> helmetBar;
};

}  // namespace game
