#pragma once
// Lets scene data name a sound effect by its file name ("roe_pop") and play it from wired
// events. When enabled it hands the loaded clip of that name to the AudioSource on its
// object; a run without the sound folder (a tool, a test) keeps the scene whole and silent,
// with one warning. PlayOnRise suits balance listeners, which publish the balance once when
// a level starts: the first count only sets the baseline, and only a higher count plays.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

class SoundCue : public engine::Component {
  RR_TYPE(SoundCue, "")

 public:
  std::string clip;  // the sound's name: its file name without ".wav"

  void Play();
  void PlayOnRise(int32_t count);

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnabled() override;

 private:
  engine::AudioSource* Source();

  bool hasBaseline_ = false;
  int32_t last_ = 0;
  bool warned_ = false;
};
