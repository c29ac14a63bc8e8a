/*
 * Turns shapes in engine units into Box2D fixtures on one body, noting each fixture in the
 * caller's list so that Box2DScene can destroy it later. Shapes are checked before Box2D sees
 * them; those with bad numbers or outlines enclosing nothing are left out with a warning naming
 * the owner. Polygon tidies its outline, then adds it whole if it is convex with few enough
 * corners, or else as triangles.
 */
#include "engine/physics2d/FixtureBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics2d/Physics2DUnits.h"
#include "engine/physics2d/Triangulate.h"

namespace engine {

namespace {

// Box2D merges corners closer than half its slop; we drop them first.
constexpr float kWeldUnits = 0.5f * b2_linearSlop * kUnitsPerMetre;
// Smaller pieces make Box2D's mass and centroid sums unstable.
constexpr float kMinTwiceAreaUnits = 2.0f;

// z is not checked, as Metres drops it.
bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

b2Vec2 Metres(Vec3 v) {
    return {ToMetres(v.x), ToMetres(v.y)};
}

bool Near(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < kWeldUnits * kWeldUnits;
}

}  // namespace

FixtureBuilder::FixtureBuilder(b2Body& body, const b2FixtureDef& settings, std::vector<b2Fixture*>& made,
                               std::string owner)
    : body_(body), settings_(settings), made_(made), owner_(std::move(owner)) {}

// CreateFixture clones the shape, so callers can pass one from their own stack.
void FixtureBuilder::Add(const b2Shape& shape) {
    b2FixtureDef def = settings_;
    def.shape = &shape;
    made_.push_back(body_.CreateFixture(&def));
}

void FixtureBuilder::Reject(const char* why) const {
    Log::Warning("'" + owner_ + "': collider shape left out: " + why);
}

void FixtureBuilder::Box(Vec3 center, Vec3 size) {
    if (!Finite(center) || !Finite(size)) return Reject("not a number");
    // Box2D rounds polygons by its skin; the box is drawn in by it so that it
    // reaches exactly as far as its size says.
    const float hx = std::max(ToMetres(std::abs(size.x)) * 0.5f - b2_polygonRadius, b2_linearSlop);
    // The floor keeps flat boxes valid: size 0 would give a negative half extent once the skin is
    // taken off.
    const float hy = std::max(ToMetres(std::abs(size.y)) * 0.5f - b2_polygonRadius, b2_linearSlop);
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, Metres(center), 0.0f);
    Add(shape);
}

void FixtureBuilder::Circle(Vec3 center, float radius) {
    if (!Finite(center) || !std::isfinite(radius)) return Reject("not a number");
    b2CircleShape shape;
    shape.m_p = Metres(center);
    shape.m_radius = std::max(ToMetres(std::abs(radius)), b2_linearSlop);
    Add(shape);
}

void FixtureBuilder::Segment(Vec3 from, Vec3 to) {
    if (!Finite(from) || !Finite(to)) return Reject("not a number");
    const b2Vec2 a = Metres(from), b = Metres(to);
    // Dropped without a warning, unlike the shapes that go through Reject.
    if (b2Distance(a, b) < b2_linearSlop) return;
    b2EdgeShape shape;
    shape.SetTwoSided(a, b);
    Add(shape);
}

void FixtureBuilder::Polygon(const std::vector<Vec3>& outline) {
    std::vector<Vec3> points;
    for (const Vec3& p : outline) {
        if (!Finite(p)) return Reject("not a number");
        // Compared with the last corner kept, not the last one read, so a run of tiny steps still
        // yields a corner once it adds up.
        if (points.empty() || !Near(points.back(), p)) points.push_back(p);
    }
    while (points.size() > 1 && Near(points.front(), points.back())) points.pop_back();
    if (points.size() < 3 || std::abs(TwiceSignedArea(points)) < kMinTwiceAreaUnits) {
        return Reject("the outline encloses nothing");
    }
    // Gives the later steps one winding, whichever way round the outline was listed.
    if (TwiceSignedArea(points) < 0) std::reverse(points.begin(), points.end());
    if (IsConvex(points) && points.size() <= static_cast<std::size_t>(b2_maxPolygonVertices)) {
        AddConvex(points);
        return;
    }
    const auto triangles = Triangulate(points);
    std::size_t added = 0;
    for (const auto& t : triangles) {
        if (AddConvex({points[t[0]], points[t[1]], points[t[2]]})) ++added;
    }
    // A simple outline of n corners gives n - 2 triangles: 6 corners make 4, so 3 mean the cutting
    // stopped early.
    if (triangles.size() + 2 < points.size()) Reject("the outline crosses itself; only part of it is kept");
    // The full number of triangles came back, yet AddConvex refused each one.
    if (added == 0 && triangles.size() + 2 >= points.size()) Reject("the outline is too thin");
}

// False means nothing was added; Polygon counts the successes, so one sliver does not cost the
// rest of the outline.
bool FixtureBuilder::AddConvex(const std::vector<Vec3>& piece) {
    if (std::abs(TwiceSignedArea(piece)) < kMinTwiceAreaUnits) return false;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        for (std::size_t j = i + 1; j < piece.size(); ++j) {
            if (Near(piece[i], piece[j])) return false;
        }
    }
    std::vector<b2Vec2> metres;
    metres.reserve(piece.size());
    for (const Vec3& p : piece) metres.push_back(Metres(p));
    b2PolygonShape shape;
    shape.Set(metres.data(), static_cast<int32>(metres.size()));
    Add(shape);
    return true;
}

}  // namespace engine
