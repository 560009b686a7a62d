/*
 * Measures start-up as consecutive slices of time and logs them as one line. Mark and Frame both
 * measure from last_ and then move it on, so the slices neither overlap nor leave gaps, and a
 * phase covers everything since the previous call. Once the level's frame is recorded, done_ makes
 * later Frame calls do nothing.
 */
#include "app/StartupReport.h"

#include <ctime>

#include <fmt/format.h>

#include "app/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace app {

namespace {

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

}  // namespace

// Both readings are taken here, so the object must be created at the very start of main().
StartupReport::StartupReport() : start_(std::chrono::steady_clock::now()), cpuBeforeMain_(CpuMs()) {}

double StartupReport::Now() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

void StartupReport::Mark(const char* phase) {
  const double now = Now();
  // Only the pointer is stored, so the name must outlive the report, as a string literal does.
  phases_.push_back({phase, now - last_});
  last_ = now;
}

void StartupReport::Frame(engine::Engine& engine, int64_t frame) {
  if (done_) return;
  const double now = Now();
  frames_.push_back(now - last_);
  last_ = now;
  if (firstFrameMs_ < 0) firstFrameMs_ = now;
  if (levelLoadedAfter_ < 0) {
    // The game's base scene loads the level on its first frames; a single scene is drawn at once.
    if (engine.scenes().GetSceneByName(kBaseSceneName)) {
      const engine::Scene* active = engine.scenes().GetActiveScene();
      if (active && active->name() != kBaseSceneName) levelLoadedAfter_ = frame;
      // The level became active during this frame but is drawn in the next: if that happened in
      // frame 2, frame 3 is reported.
      return;
    }
    levelLoadedAfter_ = frame;
  }
  levelFrameMs_ = now;
  levelFrame_ = frame;
  done_ = true;
  engine.log().Info(Line());
}

std::string StartupReport::Line() const {
  std::string parts;
  double before = 0;
  for (const auto& [name, ms] : phases_) {
    parts += fmt::format("{}{} {:.1f}", parts.empty() ? "" : ", ", name, ms);
    before += ms;
  }
  std::string frames;
  for (double ms : frames_) frames += fmt::format("{}{:.1f}", frames.empty() ? "" : ", ", ms);
  return fmt::format(
      "Start-up: the level's first frame (frame {}) ended {:.1f} ms after main(), the first frame {:.1f} ms; "
      "before the frames {:.1f} ms ({}); the frames {} ms; {:.1f} ms of CPU before main()",
      levelFrame_, levelFrameMs_, firstFrameMs_, before, parts, frames, cpuBeforeMain_);
}

}  // namespace app
