#pragma once
// The frames of a run: autoplay steering, the screenshot at its game time, progress, and
// at the end the orderly shutdown and the summary. The platform's main loop driver runs it.
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "tools/autoplay/Autoplay.h"
#include "tools/autoplay/EconomyLedger.h"
#include "app/LiveEditing.h"
#include "app/Options.h"
#include "app/Platform.h"
#include "app/Progress.h"
#include "app/RunSummary.h"
#include "tools/autoplay/ScriptedPush.h"
#include "app/StartupReport.h"
#include "tools/report/ReportRun.h"
#include "engine/platform/MainLoop.h"
#include "tools/replay/ReplayPlayer.h"
#include "tools/replay/ReplayRecorder.h"

namespace engine {
class DataDirectoryLock;
class Engine;
}  // namespace engine

namespace app {

using tools::Autoplay;
using tools::EconomyLedger;
using tools::ReportRun;
using tools::ScriptedPush;

class GameLoop : public engine::LoopBody {
 public:
  // `stopRequested` is read before every frame (SIGINT, SIGTERM). `lock` keeps the data
  // directory to this run until the loop is gone.
  GameLoop(std::unique_ptr<engine::DataDirectoryLock> lock, std::unique_ptr<engine::Engine> engine, std::unique_ptr<Platform> platform, const Options& options,
           const volatile std::sig_atomic_t* stopRequested);
  ~GameLoop() override;

  // Plays a run of the balance report instead: its bot steers, and its record is written
  // at the end to the options' report file.
  void SetReportRun(ReportRun run) { reportRun_ = std::move(run); }
  // Takes content edits before every frame (--watch).
  void SetLiveEditing(std::unique_ptr<LiveEditing> live) { live_ = std::move(live); }
  engine::Engine& engine() const { return *engine_; }
  // Plays a replay file instead of any player: its input and frame times drive the run,
  // which ends after its last frame or at the first state that differs from it.
  void SetReplay(std::unique_ptr<tools::replay::ReplayPlayer> player) { replay_ = std::move(player); }
  // Records the run into `file` (inside the data directory when `inDataDirectory`; the window's own session
  // recordings), written at the end and, for a session, every half minute of play.
  void SetRecorder(std::unique_ptr<tools::replay::ReplayRecorder> recorder, std::filesystem::path file,
                   bool inDataDirectory) {
    recorder_ = std::move(recorder);
    recordFile_ = std::move(file);
    recordInDataDirectory_ = inDataDirectory;
  }
  // Times the first frames against the start-up marked so far.
  void SetStartupReport(const StartupReport& startup) { startup_ = startup; }

  bool Frame() override;
  int TargetFrameRate() const override;
  // 0, 1 when the screenshot or a report run's record was not written, 3 when progress
  // could not be saved.
  int Finish() override;

 private:
  bool WriteReportRun();
  bool WriteRecording();
  // The frame time of the coming frame: the replay's, or the clock's.
  std::optional<float> NextDelta();
  int FinishReplay(int code);

  std::unique_ptr<engine::DataDirectoryLock> lock_;  // first: released after the final save
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<Platform> platform_;  // after the engine: it goes first
  Options options_;
  const volatile std::sig_atomic_t* stopRequested_;
  std::unique_ptr<LiveEditing> live_;  // before the engine goes: its overlay is the engine's
  std::unique_ptr<Autoplay> autoplay_;
  std::unique_ptr<ScriptedPush> push_;
  ReportRun reportRun_;
  EconomyLedger ledger_;
  RunSummary summary_;
  Progress progress_;
  StartupReport startup_;
  std::unique_ptr<tools::replay::ReplayPlayer> replay_;
  std::unique_ptr<tools::replay::ReplayRecorder> recorder_;
  std::filesystem::path recordFile_;
  bool recordInDataDirectory_ = false;
  double nextRecordingSave_ = 30;
  int64_t frames_ = 0;
  bool shotRequested_ = false;
};

}  // namespace app
