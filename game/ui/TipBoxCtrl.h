#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace game {

// The tip box: offers coins, a dropped gun or a helmet for a rewarded video,
// and announces what was won. Each box is configured by one view call right
// after it is spawned and destroys itself when closed. Several may be open
// at once (an offer and the announcement its grant opens); the class-wide
// handle designates the newest that has reached its first frame.
class TipBoxCtrl : public engine::Component {
public:
    static inline engine::Handle<TipBoxCtrl> _instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override;

    // Offers.
    void ShowCoinView(int _coinNum, bool isVideo);
    void ShowTreasureBoxCoinView(int _coinNum);
    // isOKorFree: true for a gift taken with OK, false for a rewarded video.
    bool ShowGunView(int gunID, bool isOKorFree);
    void ShowHelmetView(bool isOKorFree);
    // Announcements.
    void ShowRewardGunView(int gunID);
    void ShowRewardExperienceGunView(int gunID);
    void ShowRewardHelmetView();

    // Closing.
    void CloseView();
    void onClickOk();
    // Declines the offer (or closes it after a grant).
    void onClickBrack();

    engine::Handle<engine::Button> okBtn;
    engine::Handle<engine::Button> freeBtn;
    engine::Handle<engine::Label> coinLabel;
    engine::Handle<engine::Label> infoLabel;
    engine::Handle<engine::GameObject> coinIcon;
    engine::Handle<engine::Sprite> gunImage;
    engine::Handle<engine::Sprite> prizeImage;
    // The corner cross; it declines, so announcements hide it.
    engine::Handle<engine::GameObject> closeBtn;

private:
    void ShowCoins(int _coinNum);
    void ShowGun(int gunID);
    void ShowPrize(const std::string& spriteName);
    void ShowInfo(const std::string& text);
    // The button, shown, with `operation` on `target` as its click action.
    static void Offer(const engine::Handle<engine::Button>& button, engine::Component* target,
                      const std::string& operation);
    void OfferClose();
    void Close();
};

}  // namespace game
