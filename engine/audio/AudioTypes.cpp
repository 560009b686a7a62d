#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.Component<AudioSource>()
      .Operation("Play", &AudioSource::Play)
      .Operation("PlayDelayed", &AudioSource::PlayDelayed)
      .Operation("Stop", &AudioSource::Stop);
  registry.Type<AudioClip>();
}

}  // namespace engine
