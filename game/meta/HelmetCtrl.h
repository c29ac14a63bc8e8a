#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/InstanceHandle.h"

namespace game {

// The helmets of a run: the bar of three slots shown in play, the helmet
// button's free helmet (once a run, for a rewarded video) and the helmets the
// helmet offers grant. The count itself belongs to the gunman's gun.
class HelmetCtrl : public engine::Component {
public:
    static inline engine::Handle<HelmetCtrl> _instance;
    static constexpr float LIGHT_SECONDS_PER_TURN = 5;

    void Awake() override;
    void Start() override;
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    void StartGameInitHelmet();
    // The slots follow the helmet count.
    void UpdateHelmet();
    // Bound to the helmet button of the game screen: the free-helmet offer.
    void ClickHelmetBtn();
    // The "get helmet" video was watched: the run's free helmet.
    void SuccessFreeHelmet();
    // The OK form of the helmet offer asks for its own video.
    void DownBoxOkBtnHelmet();
    // A helmet that does not count as the run's free one.
    void ShowADGetHelmet();
    void CloseView();

    engine::GameObject* HelmetBar() const { return helmetBar.Get(); }

    // The helmet screen, its three slots and the bar that holds them.
    engine::Handle<engine::GameObject> view;
    engine::Handle<engine::GameObject> helmetA;
    // The row of helmet slots; pop-ups that cover it hide it. Null until the bar exists.
    engine::Handle<engine::GameObject> helmetBar;

private:
    void AddHelmet();
    static void CloseOpenTipBox();
};

}  // namespace game
