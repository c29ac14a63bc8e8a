/*
 * Makes an object, bare or copied from a template, play one clip without looping and schedules its
 * destruction.
 */
#include "engine/audio/OneShotAudio.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"

namespace engine {

GameObject* PlayOneShotAudio(Engine& engine, const OneShotAudio& shot) {
    GameObject* object = shot.source.Empty() ? &engine.CreateObject("One shot audio", shot.parent)
                                             : engine.Instantiate(shot.source, shot.parent);
    if (!object) return nullptr;
    auto* source = object->GetComponent<AudioSource>();
    if (!source) source = &object->AddComponent<AudioSource>();
    source->SetClip(shot.clip);
    source->SetLoop(false);
    // A template at 0.5 with a shot volume of 0.5 plays at 0.25.
    source->SetVolume(source->Volume() * shot.volume);
    source->Play();
    // Zero counts as a given lifetime; a negative one reads the length after SetClip.
    const float lifetime = shot.lifetime >= 0 ? shot.lifetime : source->ClipLength();
    engine.Destroy(*object, lifetime);
    return object;
}

}  // namespace engine
