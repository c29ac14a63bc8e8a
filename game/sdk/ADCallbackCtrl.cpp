#include "game/sdk/ADCallbackCtrl.h"

#include "engine/Engine.h"
#include "game/InstanceHandle.h"

namespace game {

void ADCallbackCtrl::Awake() {
    ClaimInstance(_instance, this);
    // The resident object is made once per process and kept through every load.
    engine().DontDestroyOnLoad(gameObject());
}

void ADCallbackCtrl::OnDestroy() {
    ReleaseInstance(_instance, this);
}

}  // namespace game
