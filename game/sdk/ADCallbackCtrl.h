#pragma once
#include "engine/scene/Component.h"

namespace game {

// The reward actions of the offers a tip box makes on behalf of play (coins,
// a dropped gun), with the amount or gun the open offer grants. Its object
// outlives scene loads.
class ADCallbackCtrl : public engine::Component {
public:
    static inline engine::Handle<ADCallbackCtrl> _instance;

    void Awake() override;
    void OnDestroy() override;

    // The offered coins, with the celebration; closes the offer.
    void SuccessCoinEncourage();
    // A ten-shot trial of the offered gun, announced in a new tip box; closes the offer.
    void SuccessDownBoxGun();

    int AddCoinNum() const { return addCoinNum; }
    void SetAddCoinNum(int value) { addCoinNum = value; }
    int GunID() const { return gunID; }
    void SetGunID(int value) { gunID = value; }

    int addCoinNum = 0;
    int gunID = 0;
};

}  // namespace game
