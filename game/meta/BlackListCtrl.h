#pragma once
#include "engine/scene/Component.h"

namespace game {

// The black list of bosses; arrives with its own work.
class BlackListCtrl : public engine::Component {
public:
    float GetProgressValue() { return 0; }
    bool GetIsComplietReceive() { return true; }
    void OpenView() {}
    void CloseView() {}
};

}  // namespace game
