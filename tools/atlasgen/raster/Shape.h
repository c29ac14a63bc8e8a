#pragma once

#include <memory>
#include <vector>

#include "raster/Geometry.h"

namespace atlasgen {

// A region of the plane described by its signed distance: negative inside, positive outside.
// Distances make outlines trivial (grow the shape by the line width) and let shading test
// how far a point is from the shape's edge.
class ShapeNode {
public:
    virtual ~ShapeNode() = default;
    virtual float Distance(Vec2 p) const = 0;
    virtual Box Bounds() const = 0;
};

class Shape {
public:
    Shape();  // the empty shape
    explicit Shape(std::shared_ptr<const ShapeNode> node);

    float Distance(Vec2 p) const { return node_->Distance(p); }
    Box Bounds() const { return node_->Bounds(); }
    bool Contains(Vec2 p) const { return Distance(p) <= 0.0f; }

    Shape Inflated(float t) const;
    Shape Moved(Vec2 offset) const;
    // Clockwise on screen for a positive angle (y points down).
    Shape Rotated(float degrees, Vec2 pivot) const;
    Shape Scaled(float factor, Vec2 pivot) const;
    Shape MirroredX(float axisX) const;
    Shape MirroredY(float axisY) const;

    friend Shape operator|(const Shape& a, const Shape& b);  // union
    friend Shape operator&(const Shape& a, const Shape& b);  // intersection
    friend Shape operator-(const Shape& a, const Shape& b);  // a without b

private:
    std::shared_ptr<const ShapeNode> node_;
};

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, float rx, float ry);
Shape Rect(float x, float y, float w, float h);
Shape RoundRect(float x, float y, float w, float h, float radius);
// A thick line with round ends (a capsule).
Shape Segment(Vec2 a, Vec2 b, float thickness);
// A line whose thickness changes from one end to the other.
Shape Taper(Vec2 a, Vec2 b, float thicknessA, float thicknessB);
Shape Polyline(const std::vector<Vec2>& points, float thickness);
Shape Polygon(std::vector<Vec2> points);
Shape Ring(Vec2 centre, float radius, float thickness);
// Pie slice between two screen angles (clockwise from +x, in degrees), from..to going clockwise.
Shape Sector(Vec2 centre, float radius, float fromDegrees, float toDegrees);
Shape Star(Vec2 centre, float outer, float inner, int points, float rotationDegrees = -90.0f);
Shape RegularPolygon(Vec2 centre, float radius, int sides, float rotationDegrees = -90.0f);
Shape UnionOf(const std::vector<Shape>& shapes);

}  // namespace atlasgen
