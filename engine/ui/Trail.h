#pragma once
#include <deque>

#include "engine/ui/Widget.h"

namespace engine {

// A fading streak behind a moving object: where the object was over the last
// `time` seconds of game time, drawn from its full `width` and colour at the
// object down to nothing at the oldest point. Points are kept in world space,
// so the streak stays where the object passed even if its parent moves.
class Trail : public Widget {
public:
    void OnEnable() override;
    void LateUpdate() override;
    void Draw(DrawContext& context) override;
    void VisitFields(FieldVisitor& v) override;

    // Forgets the streak drawn so far (the object jumped).
    void Clear() { points_.clear(); }
    // Points of the streak now held.
    int PointCount() const { return static_cast<int>(points_.size()); }

    // Seconds a point of the streak lasts.
    float time = 0.1f;

private:
    struct Point {
        Vec2 world;
        double at;
    };
    void Sample();

    std::deque<Point> points_;
};

}  // namespace engine
