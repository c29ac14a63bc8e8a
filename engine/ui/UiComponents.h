#pragma once

namespace engine {

class ComponentRegistry;

// Registers the widget toolkit's components (and the camera) under their
// type names for data files: Camera, Sprite, Label, Panel, ProgressBar,
// Button, TouchArea, Grid, ScrollView.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
