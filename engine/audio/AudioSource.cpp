/*
 * Plays one clip through a voice on the audio system's device. The voice is created at the first
 * play, which also registers the source for the per-frame Tick that counts delays down. The device
 * is held weakly: once it is gone, stopping, querying and changing settings fall back to doing
 * nothing or returning false or 0. Setters pass new settings on to an existing voice at once.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

namespace {
// Frame times are float sums: a delay of 0.5 s after ten frames of 0.05 s may be 1e-8 short.
constexpr float kDelaySlack = 1e-5f;
// OpenAL rejects negative and non-finite values; both backends get the same clamped ones.
float SafeVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }
float SafePitch(float p) { return std::isfinite(p) ? std::max(p, 0.0f) : 1.0f; }
}  // namespace

AudioSource::~AudioSource() { ReleaseVoice(); }

void AudioSource::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("clip", clip_);
  v.Field("volume", volume_);
  v.Field("pitch", pitch_);
  v.Field("loop", loop_);
  v.Field("playOnAwake", playOnAwake_);
}

void AudioSource::SetClip(AudioClip* clip) {
  // Setting the same clip again leaves its playback and any pending delay alone.
  if (clip == clip_.Get()) return;
  Stop();
  clip_ = Ref<AudioClip>(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = SafeVolume(volume);
  if (auto device = device_.lock(); device && voice_) device->Apply(voice_, Settings());
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = SafePitch(pitch);
  if (auto device = device_.lock(); device && voice_) device->Apply(voice_, Settings());
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (auto device = device_.lock(); device && voice_) device->Apply(voice_, Settings());
}

// Clamped here again because VisitFields hands the raw fields to a visitor, so a value can arrive
// without passing through the setters.
VoiceSettings AudioSource::Settings() const { return {SafeVolume(volume_), SafePitch(pitch_), loop_}; }

// Creates the voice and registers the source on first use, then returns the same device while it
// lives. The voice may still be 0 if the device had none to give, so callers test it separately.
AudioDevice* AudioSource::Device() {
  if (auto device = device_.lock()) return device.get();
  auto* system = AudioSystem::Of(engine());
  if (!system) {
    if (!warnedNoSystem_)
      engine::LogOf(engine()).Warning("No audio system: " + gameObject().GetName() + " plays nothing");
    warnedNoSystem_ = true;
    return nullptr;
  }
  device_ = system->sharedDevice();
  voice_ = system->device().CreateVoice();
  system->Track(*this);
  return &system->device();
}

void AudioSource::Play() {
  // Cancels a pending delay, which would otherwise restart the clip later.
  delay_ = -1;
  StartNow();
}

void AudioSource::PlayDelayed(float seconds) {
  if (!(seconds > 0)) {  // also NaN
    Play();
    return;
  }
  // Called for its side effect: without being tracked, the source would get no Tick and the delay
  // would never end.
  if (!Device()) return;
  // What plays now falls silent at once, not when the delay ends.
  if (auto device = device_.lock(); device && voice_) device->Stop(voice_);
  delay_ = seconds;
}

void AudioSource::StartNow() {
  AudioDevice* device = Device();
  AudioClip* clip = clip_.Get();
  if (!device || !voice_) return;
  // Playing with no clip stops the voice, so an earlier sound does not carry on.
  if (!clip) {
    device->Stop(voice_);
    return;
  }
  device->Start(voice_, *clip, Settings());
}

void AudioSource::Stop() {
  delay_ = -1;
  if (auto device = device_.lock(); device && voice_) device->Stop(voice_);
}

bool AudioSource::isPlaying() const {
  auto device = device_.lock();
  return device && voice_ && device->IsPlaying(voice_);
}

float AudioSource::time() const {
  auto device = device_.lock();
  return device && voice_ ? device->Position(voice_) : 0.0f;
}

void AudioSource::Tick(float unscaledSeconds) {
  if (delay_ < 0) return;
  delay_ -= unscaledSeconds;
  if (delay_ > kDelaySlack) return;
  // Back to negative before starting, so the delay fires once and isScheduled() turns false.
  delay_ = -1;
  StartNow();
}

void AudioSource::OnEnabled() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::OnDestroyed() { ReleaseVoice(); }

// Runs from both OnDestroyed and the destructor; clearing the voice and device makes the second
// call do nothing.
void AudioSource::ReleaseVoice() {
  if (auto device = device_.lock(); device && voice_) device->DestroyVoice(voice_);
  voice_ = 0;
  device_.reset();
}

}  // namespace engine
