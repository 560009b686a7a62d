/*
 * Drives a run frame by frame and turns its end into an exit code. Frame checks the reasons to
 * stop, lets one source steer, fetches the frame time, runs the engine and then lets the observers
 * look at the result. Returning false ends the run, after which Finish writes the outputs, shuts
 * the engine down and reports the first failure it finds. The order within both methods matters,
 * because recorder, replay and ledger depend on seeing the engine at a fixed point of the frame.
 */
#include "app/GameLoop.h"

#include <algorithm>
#include <cmath>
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

// The initialisers of progress_ read platform_, not the parameter, which has been moved from by
// then; platform_ must therefore stay declared before progress_. A frame or minute limit that is
// not set reaches the progress display as 0.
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

// Defined here because deleting the lock and the engine needs their complete types, which the
// header only declares.
GameLoop::~GameLoop() = default;

int GameLoop::TargetFrameRate() const { return engine_->time().targetFrameRate(); }

bool GameLoop::Frame() {
  // A negative frame count means no limit, while 0 ends the run before its first frame.
  if ((options_.frames >= 0 && frames_ >= options_.frames) || (stopRequested_ && *stopRequested_)) return false;
  // Counted in unscaled time, so slowed or paused game time does not stretch the run: 2 minutes
  // end at 120 seconds.
  if (options_.minutes > 0 && engine_->time().unscaledTime() >= 60.0 * double(options_.minutes)) return false;
  if (!engine_->saves().Stopped().empty()) return false;  // the directory is no longer ours
  if (std::string lost = platform_->windowLostReason(); !lost.empty()) {
    engine_->log().Warning("Ending the run: " + lost + "; saving progress.");
    return false;
  }
  // Edits go in before steering and before the engine runs, so the coming frame already plays with
  // them.
  if (live_) live_->Frame();
  // A replay's own input drives its run (NextDelta); nothing else steers then.
  if (replay_) {
  } else if (reportRun_.bot) {
    reportRun_.bot->Steer();
  } else if (autoplay_) {
    autoplay_->Steer();
  } else if (push_) {
    push_->Steer();
  }
  // The screenshot shows the first frame drawn once game time has reached --at.
  if (!options_.screenshot.empty() && !shotRequested_ && engine_->time().time() >= options_.screenshotAt) {
    platform_->render().RequestScreenshot(options_.screenshot);
    // Keeps the request to a single one and also ends the run below, once this frame has been
    // drawn.
    shotRequested_ = true;
  }
  const std::optional<float> delta = NextDelta();
  if (!delta) return false;  // every frame of the replay has been played
  ++frames_;
  // The recorder gets the same delta the engine is about to run with, and closes the frame right
  // after it, before any other observer acts.
  if (recorder_) recorder_->BeforeFrame(*delta);
  const bool keepRunning = engine_->RunFrame(*delta);
  if (recorder_) recorder_->AfterFrame();
  // A replay's last or differing frame ends here, so the ledger and the progress display do not
  // see that frame.
  if (replay_ && !replay_->AfterFrame()) return false;
  if (!keepRunning) return false;
  if (!engine_->scenes().firstLoadFailure().empty()) {
    // Playing on would show an empty level; the saved progress stays as it was.
    engine_->saves().Stop("a level could not be loaded");
    return false;
  }
  startup_.Frame(*engine_, frames_);
  platform_->AfterFrame(*engine_);
  // The ledger is brought up to date first because the report's recorder reads it for the same
  // frame.
  ledger_.Observe(*engine_);
  if (reportRun_.recorder) {
    reportRun_.recorder->Observe(*engine_, ledger_);
    if (reportRun_.recorder->complete()) return false;
  }
  if (shotRequested_) return false;
  const double now = engine_->time().unscaledTime();
  // A session of the window is kept on disk as it goes, so a crash leaves its replay.
  if (recorder_ && recordInDataDirectory_ && now >= nextRecordingSave_) {
    WriteRecording();
    // Counted from this save, not from a fixed grid: a save at 30.4 s puts the next one at 60.4 s
    // or later.
    nextRecordingSave_ = now + 30;
  }
  if (progress_.MinuteDue(now)) progress_.Minute(ReadStanding(*engine_));
  progress_.Frame(frames_, now);
  return true;
}

std::optional<float> GameLoop::NextDelta() {
  // The clock paces a window's frames even when the replay gives their times.
  const float clock = platform_->clock().NextFrameDelta(TargetFrameRate());
  if (replay_) return replay_->BeforeFrame();
  // Wall-clock frame times go to steps of 1/65536 s (15 µs, far below what a frame varies
  // by), so that a recording stores each in a byte or two and replays it exactly.
  if (platform_->wallClock()) return std::max(1.0f, std::round(clock * 65536.0f)) / 65536.0f;
  return clock;
}

// Encodes and writes the whole recording each time, so a later call replaces the file of an
// earlier one. Without a recorder there is nothing to write, which counts as success. Failures are
// logged here; the caller decides whether they matter.
bool GameLoop::WriteRecording() {
  if (!recorder_) return true;
  std::string error;
  const std::string bytes = recorder_->File().Encode();
  const bool written = recordInDataDirectory_
                           ? engine::fileio::WriteTextBeneath(engine_->dataDirectory(), recordFile_, bytes, &error,
                                                              engine_->saves().flush())
                           : engine::fileio::WriteTextAtomic(recordFile_, bytes, &error, engine_->saves().flush());
  if (!written) engine_->log().Error("The replay could not be written: " + error);
  return written;
}

int GameLoop::FinishReplay(int code) {
  if (!replay_) return code;
  const std::string& difference = replay_->difference();
  if (!difference.empty()) {
    std::fprintf(stderr, "roe-roller: the replay differs from its recording %s\n", difference.c_str());
    // A difference turns success into its own exit code but does not hide a failure that was
    // already there.
    return code == kExitOk ? kExitReplayDiffered : code;
  }
  // Reached when the run was stopped early, for instance by a frame limit; the digests compared
  // until then agreed, so the code stays as it was.
  if (!replay_->finished()) {
    std::printf("Replay: stopped after %lld of %lld frames; the %zu state digests up to there matched.\n",
                static_cast<long long>(replay_->frame()), static_cast<long long>(replay_->frames()),
                replay_->digestsChecked());
    return code;
  }
  std::printf("Replay: all %lld frames played as recorded; %zu state digests matched.\n",
              static_cast<long long>(replay_->frames()), replay_->digestsChecked());
  return code;
}

// True also when no record was asked for, so Finish treats false as a real write failure.
bool GameLoop::WriteReportRun() {
  if (!reportRun_.recorder || options_.reportRun.empty()) return true;
  std::string error;
  const std::string text = reportRun_.recorder->ToJson(engine_->time().time()).dump() + "\n";
  if (engine::fileio::WriteTextAtomic(options_.reportRun, text, &error, engine_->saves().flush())) return true;
  std::fprintf(stderr, "roe-roller: the run's record could not be written: %s\n", error.c_str());
  return false;
}

// Everything that reads the live game (screenshot state, summary, record, recording) is gathered
// before Shutdown, and the text is printed after it. The checks that follow return at the first
// match, so their order decides which exit code wins when several things went wrong.
int GameLoop::Finish() {
  progress_.Finish();
  const bool shotWritten = platform_->render().lastScreenshotWritten();
  std::string report = summary_.Format(*engine_, frames_, &ledger_);
  const bool recordWritten = WriteReportRun();
  const bool replayWritten = WriteRecording();
  engine_->Shutdown();
  std::fputs(report.c_str(), stdout);
  const int code = FinishReplay(kExitOk);
  std::fflush(stdout);
  // A replay that differed is reported ahead of any output or saving trouble.
  if (code != kExitOk) return code;
  if (!options_.screenshot.empty() && !shotWritten) {
    std::fprintf(stderr, "roe-roller: no screenshot was written to %s\n", options_.screenshot.c_str());
    return kExitFailed;
  }
  if (!recordWritten) return kExitFailed;
  // A session recording kept in the data directory is an extra: its failure is in the log and does
  // not fail the run. A file outside it was asked for, so there it does.
  if (!replayWritten && !recordInDataDirectory_) {
    std::fprintf(stderr, "roe-roller: the replay could not be written to %s\n", recordFile_.c_str());
    return kExitFailed;
  }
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
  // Asked after Shutdown, so that a save failing during it still reaches the exit code.
  if (!engine_->saves().AllSaved()) {
    std::fputs("roe-roller: progress could not be saved:\n", stderr);
    for (const std::string& line : engine_->saves().Failures()) std::fprintf(stderr, "  %s\n", line.c_str());
    return kExitNotSaved;
  }
  return kExitOk;
}

}  // namespace app
