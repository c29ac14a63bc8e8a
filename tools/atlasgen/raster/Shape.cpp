/*
 * Builds shapes as trees of immutable nodes that answer two questions: the signed distance to a
 * point, and a bounding box. A Shape is a handle sharing ownership of its node, so operators and
 * transforms wrap the existing handles in a new node and leave their operands unchanged. A
 * distance query runs from the outermost node down to the primitives, with transforms mapping the
 * point back on the way and combinations merging the results on return. Unions use the boxes to
 * skip parts, so a box must never be smaller than the shape it stands for.
 */
#include "raster/Shape.h"

#include <utility>

namespace atlasgen {
namespace {

// The huge distance keeps every ordinary point outside and loses to real parts in a union, which
// starts from the same 1e9.
class EmptyNode final : public ShapeNode {
public:
    float Distance(Vec2) const override { return 1e9f; }
    Box Bounds() const override { return Box{}; }
};

class CircleNode final : public ShapeNode {
public:
    CircleNode(Vec2 c, float r) : c_(c), r_(r) {}
    float Distance(Vec2 p) const override { return Length(p - c_) - r_; }
    Box Bounds() const override { return Box::Of(c_.x - r_, c_.y - r_, c_.x + r_, c_.y + r_); }

private:
    Vec2 c_;
    float r_;
};

class EllipseNode final : public ShapeNode {
public:
    EllipseNode(Vec2 c, float rx, float ry) : c_(c), rx_(rx), ry_(ry) {}
    float Distance(Vec2 p) const override {
        // Close approximation of the true distance; exact on the curve, which is what edges need.
        const Vec2 q = p - c_;
        // k0 is 1 on the curve, which makes the result 0 there. With radii 4 and 2 and q = (8, 0),
        // k0 = 2 and k1 = 0.5, giving 2 * 1 / 0.5 = 4. Both radii must be nonzero because they are
        // divisors.
        const float k0 = Length({q.x / rx_, q.y / ry_});
        const float k1 = Length({q.x / (rx_ * rx_), q.y / (ry_ * ry_)});
        // At the centre k0 and k1 are both zero and the quotient would be NaN; the nearest edge
        // lies one shorter radius away.
        if (k1 <= 0.0f) return -std::min(rx_, ry_);
        return k0 * (k0 - 1.0f) / k1;
    }
    Box Bounds() const override { return Box::Of(c_.x - rx_, c_.y - ry_, c_.x + rx_, c_.y + ry_); }

private:
    Vec2 c_;
    float rx_, ry_;
};

class RoundRectNode final : public ShapeNode {
public:
    // The corner radius is capped at half the shorter side, so a 10 by 4 rectangle asked for
    // radius 5 gets 2 and becomes a capsule.
    RoundRectNode(float x, float y, float w, float h, float r)
        : c_{x + w * 0.5f, y + h * 0.5f}, half_{w * 0.5f, h * 0.5f}, r_(std::min({r, w * 0.5f, h * 0.5f})) {}
    float Distance(Vec2 p) const override {
        // Folding by absolute value lets one corner stand for all four. q is measured from the
        // centre of that corner's arc, so subtracting r_ at the end restores the rounded edge.
        const Vec2 q{std::abs(p.x - c_.x) - half_.x + r_, std::abs(p.y - c_.y) - half_.y + r_};
        const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        // The first term measures points beyond the inner box, the second is negative only within
        // it. For a plain 10 by 10 square and a point 5 to the right of its side, q = (5, -5) and
        // the result is 5 + 0 - 0.
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r_;
    }
    Box Bounds() const override { return Box::Of(c_.x - half_.x, c_.y - half_.y, c_.x + half_.x, c_.y + half_.y); }

private:
    Vec2 c_, half_;
    float r_;
};

class TaperNode final : public ShapeNode {
public:
    TaperNode(Vec2 a, Vec2 b, float ra, float rb) : a_(a), b_(b), ra_(ra), rb_(rb) {}
    float Distance(Vec2 p) const override {
        const Vec2 ab = b_ - a_;
        const float len2 = Dot(ab, ab);
        // t is the nearest position on the axis, clamped so the ends are round. Equal end points
        // give t = 0, a circle of radius ra_.
        const float t = len2 > 0.0f ? std::clamp(Dot(p - a_, ab) / len2, 0.0f, 1.0f) : 0.0f;
        // The radius is interpolated at t: halfway between radii 1 and 3 it is 2. With unequal
        // radii this is an approximation, since the nearest point of a sloping side need not lie
        // straight across from t.
        return Length(p - (a_ + ab * t)) - (ra_ + (rb_ - ra_) * t);
    }
    Box Bounds() const override {
        const float r = std::max(ra_, rb_);
        return Box::Of(a_.x, a_.y, b_.x, b_.y).Expanded(r);
    }

private:
    Vec2 a_, b_;
    float ra_, rb_;
};

class PolygonNode final : public ShapeNode {
public:
    explicit PolygonNode(std::vector<Vec2> v) : v_(std::move(v)) {
        for (const Vec2& p : v_) bounds_ = bounds_.Including(p);
    }
    float Distance(Vec2 p) const override {
        // Exact signed distance to a simple polygon (even-odd inside test).
        const std::size_t n = v_.size();
        // Needs at least one vertex; Polygon() turns away lists shorter than three. d holds a
        // squared distance until the end, so one square root serves the whole outline.
        float d = Dot(p - v_[0], p - v_[0]);
        float s = 1.0f;
        for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const Vec2 e = v_[j] - v_[i];
            const Vec2 w = p - v_[i];
            const float ee = Dot(e, e);
            // A repeated vertex makes a zero-length edge; t = 0 then measures to the vertex
            // itself.
            const float t = ee > 0.0f ? std::clamp(Dot(w, e) / ee, 0.0f, 1.0f) : 0.0f;
            const Vec2 b = w - e * t;
            d = std::min(d, Dot(b, b));
            // The edge must cross the point's horizontal line, and >= paired with < counts a
            // vertex shared by two edges once. For the triangle (0,0), (10,0), (0,10), the point
            // (-2,5) flips the sign twice and stays outside, while (2,2) flips it once and is
            // inside.
            const bool c1 = p.y >= v_[i].y;
            const bool c2 = p.y < v_[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    }
    Box Bounds() const override { return bounds_; }

private:
    std::vector<Vec2> v_;
    Box bounds_;
};

class UnionNode final : public ShapeNode {
public:
    // Boxes are stored in the same order as the parts, because Distance looks both up by one
    // index. Nodes are immutable, so the stored boxes cannot go stale.
    explicit UnionNode(std::vector<Shape> parts) : parts_(std::move(parts)) {
        for (const Shape& s : parts_) {
            boxes_.push_back(s.Bounds());
            bounds_ = bounds_.Union(boxes_.back());
        }
    }
    float Distance(Vec2 p) const override {
        float d = 1e9f;
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            // A part cannot be nearer than its bounding box: skip the ones that cannot win.
            if (boxes_[i].IsEmpty() || boxes_[i].DistanceTo(p) >= d) continue;
            d = std::min(d, parts_[i].Distance(p));
        }
        return d;
    }
    Box Bounds() const override { return bounds_; }

private:
    std::vector<Shape> parts_;
    std::vector<Box> boxes_;
    Box bounds_;
};

class IntersectNode final : public ShapeNode {
public:
    IntersectNode(Shape a, Shape b) : a_(std::move(a)), b_(std::move(b)) {}
    // A point is inside only when both distances are at most zero, so the larger one decides.
    // Outside near a corner this can be less than the true distance.
    float Distance(Vec2 p) const override { return std::max(a_.Distance(p), b_.Distance(p)); }
    Box Bounds() const override { return a_.Bounds().Intersect(b_.Bounds()); }

private:
    Shape a_, b_;
};

class SubtractNode final : public ShapeNode {
public:
    SubtractNode(Shape a, Shape b) : a_(std::move(a)), b_(std::move(b)) {}
    // Negating b swaps its inside and outside. A point 2 deep in both shapes gives max(-2, 2) = 2,
    // which is outside.
    float Distance(Vec2 p) const override { return std::max(a_.Distance(p), -b_.Distance(p)); }
    // Removing material cannot extend a, so its box still holds, though it may be loose.
    Box Bounds() const override { return a_.Bounds(); }

private:
    Shape a_, b_;
};

class InflateNode final : public ShapeNode {
public:
    InflateNode(Shape s, float t) : s_(std::move(s)), t_(t) {}
    // Lowering every distance by t_ moves the zero line outward: a point 3 from a circle is 1 from
    // the same circle inflated by 2. A negative t_ shrinks the shape.
    float Distance(Vec2 p) const override { return s_.Distance(p) - t_; }
    Box Bounds() const override { return s_.Bounds().Expanded(t_); }

private:
    Shape s_;
    float t_;
};

// Similarity transform: p' = pivot + R * (p - pivot) * scale (+ mirror), then offset.
class TransformNode final : public ShapeNode {
public:
    TransformNode(Shape s, Vec2 pivot, float degrees, float scale, bool mirrorX, bool mirrorY, Vec2 offset)
        : s_(std::move(s)),
          pivot_(pivot),
          degrees_(degrees),
          scale_(scale),
          mirrorX_(mirrorX),
          mirrorY_(mirrorY),
          offset_(offset) {}
    // The child measures in its own space, so its result is scaled back. A unit circle at (1,1)
    // scaled by 3 about the origin sees (3,3) as (1,1), and -1 becomes -3. The scale must be
    // positive: zero divides by zero in Inverse, and a negative one swaps inside and outside.
    float Distance(Vec2 p) const override { return s_.Distance(Inverse(p)) * scale_; }
    Box Bounds() const override {
        const Box b = s_.Bounds();
        // An empty box has no meaningful corners to transform.
        if (b.IsEmpty()) return b;
        Box out;
        for (Vec2 c : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}}) {
            out = out.Including(Forward(c));
        }
        return out;
    }

private:
    Vec2 Forward(Vec2 p) const {
        Vec2 q = p - pivot_;
        if (mirrorX_) q.x = -q.x;
        if (mirrorY_) q.y = -q.y;
        q = Rotate(q, degrees_) * scale_;
        return q + pivot_ + offset_;
    }
    // Undoes Forward in reverse order, so mirroring comes last here and first there. A change to
    // one must be matched in the other, or distances and bounds will describe different shapes.
    Vec2 Inverse(Vec2 p) const {
        Vec2 q = Rotate(p - offset_ - pivot_, -degrees_) / scale_;
        if (mirrorX_) q.x = -q.x;
        if (mirrorY_) q.y = -q.y;
        return q + pivot_;
    }

    Shape s_;
    Vec2 pivot_;
    float degrees_, scale_;
    bool mirrorX_, mirrorY_;
    Vec2 offset_;
};

}  // namespace

// Uses a real node instead of null because Distance and Bounds dereference node_ unchecked.
Shape::Shape() : node_(std::make_shared<EmptyNode>()) {}
Shape::Shape(std::shared_ptr<const ShapeNode> node) : node_(std::move(node)) {}

Shape Shape::Inflated(float t) const {
    return Shape(std::make_shared<InflateNode>(*this, t));
}
Shape Shape::Moved(Vec2 offset) const {
    return Shape(std::make_shared<TransformNode>(*this, Vec2{}, 0.0f, 1.0f, false, false, offset));
}
Shape Shape::Rotated(float degrees, Vec2 pivot) const {
    return Shape(std::make_shared<TransformNode>(*this, pivot, degrees, 1.0f, false, false, Vec2{}));
}
Shape Shape::Scaled(float factor, Vec2 pivot) const {
    return Shape(std::make_shared<TransformNode>(*this, pivot, 0.0f, factor, false, false, Vec2{}));
}
Shape Shape::MirroredX(float axisX) const {
    return Shape(std::make_shared<TransformNode>(*this, Vec2{axisX, 0.0f}, 0.0f, 1.0f, true, false, Vec2{}));
}
Shape Shape::MirroredY(float axisY) const {
    return Shape(std::make_shared<TransformNode>(*this, Vec2{0.0f, axisY}, 0.0f, 1.0f, false, true, Vec2{}));
}

Shape operator|(const Shape& a, const Shape& b) {
    return UnionOf({a, b});
}
Shape operator&(const Shape& a, const Shape& b) {
    return Shape(std::make_shared<IntersectNode>(a, b));
}
Shape operator-(const Shape& a, const Shape& b) {
    return Shape(std::make_shared<SubtractNode>(a, b));
}

Shape Circle(Vec2 centre, float radius) {
    return Shape(std::make_shared<CircleNode>(centre, radius));
}
Shape Ellipse(Vec2 centre, float rx, float ry) {
    return Shape(std::make_shared<EllipseNode>(centre, rx, ry));
}
Shape Rect(float x, float y, float w, float h) {
    return Shape(std::make_shared<RoundRectNode>(x, y, w, h, 0.0f));
}
Shape RoundRect(float x, float y, float w, float h, float radius) {
    return Shape(std::make_shared<RoundRectNode>(x, y, w, h, radius));
}
Shape Segment(Vec2 a, Vec2 b, float thickness) {
    return Taper(a, b, thickness, thickness);
}
Shape Taper(Vec2 a, Vec2 b, float thicknessA, float thicknessB) {
    return Shape(std::make_shared<TaperNode>(a, b, thicknessA * 0.5f, thicknessB * 0.5f));
}
// Neighbouring capsules overlap at their round ends, which makes round joints. Fewer than two
// points give the empty shape.
Shape Polyline(const std::vector<Vec2>& points, float thickness) {
    std::vector<Shape> parts;
    for (std::size_t i = 1; i < points.size(); ++i) parts.push_back(Segment(points[i - 1], points[i], thickness));
    return UnionOf(parts);
}
Shape Polygon(std::vector<Vec2> points) {
    if (points.size() < 3) return Shape();
    return Shape(std::make_shared<PolygonNode>(std::move(points)));
}
// The thickness is centred on the radius: radius 10 and thickness 4 cover 8 to 12. Above twice the
// radius, the inner circle's radius is negative and removes nothing, leaving a full disc.
Shape Ring(Vec2 centre, float radius, float thickness) {
    return Circle(centre, radius + thickness * 0.5f) - Circle(centre, radius - thickness * 0.5f);
}
Shape Sector(Vec2 centre, float radius, float fromDegrees, float toDegrees) {
    // The disc cut by a fan polygon that covers the angle range with room to spare.
    std::vector<Vec2> fan{centre};
    const float span = toDegrees - fromDegrees;
    // Steps span at most 10 degrees, so the middle of a chord at 1.5 radii is still about 1.49
    // radii out and cannot clip the disc. A 90 degree span takes 9 steps.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(span) / 10.0f)));
    const float reach = radius * 1.5f;
    for (int i = 0; i <= steps; ++i) {
        const float a = fromDegrees + span * static_cast<float>(i) / static_cast<float>(steps);
        fan.push_back(centre + Direction(a) * reach);
    }
    return Circle(centre, radius) & Polygon(fan);
}
// Outer and inner corners alternate: five points give ten corners 36 degrees apart, starting with
// an outer one.
Shape Star(Vec2 centre, float outer, float inner, int points, float rotationDegrees) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = rotationDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points);
        v.push_back(centre + Direction(a) * (i % 2 == 0 ? outer : inner));
    }
    return Polygon(v);
}
// The radius reaches the corners, not the flat sides. Fewer than three sides give the empty shape.
Shape RegularPolygon(Vec2 centre, float radius, int sides, float rotationDegrees) {
    std::vector<Vec2> v;
    for (int i = 0; i < sides; ++i) {
        v.push_back(centre +
                    Direction(rotationDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * radius);
    }
    return Polygon(v);
}
Shape UnionOf(const std::vector<Shape>& shapes) {
    if (shapes.empty()) return Shape();
    // A lone shape is returned as it is, sharing its node without an extra layer.
    if (shapes.size() == 1) return shapes.front();
    return Shape(std::make_shared<UnionNode>(shapes));
}

}  // namespace atlasgen
