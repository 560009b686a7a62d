#include "app/GameLoop.h"

#include <cstdio>
#include <string>

#include "tools/autoplay/Standing.h"
#include "engine/io/DataDirectoryLock.h"
#include "engine/core/Engine.h"
#include "engine/io/FileIO.h"
#include "engine/io/SaveStatus.h"
#include "engine/render/RenderSystem.h"

namespace app {

using tools::ReadStanding;

GameLoop::GameLoop(std::unique_ptr<engine::DataDirectoryLock> lock, std::unique_ptr<engine::Engine> engine,
                   std::unique_ptr<Platform> platform, const Options& options,
                   const volatile std::sig_atomic_t* stopRequested)
    : lock_(std::move(lock)),
      engine_(std::move(engine)),
      platform_(std::move(platform)),
      options_(options),
      stopRequested_(stopRequested),
      progress_(options.frames > 0 ? options.frames : 0, options.minutes > 0 ? 60.0 * double(options.minutes) : 0,
                !platform_->windowed() && !options.quiet) {
  if (options_.autoplay) autoplay_ = std::make_unique<Autoplay>(*engine_);
  if (auto direction = ScriptedPush::Direction(options_.push)) push_ = std::make_unique<ScriptedPush>(*engine_, *direction);
}

GameLoop::~GameLoop() = default;

int GameLoop::TargetFrameRate() const { return engine_->time().targetFrameRate(); }

bool GameLoop::Frame() {
  if ((options_.frames >= 0 && frames_ >= options_.frames) || (stopRequested_ && *stopRequested_)) return false;
  if (options_.minutes > 0 && engine_->time().unscaledTime() >= 60.0 * double(options_.minutes)) return false;
  if (!engine_->saves().Stopped().empty()) return false;  // the directory is no longer ours
  if (std::string lost = platform_->windowLostReason(); !lost.empty()) {
    engine_->log().Warning("Ending the run: " + lost + "; saving progress.");
    return false;
  }
  if (live_) live_->Frame();
  if (reportRun_.bot)
    reportRun_.bot->Steer();
  else if (autoplay_)
    autoplay_->Steer();
  else if (push_)
    push_->Steer();
  // The screenshot shows the first frame drawn once game time has reached --at.
  if (!options_.screenshot.empty() && !shotRequested_ && engine_->time().time() >= options_.screenshotAt) {
    platform_->render().RequestScreenshot(options_.screenshot);
    shotRequested_ = true;
  }
  ++frames_;
  if (!engine_->RunFrame(platform_->clock().NextFrameDelta(TargetFrameRate()))) return false;
  if (!engine_->scenes().firstLoadFailure().empty()) {
    // Playing on would show an empty level; the saved progress stays as it was.
    engine_->saves().Stop("a level could not be loaded");
    return false;
  }
  startup_.Frame(*engine_, frames_);
  platform_->AfterFrame(*engine_);
  ledger_.Observe(*engine_);
  if (reportRun_.recorder) {
    reportRun_.recorder->Observe(*engine_, ledger_);
    if (reportRun_.recorder->complete()) return false;
  }
  if (shotRequested_) return false;
  const double now = engine_->time().unscaledTime();
  if (progress_.MinuteDue(now)) progress_.Minute(ReadStanding(*engine_));
  progress_.Frame(frames_, now);
  return true;
}

bool GameLoop::WriteReportRun() {
  if (!reportRun_.recorder || options_.reportRun.empty()) return true;
  std::string error;
  const std::string text = reportRun_.recorder->ToJson(engine_->time().time()).dump() + "\n";
  if (engine::fileio::WriteTextAtomic(options_.reportRun, text, &error, engine_->saves().flush())) return true;
  std::fprintf(stderr, "roe-roller: the run's record could not be written: %s\n", error.c_str());
  return false;
}

int GameLoop::Finish() {
  progress_.Finish();
  const bool shotWritten = platform_->render().lastScreenshotWritten();
  std::string report = summary_.Format(*engine_, frames_, &ledger_);
  const bool recordWritten = WriteReportRun();
  engine_->Shutdown();
  std::fputs(report.c_str(), stdout);
  std::fflush(stdout);
  if (!options_.screenshot.empty() && !shotWritten) {
    std::fprintf(stderr, "roe-roller: no screenshot was written to %s\n", options_.screenshot.c_str());
    return kExitFailed;
  }
  if (!recordWritten) return kExitFailed;
  if (const std::string& failure = engine_->scenes().firstLoadFailure(); !failure.empty()) {
    std::fprintf(stderr, "roe-roller: the run ended because a %s. Saved progress is untouched.\n", failure.c_str());
    return kExitFailed;
  }
  if (const std::string& stopped = engine_->saves().Stopped(); !stopped.empty()) {
    std::fprintf(stderr,
                 "roe-roller: saving stopped: %s. Progress since the last save is not kept; make sure one program "
                 "uses the data directory at a time and start again.\n",
                 stopped.c_str());
    return kExitFailed;
  }
  if (!engine_->saves().AllSaved()) {
    std::fputs("roe-roller: progress could not be saved:\n", stderr);
    for (const std::string& line : engine_->saves().Failures()) std::fprintf(stderr, "  %s\n", line.c_str());
    return kExitNotSaved;
  }
  return kExitOk;
}

}  // namespace app
