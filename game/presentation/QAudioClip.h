#pragma once
// One named sound of the audio manager: its clip and how its source plays it. The manager
// gives each entry its own audio source when it is created.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"

namespace QuendoLibrary::Audio {

class QAudioClip {
 public:
  std::string _name;
  engine::Ref<engine::AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1;        // 0 to 1
  float defaultPitch = 1;  // the source's pitch at creation
  bool randomPitch = false;
  engine::Vec2 randomPitchValue{1, 1};  // lowest and highest random pitch, in either order
  engine::Ref<engine::AudioSource> source;  // made by the manager; not part of scene data

  // Picks a random pitch when `randomPitch` is set (it stays on the source), then plays now
  // or after `delay` seconds.
  void Execute();
  void ExecuteDelayed(float delay);

  void VisitFields(engine::FieldVisitor& v);

 private:
  void ApplyRandomPitch();
};

}  // namespace QuendoLibrary::Audio
