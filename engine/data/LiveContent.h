#pragma once
// Takes edits of content files while the game runs. For each settled batch of edited files
// it decides what each one changes and applies it:
//
//   the running scene's file       checked, then the running scene is to be built again
//   another scene's file           checked only (a loaded one takes it at the next start)
//   a template or data asset file  read and checked; when the run holds it, the new entry
//                                  or values are taken in place, and the running scene is
//                                  to be built again
//   anything else                  ignored
//
// Before the running scene is built again it is checked with the new content, so a bad
// edit never costs the running scene: the edits of the batch are refused (a template gets
// its old entry back, an asset its old values) and each file is listed among the problems,
// with the error. A refused file is tried again with every later batch, and leaves the
// list once it is taken. Building the scene again is the caller's: the engine knows no levels.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/ContentFile.h"

namespace engine {

class Content;

class LiveContent {
 public:
  explicit LiveContent(std::shared_ptr<Content> content) : content_(std::move(content)) {}

  struct Outcome {
    bool rebuildRunning = false;
    std::vector<std::string> taken;  // a line per edit that took effect, for the log
  };
  // Applies the edited `files` (paths as the watcher gives them) while `running` is the
  // scene being played; `loaded` are the loaded scenes' names.
  Outcome Apply(const std::vector<std::filesystem::path>& files, const std::string& running,
                const std::vector<std::string>& loaded);

  // Each file whose latest edit was refused, with the reason (the error names the file,
  // and for malformed JSON the line and column).
  const std::map<std::filesystem::path, std::string>& problems() const { return problems_; }

 private:
  struct Edit {
    std::filesystem::path file;
    ContentFile what;
  };
  // Takes one template or asset edit; true when the run holds what it changed.
  bool TakeHeld(const Edit& edit, Outcome& outcome);
  void Refuse(const std::filesystem::path& file, const std::string& error);

  std::shared_ptr<Content> content_;
  std::map<std::filesystem::path, std::string> problems_;
};

}  // namespace engine
