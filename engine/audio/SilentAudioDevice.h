#pragma once
// An audio device without output: keeps each voice's position and playing state as if it
// were heard. For headless runs, tests and machines without sound hardware.
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice : public AudioDevice {
 public:
  std::string_view name() const override { return "silent"; }
  Voice CreateVoice() override;
  void DestroyVoice(Voice voice) override { voices_.erase(voice); }
  void Start(Voice voice, const AudioClip& clip, const VoiceSettings& settings) override;
  void Stop(Voice voice) override;
  void Apply(Voice voice, const VoiceSettings& settings) override;
  bool IsPlaying(Voice voice) const override;
  float Position(Voice voice) const override;
  void Advance(float seconds) override;

 private:
  struct State {
    VoiceSettings settings;
    double length = 0;
    double position = 0;
    bool playing = false;
  };
  void AdvanceVoice(State& v, double seconds);

  std::unordered_map<Voice, State> voices_;
  Voice next_ = 1;
};

}  // namespace engine
