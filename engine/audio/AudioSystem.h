#pragma once
// Runs the sounds of one engine (its audio module): once a frame it advances the device by
// the frame's unscaled time and counts down the delays of scheduled sources. Install one per
// engine; sources find it through the engine.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Ref.h"
#include "engine/core/Systems.h"

namespace engine {

class AudioSource;
class Engine;

enum class AudioBackend {
  Auto,    // OpenAL when a device opens, silent otherwise
  Silent,  // no output (headless runs, tests)
};

class AudioSystem : public AudioModule {
 public:
  explicit AudioSystem(std::shared_ptr<AudioDevice> device);

  // Opens a device for `backend` and makes the system the engine's audio module.
  static AudioSystem& Install(Engine& engine, AudioBackend backend);
  // The engine's audio system, or none.
  static AudioSystem* Of(const Engine& engine);

  AudioDevice& device() { return *device_; }
  const std::shared_ptr<AudioDevice>& sharedDevice() const { return device_; }
  // Sources that have played; the system ticks them each frame.
  void Track(AudioSource& source);

  void Update(float unscaledDeltaTime) override;

 private:
  std::shared_ptr<AudioDevice> device_;
  std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine
