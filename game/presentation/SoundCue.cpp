/*
 * Finds a sound by name when enabled, and plays it through the audio source on the same object, on
 * request or when a reported count rises.
 */
#include "game/presentation/SoundCue.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Resources.h"

void SoundCue::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("clip", clip);
}

engine::AudioSource* SoundCue::Source() { return GetComponent<engine::AudioSource>(); }

void SoundCue::OnEnabled() {
  engine::AudioSource* source = Source();
  if (!source || clip.empty()) return;
  // A resource of that name that is not an audio clip counts as not found.
  auto* found = dynamic_cast<engine::AudioClip*>(engine().resources().Find(clip));
  if (found) {
    source->SetClip(found);
  } else if (!warned_) {
    warned_ = true;
    engine().log().Warning("No sound named \"" + clip + "\" is loaded", &gameObject());
  }
}

void SoundCue::Play() {
  if (engine::AudioSource* source = Source()) source->Play();
}

void SoundCue::PlayOnRise(int32_t count) {
  // Compares before the baseline moves. Counts 5, 7, 7, 3, 4 play at 7 and at 4, since a drop
  // lowers the baseline.
  const bool rose = hasBaseline_ && count > last_;
  hasBaseline_ = true;
  last_ = count;
  if (rose) Play();
}
