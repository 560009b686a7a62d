#pragma once
// Sound through OpenAL Soft: one source per voice, one buffer per clip (uploaded on first
// play and kept while the device lives). Open() fails, returning none, when no output
// device opens. OpenAL has one current context per process, so one OpenAL device is used
// at a time; each call makes this device's context current if another one is.
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioDevice.h"

namespace engine {

class Log;

class OpenAlAudioDevice : public AudioDevice {
 public:
  static std::unique_ptr<OpenAlAudioDevice> Open(Log& log);
  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

  std::string_view name() const override { return "openal"; }
  Voice CreateVoice() override;
  void DestroyVoice(Voice voice) override;
  void Start(Voice voice, const AudioClip& clip, const VoiceSettings& settings) override;
  void Stop(Voice voice) override;
  void Apply(Voice voice, const VoiceSettings& settings) override;
  bool IsPlaying(Voice voice) const override;
  float Position(Voice voice) const override;
  void Advance(float) override {}

 private:
  // The ALC handles, kept opaque so that this header needs no OpenAL header.
  OpenAlAudioDevice(void* device, void* context, Log& log);
  void MakeCurrent() const;
  unsigned BufferFor(const AudioClip& clip);

  void* device_;
  void* context_;
  Log& log_;
  std::unordered_map<uint64_t, unsigned> buffers_;  // clip instance id -> AL buffer
  std::unordered_set<Voice> voices_;                 // AL sources still alive
};

}  // namespace engine
