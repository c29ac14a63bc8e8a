/*
 * Moves its own object by drag, spring or momentum, measuring everything from the rest position
 * stored in Awake. A drag runs BeginDrag, DragBy, EndDrag; the deltas gather in pendingDrag_ and
 * Update folds them into a velocity. On release, EndDrag either sets a spring target on a page or
 * leaves the velocity for Update to glide on. Each path that moves the object ends in SyncClip,
 * which shifts the panel's clip the opposite way.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/SceneWalk.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"

namespace engine {
namespace {

constexpr float kSettleDistance = 0.5f;
constexpr float kStopSpeed = 5;

}  // namespace

void ScrollView::Awake() {
    // A second Awake after scrolling would otherwise take the scrolled position as the rest
    // position and shift every page.
    if (placed_) return;
    placed_ = true;
    rest_ = gameObject().LocalPosition();
    if (Panel* panel = ClipPanel()) clipBase_ = panel->clipCenter;
}

Panel* ScrollView::ClipPanel() const {
    return GetComponent<Panel>();
}

Vec2 ScrollView::PageSize() const {
    Vec2 size{pageWidth, pageHeight};
    if (const Grid* grid = GetComponent<Grid>()) {
        if (size.x <= 0) size.x = grid->cellWidth;
        if (size.y <= 0) size.y = grid->cellHeight;
    }
    // Zeroing the cross axis keeps PageTarget from moving the content sideways to its scroll
    // direction.
    if (movement == Movement::Horizontal) size.y = 0;
    if (movement == Movement::Vertical) size.x = 0;
    return size;
}

int ScrollView::PageCount() const {
    if (pageCount > 0) return pageCount;
    int count = 0;
    for (int i = 0; i < gameObject().ChildCount(); ++i) count += gameObject().Child(i)->ActiveSelf() ? 1 : 0;
    // At least 1, so that the clamps to PageCount() - 1 keep a valid range without children.
    return std::max(count, 1);
}

Vec2 ScrollView::Offset() const {
    const Vec3 p = gameObject().LocalPosition();
    return {p.x - rest_.x, p.y - rest_.y};
}

Vec2 ScrollView::Constrain(Vec2 delta) const {
    if (movement == Movement::Horizontal) delta.y = 0;
    if (movement == Movement::Vertical) delta.x = 0;
    return delta;
}

// Page n lies n pages to the left (content moves left) or upwards (content moves up).
int ScrollView::PageAt(Vec2 offset) const {
    const Vec2 size = PageSize();
    float r = 0;
    if (size.x > 0) {
        // With pages 720 wide, an offset of -1000 gives 1.39 and so page 1. When both sizes are
        // set, x alone decides.
        r = std::nearbyint(-offset.x / size.x);
    } else if (size.y > 0) {
        r = std::nearbyint(offset.y / size.y);
    }
    return std::clamp(static_cast<int>(r), 0, PageCount() - 1);
}

Vec3 ScrollView::PageTarget(int page) const {
    const Vec2 size = PageSize();
    Vec3 target = rest_;
    target.x -= static_cast<float>(page) * size.x;
    target.y += static_cast<float>(page) * size.y;
    target.z = gameObject().LocalPosition().z;
    return target;
}

int ScrollView::CurrentPage() const {
    // During a spring the target counts, so the page changes at once rather than halfway through
    // the motion.
    if (springTarget_) return PageAt({springTarget_->x - rest_.x, springTarget_->y - rest_.y});
    return PageAt(Offset());
}

void ScrollView::GoToPage(int page, bool instantly) {
    page = std::clamp(page, 0, PageCount() - 1);
    velocity_ = {};
    if (instantly) {
        springTarget_.reset();
        gameObject().SetLocalPosition(PageTarget(page));
        SyncClip();
    } else {
        SpringTo(PageTarget(page));
    }
}

void ScrollView::SpringTo(Vec3 localPosition) {
    springTarget_ = localPosition;
    velocity_ = {};
}

bool ScrollView::IsMoving() const {
    return dragging_ || springTarget_.has_value() || velocity_.Length() > kStopSpeed;
}

void ScrollView::Press() {
    springTarget_.reset();
    velocity_ = {};
}

void ScrollView::BeginDrag() {
    Press();
    dragging_ = true;
    pendingDrag_ = {};
    // Drags come in design units; the content moves in its parent's space.
    const GameObject& self = gameObject();
    const Affine2D local = Affine2D::Local(self.LocalPosition(), self.LocalRotation(), self.LocalScale());
    // toDesign includes this object's own transform; multiplying by its inverse leaves parent to
    // design, which is then inverted.
    designToParent_ = (StateOf(engine(), self).toDesign * local.Inverse()).Inverse();
    // Deltas are directions, not points, so the translation must not be added to them.
    designToParent_.tx = designToParent_.ty = 0;
}

void ScrollView::DragBy(Vec2 designDelta) {
    if (!dragging_) return;
    const Vec2 delta = Constrain(designToParent_.Apply(designDelta));
    Vec3 p = gameObject().LocalPosition();
    p.x += delta.x;
    p.y += delta.y;
    gameObject().SetLocalPosition(p);
    pendingDrag_ = pendingDrag_ + delta;
    SyncClip();
}

void ScrollView::FoldPendingDrag(float dt) {
    if (dt <= 0) return;
    const Vec2 instant = pendingDrag_ * (1 / dt);
    // Averaging smooths uneven input: from rest, 10 units in 0.02 s is 500 per second and gives
    // 250, then 375 after an equal frame. A frame without movement halves the velocity, so holding
    // still before release kills the glide.
    velocity_ = velocity_ * 0.5f + instant * 0.5f;
    pendingDrag_ = {};
}

void ScrollView::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    // Takes in deltas that arrived since the last Update, before the velocity is used.
    FoldPendingDrag(engine().Time().UnscaledDeltaTime());
    const Vec2 size = PageSize();
    if (snapToPages && (size.x > 0 || size.y > 0)) {
        // Exponential damping makes a glide cover velocity / damping. Offset -300 with velocity
        // -800 and damping 8 ends at -400, which on 720 pages rounds to page 1, where -300 alone
        // would give page 0.
        const Vec2 glide = momentumDamping > 0 ? velocity_ * (1 / momentumDamping) : Vec2{};
        SpringTo(PageTarget(PageAt(Offset() + glide)));
    }
}

void ScrollView::Update() {
    const float dt = engine().Time().UnscaledDeltaTime();
    if (dragging_) {
        FoldPendingDrag(dt);
        return;
    }
    Vec3 p = gameObject().LocalPosition();
    if (springTarget_) {
        // The exponential makes the approach independent of frame rate: strength 13 at 1/60 s
        // covers about 0.195 of the remaining distance.
        const float k = 1 - std::exp(-springStrength * dt);
        p = Vec3::Lerp(p, *springTarget_, k);
        // The approach never quite arrives by itself, so it snaps when close and drops the target,
        // which lets IsMoving turn false.
        if ((p - *springTarget_).Length() < kSettleDistance) {
            p = *springTarget_;
            springTarget_.reset();
        }
        gameObject().SetLocalPosition(p);
    } else if (velocity_.Length() > kStopSpeed) {
        p.x += velocity_.x * dt;
        p.y += velocity_.y * dt;
        velocity_ = velocity_ * std::exp(-momentumDamping * dt);
        gameObject().SetLocalPosition(p);
    } else {
        velocity_ = {};
    }
    SyncClip();
}

void ScrollView::SyncClip() {
    if (Panel* panel = ClipPanel()) {
        const Vec2 offset = Offset();
        // Content moved by -100 puts the clip centre at +100 in local space, which cancels the
        // motion on screen.
        panel->clipCenter = {clipBase_.x - offset.x, clipBase_.y - offset.y, clipBase_.z};
    }
}

std::optional<Rect> ScrollView::ViewRect() const {
    // A clipping panel's rectangle takes precedence over viewWidth and viewHeight.
    if (const Panel* panel = ClipPanel(); panel && panel->clipping) return panel->GroupClip();
    if (viewWidth <= 0 || viewHeight <= 0) return std::nullopt;
    const Vec2 offset = Offset();
    return Rect{-offset.x - viewWidth / 2, -offset.y - viewHeight / 2, viewWidth, viewHeight};
}

Color ScrollView::GetColor() const {
    if (const Panel* panel = ClipPanel()) return panel->GetColor();
    return ownColor_;
}

void ScrollView::SetColor(Color c) {
    if (Panel* panel = ClipPanel()) panel->SetColor(c);
    ownColor_ = c;
}

}  // namespace engine
