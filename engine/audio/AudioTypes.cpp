/*
 * Tells the type registry which audio operations events can call and how a clip name becomes a
 * loaded WAV file.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.Component<AudioSource>()
      .Operation("Play", &AudioSource::Play)
      .Operation("PlayDelayed", &AudioSource::PlayDelayed)
      .Operation("Stop", &AudioSource::Stop);
  // A clip named "coin" in content is the file sounds/coin.wav of the content folder.
  registry.Type<AudioClip>().ReadsFiles(
      [](Engine& engine, const std::filesystem::path& content, const std::string& name) -> std::shared_ptr<DataAsset> {
        const std::filesystem::path file = content / "sounds" / (name + ".wav");
        std::error_code ec;
        // A name without a file gives none and logs nothing here, while a file that exists but
        // cannot be decoded is logged by FromWav. The error code keeps a filesystem failure from
        // throwing.
        if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
        return AudioClip::FromWav(file, engine::LogOf(engine));
      });
}

}  // namespace engine
