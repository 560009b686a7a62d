/*
 * Lists a sound entry's settings for the field visitor and starts its source, drawing a pitch
 * first when random pitch is on. Loop, volume and default pitch are only stored here: playing
 * changes nothing on the source but its pitch.
 */
#include "game/presentation/QAudioClip.h"

#include <algorithm>

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "engine/math/Random.h"

namespace QuendoLibrary::Audio {

void QAudioClip::VisitFields(engine::FieldVisitor& v) {
  v.Field("_name", _name);
  v.Field("clip", clip);
  v.Field("loop", loop);
  v.Field("playOnAwake", playOnAwake);
  v.Field("volume", volume);
  v.Field("defaultPitch", defaultPitch);
  v.Field("randomPitch", randomPitch);
  v.Field("randomPitchValue", randomPitchValue);
}

void QAudioClip::ApplyRandomPitch() {
  engine::AudioSource* s = source.Get();
  if (!s || !randomPitch) return;
  // Range gets its ends sorted, so (1.2, 0.8) draws between 0.8 and 1.2.
  const float low = std::min(randomPitchValue.x, randomPitchValue.y);
  const float high = std::max(randomPitchValue.x, randomPitchValue.y);
  s->SetPitch(engine::RandomOf(s->engine()).Range(low, high));
}

void QAudioClip::Execute() {
  ApplyRandomPitch();
  if (engine::AudioSource* s = source.Get()) s->Play();
}

void QAudioClip::ExecuteDelayed(float delay) {
  // The pitch is set at the call, not when the delay ends.
  ApplyRandomPitch();
  if (engine::AudioSource* s = source.Get()) s->PlayDelayed(delay);
}

}  // namespace QuendoLibrary::Audio
