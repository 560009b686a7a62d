#pragma once
// Labels of the entries a content build reads, for its error messages. Each entry keeps only
// its own part ("children[2] \"Plank\"") and the index of its parent's label, so deep trees
// cost nothing per level; the whole label ("objects[4] \"Dock\" > children[2] \"Plank\"") is
// put together only when an error names it. A file entered through an instance is a part of
// its own: "... (instance of \"Row\") > data/templates/Row.json: children[0] ...".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EntryLabels {
 public:
  static constexpr int kNone = -1;

  // A label under `parent` (kNone: at the top); joined to it with " > ", or with ": " after
  // a file.
  int Add(int parent, std::string part);
  int AddFile(int parent, std::string file);
  // Extends a label's own part, once more of the entry is known (its name).
  void Append(int label, std::string_view more);
  std::string Text(int label) const;
  // A label's own part.
  const std::string& OwnPart(int label) const { return parts_[static_cast<size_t>(label)].text; }

 private:
  struct Part {
    int parent;
    std::string text;
    bool file;
  };
  std::vector<Part> parts_;
};

}  // namespace engine
