#pragma once

namespace engine {

class ComponentRegistry;

// Registers the audio module's components ("AudioSource") for data files.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
