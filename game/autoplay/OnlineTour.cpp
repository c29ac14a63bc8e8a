/*
 * Runs the tour as a state machine that queues at most one click per call. Step picks the button
 * for the current stage, Look holds a click back until a list has had time to be read, and Click
 * queues the press and moves the stage on. They share the stage, the time of the last click and
 * the time the requests were first seen idle, so now must not run backwards.
 */
#include "game/autoplay/OnlineTour.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequests.h"

namespace game {

bool OnlineTour::Shown(engine::Engine& engine, const char* path) const {
    const engine::GameObject* object = engine.FindObject(path);
    return object && object->ActiveInHierarchy() && !object->IsDestroyPending();
}

// Returns false only when a skip lands on Done. A skip leaves since_ and listedAt_ alone, so the
// next stage's waits still count from the last real click.
bool OnlineTour::Click(engine::Engine& engine, const char* path, Stage next, double now) {
    if (!Shown(engine, path)) {
        // No such button (a screen without it, a view that did not open): that part is skipped.
        if (next == Stage::WeekTab) next = Stage::OpenRankScreen;  // no score ranking to turn or close
        if (next == Stage::OpenRanks) next = Stage::Share;         // no rank screen
        // A missing tab still leaves its ranking to close.
        const bool opens = next == Stage::CloseRanks || next == Stage::Post;
        // The missing button would have opened something, so the stage that acts inside it is
        // skipped too: without the share button next is Post, and the tour goes to Done. This
        // relies on the order of the Stage values.
        step_ = opens ? Stage(static_cast<int>(next) + 1) : next;
        return step_ != Stage::Done;
    }
    engine.GetInput().QueueClick(path);
    step_ = next;
    since_ = now;
    listedAt_ = -1;
    return true;
}

// With a click at 10.0 s and requests idle from 11.2 s, the press comes at 11.7 s; if they stay in
// flight, it comes at 14.0 s.
bool OnlineTour::Look(engine::Engine& engine, const char* close, Stage next, double now) {
    const bool waiting = engine.Service<engine::WebRequests>().InFlight() > 0;
    if (!waiting && listedAt_ < 0) listedAt_ = now;
    const bool read = listedAt_ >= 0 && now - listedAt_ >= READ_SECONDS;
    if (!read && now - since_ < LOOK_SECONDS) return true;
    return Click(engine, close, next, now);
}

bool OnlineTour::Step(engine::Engine& engine, double now) {
    switch (step_) {
        case Stage::OpenRanking:
            return Click(engine, RANK_BUTTON, Stage::WeekTab, now);
        case Stage::WeekTab:
            return Look(engine, RANK_WEEK_TAB, Stage::CloseRanking, now);
        case Stage::CloseRanking:
            return Look(engine, RANK_CLOSE, Stage::OpenRankScreen, now);
        case Stage::OpenRankScreen:
            return Click(engine, RANK_SCREEN_BUTTON, Stage::OpenRanks, now);
        case Stage::OpenRanks:
            if (now - since_ < PAUSE_SECONDS) return true;
            return Click(engine, ACHIEVEMENT_RANK_BUTTON, Stage::CloseRanks, now);
        case Stage::CloseRanks:
            return Look(engine, ACHIEVEMENT_RANK_CLOSE, Stage::CloseRankScreen, now);
        case Stage::CloseRankScreen:
            if (now - since_ < PAUSE_SECONDS) return true;
            return Click(engine, RANK_SCREEN_CLOSE, Stage::Share, now);
        case Stage::Share:
            return Click(engine, SHARE_BUTTON, Stage::Post, now);
        case Stage::Post:
            if (now - since_ < PAUSE_SECONDS) return true;
            Click(engine, SHARE_POST, Stage::Done, now);
            return true;  // the message box that follows is the bot's to close
        case Stage::Done:
            return false;
    }
    return false;
}

}  // namespace game
