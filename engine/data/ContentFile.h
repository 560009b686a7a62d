#pragma once
// What a file of the content folder is, told from its path: a scene, a template, a data
// asset, or anything else (an editor's backup or swap file, a sound, the bots' table).
#include <filesystem>
#include <string>

namespace engine {

struct ContentFile {
  enum class Kind { Scene, Template, Asset, Other };
  Kind kind = Kind::Other;
  std::string name;  // the scene's, template's or asset's name
  std::string type;  // an asset's type folder

  // `file` as a file of the content folder `directory` (both as the program names them;
  // nothing is read). Other for anything not a plain .json file in its kind's folder.
  static ContentFile Of(const std::filesystem::path& directory, const std::filesystem::path& file);
  bool operator==(const ContentFile&) const = default;
};

}  // namespace engine
