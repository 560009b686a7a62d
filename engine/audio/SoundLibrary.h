#pragma once
// Loads every WAV file of a directory as an audio clip named after the file's stem and
// registers it with the engine's named resources, so content can refer to "coin".
#include <filesystem>

namespace engine {

class Log;
class Resources;

class SoundLibrary {
 public:
  // Returns the number of clips loaded; unreadable files are logged and skipped.
  static int LoadDirectory(const std::filesystem::path& directory, Resources& resources, Log& log);
};

}  // namespace engine
