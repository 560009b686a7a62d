#pragma once
// When progress is saved during play, besides the saves on pause and resume: soon after a
// purchase or a sale (a change of the gold balance), and every 30 s of game time while
// anything changed; never more than once a second of real time (the engine's unscaled
// time), so that a run of instalments or a fast headless run does not write on every tick.
namespace QuendoLibrary {

class AutosaveSchedule {
 public:
  static constexpr float kPeriod = 30.0f;     // game seconds between saves of other changes
  static constexpr float kMinInterval = 1.0f; // real seconds between any two saves

  // Starts counting both intervals from now (a load or a save).
  void Reset(float gameTime, float realTime);
  // A purchase or a sale happened: save as soon as the real-time interval allows.
  void MarkUrgent() { urgent_ = true; }
  // Whether to look for changes and save them now.
  bool Due(float gameTime, float realTime) const;
  // A save was made (or found nothing to write): counts restart.
  void Saved(float gameTime, float realTime) { Reset(gameTime, realTime); }

 private:
  float lastGame_ = 0;
  float lastReal_ = 0;
  bool urgent_ = false;
};

}  // namespace QuendoLibrary
