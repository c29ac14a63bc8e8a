#pragma once
// Engine-internal: only the physics module's sources include Box2D.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/physics2d/ShapeSink.h"

namespace engine {

// Turns a collider's shapes into Box2D fixtures on a body, in metres. Shapes
// thinner than Box2D can handle are widened to its smallest size; lines that
// short and outlines that enclose nothing are left out (the outline is logged).
// Box2D gives polygons and lines a skin of 1 unit (b2_polygonRadius); boxes are
// drawn in by it, other outlines and lines reach 1 unit further than drawn.
class FixtureBuilder final : public ShapeSink {
public:
    FixtureBuilder(b2Body& body, const b2FixtureDef& settings, std::vector<b2Fixture*>& made, std::string owner);

    void Box(Vec3 center, Vec3 size) override;
    void Circle(Vec3 center, float radius) override;
    void Segment(Vec3 from, Vec3 to) override;
    void Polygon(const std::vector<Vec3>& outline) override;

private:
    void Add(const b2Shape& shape);
    // A convex piece in units, at most b2_maxPolygonVertices corners.
    bool AddConvex(const std::vector<Vec3>& piece);
    void Reject(const char* why) const;

    b2Body& body_;
    b2FixtureDef settings_;
    std::vector<b2Fixture*>& made_;
    std::string owner_;
};

}  // namespace engine
