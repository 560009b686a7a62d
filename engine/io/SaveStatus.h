#pragma once
// What this run could not save: every file whose latest write failed, with the reason. A
// later successful write of the same file clears it, so at the end of the run the list
// holds exactly the progress that is lost.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

class SaveStatus {
 public:
  void Written(const std::filesystem::path& file) { failed_.erase(file); }
  void Failed(const std::filesystem::path& file, std::string why) { failed_[file] = std::move(why); }

  bool AllSaved() const { return failed_.empty(); }
  // One line per unsaved file, "<path>: <reason>", in path order.
  std::vector<std::string> Failures() const;

 private:
  std::map<std::filesystem::path, std::string> failed_;
};

}  // namespace engine
