#pragma once
// --watch: content files saved while the game runs take effect in it. The content folder's
// edits are watched (engine/platform FileWatcher), held until they settle, and applied
// (engine/data LiveContent); the running level then restarts where the player stands
// (LiveLevelRestart), and an edit that cannot be taken shows on the problem overlay until
// the file is mended.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/EditSettling.h"
#include "engine/data/LiveContent.h"
#include "engine/platform/FileWatcher.h"

namespace engine {
class Content;
class Engine;
class ProblemOverlay;
}  // namespace engine

namespace app {

class LiveEditing {
 public:
  // Edits settle when none has come for this long; with the check and the restart, a
  // saved file shows in the game well within half a second.
  static constexpr double kQuietSeconds = 0.1;

  // Watches the content's folder. None, with `error` set, when it cannot be watched.
  static std::unique_ptr<LiveEditing> Start(engine::Engine& engine, std::shared_ptr<engine::Content> content,
                                            std::string& error);
  ~LiveEditing();

  // Before each frame: takes the edits that have settled.
  void Frame();

 private:
  LiveEditing(engine::Engine& engine, std::shared_ptr<engine::Content> content,
              std::unique_ptr<engine::FileWatcher> watcher);
  void Rebuild(const std::string& running);
  void ShowProblems();

  engine::Engine& engine_;
  std::filesystem::path directory_;
  std::unique_ptr<engine::FileWatcher> watcher_;
  engine::EditSettling settling_{kQuietSeconds};
  engine::LiveContent live_;
  engine::ProblemOverlay* overlay_ = nullptr;  // on a persistent object: lives as long as the engine
  double firstEdit_ = 0;  // when the first edit of the batch now settling was seen
  bool troubleReported_ = false;
};

}  // namespace app
