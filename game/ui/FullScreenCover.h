#pragma once
#include "engine/scene/Component.h"

namespace game {

// A full-screen sprite (the fade to and from black) that, whenever it shows,
// is drawn above everything else on the screen: every view and pop-up,
// the banner, whatever opened after the fade began.
class FullScreenCover : public engine::Component {
public:
    static constexpr int MIN_DEPTH = 1000;

    void LateUpdate() override;
    // Puts the cover above every other drawable of the UI layer now.
    void RaiseAboveAll();
};

}  // namespace game
