#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

// A turning hourglass while a video loads. It gives up by itself after
// LIFETIME seconds of game time, so a video that never comes cannot leave
// the screen blocked.
class VideoLoadingView : public engine::Component {
public:
    static constexpr const char* TAG = "VideoLoadingView";
    static constexpr float LIFETIME = 5.0f;

    void Awake() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override { v("hourglass", hourglass); }

    engine::Handle<engine::GameObject> hourglass;

private:
    float elapsed_ = 0;
};

}  // namespace game
