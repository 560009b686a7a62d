#pragma once
// A component that plays one clip: volume (0..1), pitch (playback rate), loop, and "play
// at start", which plays the clip each time the component is enabled. Play() starts the
// clip from its beginning (restarting it if it plays), PlayDelayed() starts it after a
// number of seconds of unscaled time, Stop() ends both. isPlaying() is true while the clip
// is heard: not yet during a delay (isScheduled() tells that), and no longer once a
// non-looping clip's length divided by the pitch has passed. Disabling the component
// stops it. Needs an AudioSystem in the engine; without one nothing plays.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
  RR_TYPE(AudioSource, "")

 public:
  ~AudioSource() override;

  AudioClip* clip() const { return clip_.Get(); }
  // A different clip stops what plays.
  void SetClip(AudioClip* clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  void Play();
  void PlayDelayed(float seconds);
  void Stop();
  bool isPlaying() const;
  bool isScheduled() const { return delay_ >= 0; }
  // Offset into the clip in seconds; 0 when not playing.
  float time() const;

  void VisitFields(FieldVisitor& v) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  // Called by the AudioSystem once per frame: counts a pending delay down.
  void Tick(float unscaledSeconds);

 private:
  VoiceSettings Settings() const;
  // The device, with this source's voice created; none without an audio system.
  AudioDevice* Device();
  void StartNow();
  void ReleaseVoice();

  Ref<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = false;

  float delay_ = -1;  // seconds until a delayed play starts; negative: none
  std::weak_ptr<AudioDevice> device_;
  AudioDevice::Voice voice_ = 0;
  bool warnedNoSystem_ = false;
};

}  // namespace engine
