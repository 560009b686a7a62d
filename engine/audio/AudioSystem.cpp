/*
 * Connects an engine to an audio device and keeps its sources ticking. Install opens the device,
 * falling back to the silent one, and hands the system to the engine, where Of finds it again.
 * Sources register through Track when they first need a voice.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
std::shared_ptr<AudioDevice> OpenDevice(AudioBackend backend, Log& log) {
  if (backend == AudioBackend::Auto) {
    if (auto device = OpenAlAudioDevice::Open(log)) return device;
    log.Info("No sound device could be opened: the game plays silent");
  }
  return std::make_shared<SilentAudioDevice>();
}
}  // namespace

AudioSystem::AudioSystem(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {}

AudioSystem& AudioSystem::Install(Engine& engine, AudioBackend backend) {
  auto system = std::make_unique<AudioSystem>(OpenDevice(backend, engine.log()));
  AudioSystem& ref = *system;
  engine.SetAudio(std::move(system));
  return ref;
}

// Gives null both when the engine has no audio module and when the module is of another type.
AudioSystem* AudioSystem::Of(const Engine& engine) { return dynamic_cast<AudioSystem*>(engine.audio()); }

void AudioSystem::Track(AudioSource& source) {
  // A source listed twice would have its delay counted down twice per frame.
  if (std::none_of(sources_.begin(), sources_.end(), [&](const Ref<AudioSource>& s) { return s == &source; }))
    sources_.emplace_back(&source);
}

void AudioSystem::Update(float dt) {
  // The device moves on before the ticks, so a sound that a tick starts is not advanced by time
  // that passed before it began.
  device_->Advance(dt);
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  // By index: stays valid should a tick ever track another source.
  for (size_t i = 0; i < sources_.size(); ++i)
    if (AudioSource* s = sources_[i].Get()) s->Tick(dt);
}

}  // namespace engine
