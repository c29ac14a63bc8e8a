#pragma once
#include "game/InstanceHandle.h"
#include "game/meta/GoodsPager.h"

namespace game {

// The pager of the gun shop's pages.
class ShopScrollViewController : public GoodsPager {
public:
    static inline engine::Handle<ShopScrollViewController> _instance;

    void Start() override { ClaimInstance(_instance, this); }
    void OnDestroy() override { ReleaseInstance(_instance, this); }

protected:
    void ReportPage(int page) override;
};

}  // namespace game
