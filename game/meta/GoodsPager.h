#pragma once
#include "engine/scene/Component.h"
#include "engine/time/RoutineRunner.h"

namespace engine {
class ScrollView;
}

namespace game {

// The pager of a goods screen's scroll view: after every release of the
// pointer it lets the content glide for a tenth of a second, then springs it
// to the nearest whole page and tells the screen which page that is.
class GoodsPager : public engine::Component {
public:
    static constexpr float SETTLE_SECONDS = 0.1f;

    void Update() override;

protected:
    virtual void ReportPage(int page) = 0;

private:
    engine::Routine SettingSpringPanel();
    engine::RoutineId settling_;
};

}  // namespace game
