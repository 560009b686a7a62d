#include "engine/data/ContentFile.h"

#include <vector>

#include "engine/io/FileIO.h"

namespace fs = std::filesystem;

namespace engine {

ContentFile ContentFile::Of(const fs::path& directory, const fs::path& file) {
  const fs::path relative = file.lexically_normal().lexically_relative(directory.lexically_normal());
  std::vector<std::string> parts;
  for (const fs::path& part : relative) parts.push_back(part.string());
  if (parts.empty() || parts.front() == ".." || relative.extension() != ".json") return {};
  // Editors' own files (".Level 1.json.swp", "#Dock.json#") never end in ".json" with a
  // plain name before it; a hidden ".x.json" is one of theirs too.
  const std::string name = relative.stem().string();
  if (name.empty() || name.front() == '.' || !fileio::IsPlainFileName(name)) return {};
  if (parts.size() == 2 && parts[0] == "scenes") return {Kind::Scene, name, {}};
  if (parts.size() == 2 && parts[0] == "templates") return {Kind::Template, name, {}};
  if (parts.size() == 3 && parts[0] == "assets" && fileio::IsPlainFileName(parts[1])) return {Kind::Asset, name, parts[1]};
  return {};
}

}  // namespace engine
