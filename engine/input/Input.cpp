/*
 * Turns queued input into clicks, scrolling and back presses once a frame. The Queue methods store
 * input in events_ or drag_ and touch nothing else; Dispatch clears the per-frame flags, lets the
 * feed add its events, moves a queued drag one step and then works through the list. Pointer
 * events and the queued drag both go through Down, Move and Up and share their press state, so a
 * scripted drag scrolls or taps just as a finger does.
 */
#include "engine/input/Input.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/ScrollView.h"

namespace engine {

void Input::QueueTap() {
    events_.push_back({Event::Kind::FieldTap, {}, {}, Key::Space, {}, 0});
}
void Input::QueueTap(Vec3 point) {
    events_.push_back({Event::Kind::Tap, point, {}, Key::Space, {}, 0});
}
void Input::QueueClick(std::string path) {
    events_.push_back({Event::Kind::Click, {}, std::move(path), Key::Space, {}, 0});
}
void Input::QueuePointerDown(Vec3 point) {
    events_.push_back({Event::Kind::Down, point, {}, Key::Space, {}, 0});
}
void Input::QueuePointerMove(Vec3 point) {
    events_.push_back({Event::Kind::Move, point, {}, Key::Space, {}, 0});
}
void Input::QueuePointerUp(Vec3 point) {
    events_.push_back({Event::Kind::Up, point, {}, Key::Space, {}, 0});
}
void Input::QueueDrag(Vec3 from, Vec3 to, float seconds) {
    // The new Drag has startedAt at -1, so the next StepDrag begins it with a press of its own,
    // even if an earlier drag was half done.
    drag_ = Drag{from, to, seconds};
}
void Input::QueueKey(Key key) {
    events_.push_back({Event::Kind::Key, {}, {}, key, {}, 0});
}

void Input::Queue(const Event& event) {
    // A drag lasts over several frames while events_ is emptied in one, so it has a slot of its
    // own.
    if (event.kind == Event::Kind::Drag) {
        QueueDrag(event.point, event.to, event.seconds);
    } else {
        events_.push_back(event);
    }
}

void Input::TapField(Engine& engine) {
    if (TouchArea* area = TopmostTouchArea(engine)) area->Click();
}

void Input::TapAt(Engine& engine, Vec3 point) {
    if (Clickable* target = FindClickableAt(engine, {point.x, point.y})) target->Click();
}

void Input::Down(Engine& engine, Vec3 point) {
    held_ = true;
    pressedThisFrame_ = true;
    dragging_ = false;
    position_ = pressPoint_ = point;
    // Frames may pass before the release, so both targets are kept as handles, and Move and Up
    // check what Get returns before using it.
    pressed_ = Handle<Object>(FindClickableAt(engine, {point.x, point.y}));
    ScrollView* view = FindScrollViewAt(engine, {point.x, point.y});
    scrollView_ = Handle<Object>(view);
    if (view) view->Press();
}

void Input::Move(Vec3 point) {
    if (!held_) {
        position_ = point;
        return;
    }
    auto* view = dynamic_cast<ScrollView*>(scrollView_.Get());
    // With a press at (0, 0), a move to (0, 6) stays under the threshold of 8 and scrolls nothing.
    // A move on to (0, 10) starts the drag and scrolls by the full 10, so the view catches up with
    // the pointer; a further move to (0, 13) scrolls by 3.
    if (!dragging_ && view && (point - pressPoint_).Length() > kDragThreshold) {
        dragging_ = true;
        view->BeginDrag();
        view->DragBy({point.x - pressPoint_.x, point.y - pressPoint_.y});
    } else if (dragging_ && view) {
        view->DragBy({point.x - position_.x, point.y - position_.y});
    }
    // Set last, because the drag step above is measured from the previous position.
    position_ = point;
}

void Input::Up(Engine& engine, Vec3 point) {
    if (!held_) return;
    // The release point counts as a last move: a jump past the threshold at this moment still
    // becomes a drag and clicks nothing.
    Move(point);
    held_ = false;
    releasedThisFrame_ = true;
    if (dragging_) {
        dragging_ = false;
        if (auto* view = dynamic_cast<ScrollView*>(scrollView_.Get())) view->EndDrag();
        return;
    }
    // A tap: the press and the release on the same clickable.
    auto* pressed = dynamic_cast<Clickable*>(pressed_.Get());
    // Looked up again at the release point, so sliding off the button before letting go cancels
    // the tap.
    if (pressed && pressed == FindClickableAt(engine, {point.x, point.y})) pressed->Click();
}

void Input::StepDrag(Engine& engine) {
    if (!drag_) return;
    const double now = engine.Time().UnscaledTime();
    // The first step only presses, so even a drag of zero seconds takes two frames. The observer
    // is told here because a drag never passes through events_.
    if (drag_->startedAt < 0) {
        drag_->startedAt = now;
        if (observer_) observer_({Event::Kind::Drag, drag_->from, {}, Key::Space, drag_->to, drag_->seconds});
        Down(engine, drag_->from);
        return;
    }
    // A drag of 0.5 seconds begun at 10.0 is at 0.4 of its way at 10.2. Zero seconds counts as
    // done, which avoids the division.
    const double done = drag_->seconds > 0 ? (now - drag_->startedAt) / drag_->seconds : 1;
    if (done >= 1) {
        // Copied and reset before Up, so that a drag queued by the click Up may cause is not wiped
        // out afterwards.
        const Vec3 end = drag_->to;
        drag_.reset();
        Up(engine, end);
        return;
    }
    Move(Vec3::Lerp(drag_->from, drag_->to, static_cast<float>(done)));
}

void Input::Dispatch(Engine& engine) {
    pressedThisFrame_ = releasedThisFrame_ = false;
    // Runs before the queue is taken, so what the feed brings is dispatched in this same frame.
    if (feed_) feed_(*this);
    StepDrag(engine);
    // The list is swapped out first: events queued by a handler during the loop go into the empty
    // events_ and wait for the next Dispatch, and the loop's iterators stay valid.
    auto events = std::exchange(events_, {});
    for (const Event& event : events) {
        if (observer_) observer_(event);
        if (event.kind != Event::Kind::Move)
            engine.Note(event.kind == Event::Kind::Click ? "click " + event.path : "input");
        switch (event.kind) {
            case Event::Kind::FieldTap:
                TapField(engine);
                break;
            case Event::Kind::Tap:
                position_ = event.point;
                // A tap is pressed and released within one frame, and held_ is left as it was.
                pressedThisFrame_ = releasedThisFrame_ = true;
                TapAt(engine, event.point);
                break;
            case Event::Kind::Down:
                Down(engine, event.point);
                break;
            case Event::Kind::Move:
                Move(event.point);
                break;
            case Event::Kind::Up:
                Up(engine, event.point);
                break;
            case Event::Kind::Key:
                if (event.key == Key::Escape) {
                    back_.HandleBack();
                } else {
                    TapField(engine);
                }
                break;
            case Event::Kind::Click: {
                GameObject* object = engine.FindObject(event.path);
                Clickable* target = object ? object->GetComponent<Clickable>() : nullptr;
                if (!target) {
                    Log::Warning("click on '" + event.path + "': no button there");
                } else if (!target->Interactable() || !object->ActiveInHierarchy()) {
                    Log::Warning("click on '" + event.path + "': the button is not active");
                } else {
                    target->Click();
                }
                break;
            }
            case Event::Kind::Drag:
                break;  // Queue hands drags to QueueDrag
        }
    }
}

}  // namespace engine
