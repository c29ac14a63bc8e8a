/*
 * Sets the hourglass spinning once, then adds up frame times and destroys its own object when they
 * pass LIFETIME.
 */
#include "game/ui/VideoLoadingView.h"

#include "engine/Engine.h"
#include "game/ui/PopupSteps.h"

namespace game {

void VideoLoadingView::Awake() {
    if (engine::GameObject* glass = hourglass.Get()) SpinForever(*glass, 1);
}

void VideoLoadingView::Update() {
    elapsed_ += engine().Time().DeltaTime();
    if (elapsed_ > LIFETIME && !gameObject().IsDestroyPending()) engine().Destroy(gameObject());
}

}  // namespace game
