/*
 * Binds the UI component classes, and the camera, to the strings that data files use for them. A
 * string does not follow its class when the class is renamed, so it has to stay in step with the
 * data by hand.
 */
#include "engine/ui/UiComponents.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Trail.h"

namespace engine {

// A new widget needs its header included above and a line here before data can name it.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<Sprite>("Sprite");
    registry.Register<RawImage>("RawImage");
    registry.Register<Trail>("Trail");
    registry.Register<Label>("Label");
    registry.Register<Panel>("Panel");
    registry.Register<ProgressBar>("ProgressBar");
    registry.Register<Button>("Button");
    registry.Register<TouchArea>("TouchArea");
    registry.Register<Grid>("Grid");
    registry.Register<ScrollView>("ScrollView");
}

}  // namespace engine
