#pragma once
#include <optional>

#include "engine/render/Affine2D.h"
#include "engine/scene/Colorable.h"
#include "engine/scene/Component.h"

namespace engine {

class Panel;

// Content that the player drags: the scroll view moves its own object (its
// children are the content) along its axis, keeping the clipping of a panel
// on the same object fixed on the screen. Released, it glides on with its
// momentum; with pages (pageWidth or pageHeight, else a grid's cell size on
// the same object), it springs to the page nearest to where the glide would
// end, page n lying n page sizes left of (or above) where it started.
// Motion runs on unscaled time, so it works while the game is paused.
class ScrollView : public Component, public Colorable {
public:
    enum class Movement { Horizontal, Vertical, Both };

    void Awake() override;
    void Update() override;

    // Pointer input, from Input: a press stops any motion; a drag moves the
    // content by design-space deltas; the release lets it glide or snap.
    void Press();
    void BeginDrag();
    void DragBy(Vec2 designDelta);
    void EndDrag();
    bool IsDragging() const { return dragging_; }

    int PageCount() const;
    // The page shown, or the page being sprung to.
    int CurrentPage() const;
    void GoToPage(int page, bool instantly = false);
    // Springs the content to a local position of its object.
    void SpringTo(Vec3 localPosition);
    bool IsMoving() const;
    // Displacement of the content from where it started.
    Vec2 Offset() const;
    // Where taps and drags reach it, in its object's local space; nothing if it has no area.
    std::optional<Rect> ViewRect() const;

    Color GetColor() const override;
    void SetColor(Color c) override;

    void VisitFields(FieldVisitor& v) override {
        v("movement", movement);
        v("pageWidth", pageWidth);
        v("pageHeight", pageHeight);
        v("pageCount", pageCount);
        v("snapToPages", snapToPages);
        v("momentumDamping", momentumDamping);
        v("springStrength", springStrength);
        v("viewWidth", viewWidth);
        v("viewHeight", viewHeight);
    }

    Movement movement = Movement::Horizontal;
    float pageWidth = 0;
    float pageHeight = 0;
    int pageCount = 0;  // 0: one page per active child
    bool snapToPages = true;
    float momentumDamping = 8;  // per second; a glide covers velocity / damping
    float springStrength = 13;
    // The drag area when there is no clipping panel (0: none).
    float viewWidth = 0;
    float viewHeight = 0;

private:
    Vec2 PageSize() const;
    Vec2 Constrain(Vec2 delta) const;
    Vec3 PageTarget(int page) const;
    int PageAt(Vec2 offset) const;
    void FoldPendingDrag(float dt);
    void SyncClip();
    Panel* ClipPanel() const;

    Vec3 rest_;
    Vec3 clipBase_;
    bool placed_ = false;
    Vec2 velocity_;
    Vec2 pendingDrag_;
    Affine2D designToParent_;
    bool dragging_ = false;
    std::optional<Vec3> springTarget_;
    Color ownColor_ = Color::White();
};

}  // namespace engine
