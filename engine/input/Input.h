#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/BackStack.h"

namespace engine {

class Engine;

// Keys the game reacts to; hosts map their key codes onto these.
enum class Key {
    Space,   // taps the play field
    Enter,   // taps the play field
    Escape,  // the back key
};

// Input waiting for the next frame. Hosts queue what the player did (a
// window's touches, clicks and keys, a script's lines); the engine dispatches
// it at the start of the frame. Points are in the design space (720 x 1280
// layout units, origin at the centre, y up).
//
// The pointer (left mouse button or first finger): a press and a release at
// the same place are a tap on the topmost button or touch area under it; a
// press that moves more than a few units over a scroll view drags it instead.
class Input {
public:
    static constexpr float kDragThreshold = 8;

    // One input as it is dispatched; a drag is one event when its finger goes down.
    struct Event {
        enum class Kind { FieldTap, Tap, Click, Down, Move, Up, Key, Drag } kind;
        Vec3 point;
        std::string path;
        engine::Key key = engine::Key::Space;
        Vec3 to;            // a drag's end
        float seconds = 0;  // a drag's length
    };

    // A tap on the play field: the topmost interactable touch area.
    void QueueTap();
    // A tap at a point: the topmost interactable button or touch area under it.
    void QueueTap(Vec3 point);
    // A click on the button of the object at a scene path (as Engine::FindObject).
    void QueueClick(std::string path);
    void QueuePointerDown(Vec3 point);
    void QueuePointerMove(Vec3 point);
    void QueuePointerUp(Vec3 point);
    // A finger pressed at `from`, moved steadily to `to` over `seconds` of
    // unscaled time (one move a frame) and lifted there: a drag of a scroll
    // view, or a tap when it hardly moves. A new drag replaces one under way.
    void QueueDrag(Vec3 from, Vec3 to, float seconds);
    // Space and Enter tap the play field; Escape is offered to the back stack.
    void QueueKey(Key key);
    bool HasQueued() const { return !events_.empty() || drag_.has_value(); }
    // Queues an event as the observer saw it, so that it is dispatched the same way.
    void Queue(const Event& event);

    // A run record's two ends: the feed queues what a replay brings for this
    // frame just before the frame's input is dispatched; the observer hears
    // every event as it is dispatched.
    void SetFeed(std::function<void(Input&)> feed) { feed_ = std::move(feed); }
    void SetObserver(std::function<void(const Event&)> observer) { observer_ = std::move(observer); }

    // Called by the engine at the start of a frame. Clicks on paths that name
    // no active button are logged and dropped.
    void Dispatch(Engine& engine);

    // The pointer as of this frame.
    bool PointerHeld() const { return held_; }
    bool PointerPressedThisFrame() const { return pressedThisFrame_; }
    bool PointerReleasedThisFrame() const { return releasedThisFrame_; }
    Vec3 PointerPosition() const { return position_; }

    // Where Escape goes (see BackStack).
    BackStack& Back() { return back_; }

private:
    void Down(Engine& engine, Vec3 point);
    void Move(Vec3 point);
    void Up(Engine& engine, Vec3 point);
    static void TapField(Engine& engine);
    static void TapAt(Engine& engine, Vec3 point);

    struct Drag {
        Vec3 from;
        Vec3 to;
        float seconds = 0;
        double startedAt = -1;  // unscaled time of the press; -1 before it
    };
    void StepDrag(Engine& engine);

    std::vector<Event> events_;
    std::optional<Drag> drag_;
    std::function<void(Input&)> feed_;
    std::function<void(const Event&)> observer_;
    BackStack back_;
    bool held_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool dragging_ = false;
    Vec3 position_;
    Vec3 pressPoint_;
    Handle<Object> pressed_;     // the clickable under the press
    Handle<Object> scrollView_;  // the scroll view under the press
};

}  // namespace engine
