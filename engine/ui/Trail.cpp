/*
 * Records where an object has been and draws the path as a chain of tapering quads. Sample adds
 * the newest point at the back of the deque and drops expired ones from the front, so points stay
 * in time order. Draw turns the world points into the object's present local space and joins
 * neighbours.
 */
#include "engine/ui/Trail.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SceneWalk.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void Trail::OnEnable() {
    // Old points would otherwise be joined to the new position by a streak across the gap.
    points_.clear();
    Sample();
}

void Trail::LateUpdate() {
    Sample();
}

void Trail::Sample() {
    const double now = engine().Time().Time();
    const Affine2D world = WorldMatrixOf(gameObject());
    const Vec2 here{world.tx, world.ty};
    // Sampling twice at the same game time, as when OnEnable and LateUpdate share a frame, moves
    // the last point instead of adding another.
    if (!points_.empty() && points_.back().at == now) {
        points_.back().world = here;
    } else if (!points_.empty() && points_.back().world == here) {
        points_.back().at = now;  // standing still: one place, as fresh as now
    } else {
        points_.push_back({here, now});
    }
    while (!points_.empty() && now - points_.front().at > time) points_.pop_front();
}

void Trail::Draw(DrawContext& context) {
    if (points_.size() < 2 || time <= 0) return;
    const double now = engine().Time().Time();
    const Affine2D toLocal = WorldMatrixOf(gameObject()).Inverse();
    // Width and alpha fall off with a point's age.
    auto left = [&](const Point& p) { return std::clamp(1.0f - static_cast<float>((now - p.at) / time), 0.0f, 1.0f); };
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const Vec2 a = toLocal.Apply(points_[i - 1].world);
        const Vec2 b = toLocal.Apply(points_[i].world);
        const Vec2 d = b - a;
        const float length = d.Length();
        // Also keeps the division by length below away from zero.
        if (length < 0.01f) continue;
        const Vec2 normal{-d.y / length, d.x / length};
        const float ka = left(points_[i - 1]), kb = left(points_[i]);
        const float wa = width * 0.5f * ka, wb = width * 0.5f * kb;
        const Vec2 quad[4] = {a + normal * wa, a - normal * wa, b - normal * wb, b + normal * wb};
        Color c = color;
        // A quad has one flat alpha, the mean of its ends: with 0.5 and 1 left, it is 0.75 of the
        // colour's alpha, while the width tapers from half to full.
        c.a *= 0.5f * (ka + kb);
        if (c.a <= 0) continue;
        context.Polygon(0, quad, {}, c);
    }
}

void Trail::VisitFields(FieldVisitor& v) {
    Widget::VisitFields(v);
    v("time", time);
}

}  // namespace engine
