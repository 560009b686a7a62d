#pragma once
// Where sounds go: voices that play one clip each, with volume, pitch and looping. The
// OpenAL device plays them; the silent device only keeps time, so that both report the
// same state: a voice plays until its clip's length divided by its pitch has passed,
// unless it loops, and its position is the offset into the clip in seconds (0 when
// stopped).
#include <cstdint>
#include <string_view>

namespace engine {

class AudioClip;

struct VoiceSettings {
  float volume = 1;  // 0..1
  float pitch = 1;   // playback rate, >= 0
  bool loop = false;
};

class AudioDevice {
 public:
  using Voice = uint32_t;  // 0 is none
  virtual ~AudioDevice() = default;

  virtual std::string_view name() const = 0;
  virtual Voice CreateVoice() = 0;
  virtual void DestroyVoice(Voice voice) = 0;
  // Plays `clip` from its start (an empty clip does not play).
  virtual void Start(Voice voice, const AudioClip& clip, const VoiceSettings& settings) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual void Apply(Voice voice, const VoiceSettings& settings) = 0;
  virtual bool IsPlaying(Voice voice) const = 0;
  virtual float Position(Voice voice) const = 0;
  // Called once per frame with the unscaled frame time: the game's time scale does not
  // slow sounds down.
  virtual void Advance(float seconds) = 0;
};

}  // namespace engine
