/*
 * Gives each entry of `_audios` its own audio source when the manager is created, then plays
 * entries by name on request. The static calls hold no manager: they go through slots in the
 * engine's shared state, which an enabled manager fills with lambdas leading to its own PlayAudio.
 * From there the sound setting is checked, the name is looked up and the entry does the playing.
 */
#include "game/presentation/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "game/presentation/SoundSettings.h"

namespace QuendoLibrary::Audio {

AudioSlots& AudioManager::Slots() { return engine::Engine::Current().state<AudioSlots>(); }

// Without a current engine or a filled slot the call does nothing, so callers need not check for a
// manager first.
void AudioManager::Play(const std::string& name) {
  if (engine::Engine* e = engine::Engine::TryCurrent())
    if (auto& play = e->state<AudioSlots>().Play) play(name);
}

void AudioManager::PlayDelayed(const std::string& name, float delay) {
  if (engine::Engine* e = engine::Engine::TryCurrent())
    if (auto& play = e->state<AudioSlots>().PlayDelayed) play(name, delay);
}

void AudioManager::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("_audios", _audios);
}

void AudioManager::OnCreated() {
  for (QAudioClip& entry : _audios) CreateSource(entry);
}

void AudioManager::CreateSource(QAudioClip& entry) {
  // The source clamps what it is given too; saying so here names the entry.
  if (!(entry.volume >= 0 && entry.volume <= 1)) {
    // The negated test above also catches NaN. A volume of 1.5 becomes 1 and -0.2 becomes 0, while
    // NaN or an infinity becomes 1, so the message only ever has to name one of the two ends.
    const float clamped = std::isfinite(entry.volume) ? std::clamp(entry.volume, 0.0f, 1.0f) : 1.0f;
    engine().log().Warning("AudioManager: the volume of \"" + entry._name + "\" is outside 0 to 1; using " +
                               (clamped > 0 ? "1" : "0"),
                           &gameObject());
    entry.volume = clamped;
  }
  auto* source = gameObject().AddComponent<engine::AudioSource>();
  source->SetClip(entry.clip.Get());
  source->SetVolume(entry.volume);
  source->SetPitch(entry.defaultPitch);
  source->SetLoop(entry.loop);
  source->SetPlayOnAwake(entry.playOnAwake);
  entry.source = source;
  if (entry.playOnAwake) source->Play();
}

// The lambdas capture a bare `this`, which is why OnDisabled has to empty the slots again.
void AudioManager::OnEnabled() {
  AudioSlots& slots = engine().state<AudioSlots>();
  slots.Play = [this](const std::string& name) { PlayAudio(name); };
  slots.PlayDelayed = [this](const std::string& name, float delay) { PlayAudio(name, delay); };
}

void AudioManager::OnDisabled() {
  AudioSlots& slots = engine().state<AudioSlots>();
  slots.Play = nullptr;
  slots.PlayDelayed = nullptr;
  slots.OnStateEvent = nullptr;
}

QAudioClip* AudioManager::Find(const std::string& name) {
  // An entry left without a name can therefore not be played by passing an empty one.
  if (name.empty()) return nullptr;
  for (QAudioClip& entry : _audios)
    if (entry._name == name) return &entry;
  return nullptr;
}

void AudioManager::PlayAudio(const std::string& name) {
  if (!SoundSettings::SoundOn(engine())) return;
  if (QAudioClip* entry = Find(name)) entry->Execute();
}

void AudioManager::PlayAudio(const std::string& name, float delayed) {
  // The setting is read when the sound is asked for, not when the delay ends: a request made while
  // sound is off is dropped, not postponed.
  if (!SoundSettings::SoundOn(engine())) return;
  if (QAudioClip* entry = Find(name)) entry->ExecuteDelayed(delayed);
}

}  // namespace QuendoLibrary::Audio
