#pragma once
#include <string>

#include "engine/scene/FieldVisitor.h"

namespace engine {

class Engine;
class GameObject;

// A clip played on an object of its own, which is destroyed after a while.
struct OneShotAudio {
    std::string clip;
    GameObject* parent = nullptr;
    // The object to copy (it gets an AudioSource if it has none); empty: a bare object.
    TemplateRef source = {};
    // Game seconds until the object goes, cutting a longer clip; negative: the clip's length.
    float lifetime = -1;
    // Times the source's own volume (a template's, or 1).
    float volume = 1;
};

// Plays the clip and schedules the object's destruction. The object, or null
// when the template cannot be copied. A missing clip plays nothing, and its
// object still goes after the lifetime (at once when that is the clip's).
GameObject* PlayOneShotAudio(Engine& engine, const OneShotAudio& shot);

}  // namespace engine
