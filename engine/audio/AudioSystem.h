#pragma once
// Runs the sounds of one engine: after the late frame hooks it advances the device by the
// frame's unscaled time and counts down the delays of scheduled sources. Install one per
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

class AudioSystem : public FrameSystem {
 public:
  AudioSystem(Engine& engine, std::shared_ptr<AudioDevice> device);

  // Opens a device for `backend` and adds the system to the engine's frame systems.
  static AudioSystem& Install(Engine& engine, AudioBackend backend);

  AudioDevice& device() { return *device_; }
  const std::shared_ptr<AudioDevice>& sharedDevice() const { return device_; }
  // Sources that have played; the system ticks them each frame.
  void Track(AudioSource& source);

  void AfterLateFrame() override;

 private:
  Engine& engine_;
  std::shared_ptr<AudioDevice> device_;
  std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine
