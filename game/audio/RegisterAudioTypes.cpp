/*
 * Registers SoundCue and binds two methods to string names, which renaming the methods leaves
 * unchanged.
 */
#include "game/audio/RegisterAudioTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/audio/SoundCue.h"

void RegisterGameAudioTypes(engine::TypeRegistry& registry) {
  registry.Component<SoundCue>().Operation("Play", &SoundCue::Play).Operation("PlayOnRise", &SoundCue::PlayOnRise);
}
