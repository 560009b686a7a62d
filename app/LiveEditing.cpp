/*
 * Applies edits of the content folder while the game runs. Each frame passes the watcher's written
 * files to a settling stage, and files that have settled are checked and applied as a batch. The
 * outcome goes to the log, may rebuild the running scene, and decides whether the problem overlay
 * is shown.
 */
#include "app/LiveEditing.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/Content.h"
#include "engine/ui/ProblemOverlay.h"
#include "game/frame/LiveLevelRestart.h"

namespace fs = std::filesystem;

namespace app {
namespace {

// A steady clock is unaffected by changes of the system time and by the game's own time scale, so
// the differences below are real durations.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Paths inside the content folder read shorter on the overlay: "scenes/Level 1.json".
std::string Shorter(std::string text, const fs::path& directory) {
  // Joining with an empty name adds the trailing separator, so the erased text includes it and a
  // sibling folder with a longer name does not match.
  const std::string prefix = (directory / "").string();
  for (size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
  return text;
}

// "FILE: line L, column C: PROBLEM" in a paragraph each for the file, the place and the
// problem; an error with a field's path instead of a place keeps it with the problem.
std::vector<std::string> Paragraphs(const std::string& error) {
  std::vector<std::string> out;
  std::string rest = error;
  if (size_t file = rest.find(".json: "); file != std::string::npos) {
    out.push_back(rest.substr(0, file + 5));
    rest.erase(0, file + 7);
  }
  if (rest.rfind("line ", 0) == 0)
    if (size_t place = rest.find(": "); place != std::string::npos) {
      out.push_back(rest.substr(0, place));
      rest.erase(0, place + 2);
    }
  out.push_back(rest);
  return out;
}

}  // namespace

// Null, with the reason in `error`, when the folder cannot be watched.
std::unique_ptr<LiveEditing> LiveEditing::Start(engine::Engine& engine, std::shared_ptr<engine::Content> content,
                                                std::string& error) {
  auto watcher = engine::FileWatcher::Open(content->directory(), error);
  if (!watcher) return nullptr;
  return std::unique_ptr<LiveEditing>(new LiveEditing(engine, std::move(content), std::move(watcher)));
}

// directory_ has to be initialised before live_, whose initialiser moves the content away.
LiveEditing::LiveEditing(engine::Engine& engine, std::shared_ptr<engine::Content> content,
                         std::unique_ptr<engine::FileWatcher> watcher)
    : engine_(engine), directory_(content->directory()), watcher_(std::move(watcher)), live_(std::move(content)) {
  overlay_ = &engine::ProblemOverlay::Create(engine_);
  engine_.log().Info("Watching " + directory_.string() + " for edits of scenes, templates and data assets.");
}

LiveEditing::~LiveEditing() = default;

void LiveEditing::Frame() {
  const double now = SteadySeconds();
  auto written = watcher_->TakeWritten();
  // Set when nothing was waiting yet, so a burst of writes is timed from its first one.
  if (!written.empty() && !settling_.holding()) firstEdit_ = now;
  settling_.Add(written, now);
  if (!troubleReported_ && !watcher_->trouble().empty()) {
    engine_.log().Warning("Some content edits may be missed: " + watcher_->trouble() + ".");
    troubleReported_ = true;
  }
  // Empty in frames where nothing has settled, which ends the work early and leaves the overlay as
  // it is.
  const auto files = settling_.TakeSettled(now);
  if (files.empty()) return;

  const engine::Scene* active = engine_.scenes().GetActiveScene();
  const std::string running = active ? active->name() : std::string();
  std::vector<std::string> loaded;
  for (const engine::Scene* scene : engine_.scenes().loadedScenes()) loaded.push_back(scene->name());
  const auto outcome = live_.Apply(files, running, loaded);
  // Rounds to the nearest millisecond: 0.0126 s gives "13".
  const auto ms = [](double seconds) { return std::to_string(int(seconds * 1000 + 0.5)); };
  const double end = SteadySeconds();
  for (const std::string& taken : outcome.taken)
    engine_.log().Info("Edit taken: " + taken + " (" + ms(end - firstEdit_) + " ms after the save, " + ms(end - now) +
                       " ms of it to check it).");
  // Looks up this batch's files alone, so a refusal from an earlier batch is not logged again,
  // though the overlay still counts it.
  for (const fs::path& file : files)
    if (auto problem = live_.problems().find(file); problem != live_.problems().end())
      engine_.log().Error("Edit refused: " + problem->second);
  if (outcome.rebuildRunning) Rebuild(running);
  ShowProblems();
}

// The level restart gets the first try; when it returns false, the scene is unloaded and loaded by
// name.
void LiveEditing::Rebuild(const std::string& running) {
  if (QuendoLibrary::LiveLevelRestart::Restart(engine_)) return;
  // A scene played on its own (a sandbox) loads again in place of the old copy.
  engine_.scenes().UnloadSceneAsync(running);
  engine_.scenes().LoadSceneAsync(running);
}

// Runs after every settled batch, so correcting the last refused file hides the overlay. It spells
// out one problem and counts the rest: with three refused files it adds "and 2 more files".
void LiveEditing::ShowProblems() {
  const auto& problems = live_.problems();
  if (problems.empty()) {
    overlay_->Hide();
    return;
  }
  auto paragraphs = Paragraphs(Shorter(problems.begin()->second, directory_));
  if (problems.size() > 1)
    paragraphs.push_back("(and " + std::to_string(problems.size() - 1) + " more file" + (problems.size() > 2 ? "s" : "") +
                         " refused; see the log)");
  overlay_->Show("Content error: the game plays on", paragraphs);
}

}  // namespace app
