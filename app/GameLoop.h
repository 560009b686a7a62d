#pragma once
// The frames of a run: autoplay steering, the screenshot at its game time, progress, and
// at the end the orderly shutdown and the summary. The platform's main loop driver runs it.
#include <csignal>
#include <cstdint>
#include <memory>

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
  // Times the first frames against the start-up marked so far.
  void SetStartupReport(const StartupReport& startup) { startup_ = startup; }

  bool Frame() override;
  int TargetFrameRate() const override;
  // 0, 1 when the screenshot or a report run's record was not written, 3 when progress
  // could not be saved.
  int Finish() override;

 private:
  bool WriteReportRun();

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
  int64_t frames_ = 0;
  bool shotRequested_ = false;
};

}  // namespace app
