#pragma once
// Plays named sounds. Each entry of `_audios` gets its own audio source on this object when
// the manager is created; PlayAudio plays the first entry of that name (case-sensitive) now
// or after a delay. While a manager is enabled, the run-wide slots Play and PlayDelayed lead
// to it (the manager enabled last wins), so any code can play a sound by name:
//
//   QuendoLibrary::Audio::AudioManager::Play("coin");
//
// An empty slot, an empty name or a name without an entry plays nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/presentation/QAudioClip.h"

namespace QuendoLibrary::Audio {

using AudioCallBack = std::function<void(const std::string& name)>;
using AudioDelayCallBack = std::function<void(const std::string& name, float delay)>;
using AudioStateCallBack = std::function<void(bool state)>;

// The run's slots, in the engine's shared state.
struct AudioSlots {
  AudioCallBack Play;
  AudioDelayCallBack PlayDelayed;
  AudioStateCallBack OnStateEvent;  // never raised; cleared with the others
};

class AudioManager : public engine::Component {
  RR_TYPE(AudioManager, "QuendoLibrary.Audio")

 public:
  std::vector<QAudioClip> _audios;

  void PlayAudio(const std::string& name);
  void PlayAudio(const std::string& name, float delayed);

  // The run-wide slots, and plays through them.
  static AudioSlots& Slots();
  static void Play(const std::string& name);
  static void PlayDelayed(const std::string& name, float delay);

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  QAudioClip* Find(const std::string& name);
  void CreateSource(QAudioClip& entry);
};

}  // namespace QuendoLibrary::Audio
