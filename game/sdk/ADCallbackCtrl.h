#pragma once
#include "engine/scene/Component.h"

namespace game {

// The reward actions of the play offers; its object outlives scene loads.
class ADCallbackCtrl : public engine::Component {
public:
    static inline engine::Handle<ADCallbackCtrl> _instance;

    void Awake() override;
    void OnDestroy() override;

    void SuccessCoinEncourage() {}
    void SuccessDownBoxGun() {}

    int AddCoinNum() const { return addCoinNum; }
    void SetAddCoinNum(int value) { addCoinNum = value; }
    int GunID() const { return gunID; }
    void SetGunID(int value) { gunID = value; }

    int addCoinNum = 0;
    int gunID = 0;
};

}  // namespace game
