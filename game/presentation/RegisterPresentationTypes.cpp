#include "game/presentation/RegisterPresentationTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/presentation/SoundCue.h"

void RegisterPresentationTypes(engine::TypeRegistry& registry) {
  registry.Component<SoundCue>().Operation("Play", &SoundCue::Play).Operation("PlayOnRise", &SoundCue::PlayOnRise);
}
