/*
 * Gathers the .wav files of one directory, sorts their paths, then decodes each and adds the clips
 * that load to the resources.
 */
#include "engine/audio/SoundLibrary.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

int SoundLibrary::LoadDirectory(const std::filesystem::path& directory, Resources& resources, Log& log) {
  std::error_code error;
  if (!std::filesystem::is_directory(directory, error)) {
    log.Warning("No sound directory " + directory.string());
    return 0;
  }
  std::vector<std::filesystem::path> files;
  // Subdirectories are not entered, and the extension must match exactly, so "coin.WAV" is passed
  // over. If the directory cannot be opened the loop is empty.
  for (const auto& entry : std::filesystem::directory_iterator(directory, error))
    if (entry.is_regular_file() && entry.path().extension() == ".wav") files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // a stable order for names that collide
  int loaded = 0;
  for (const auto& file : files)
    if (auto clip = AudioClip::FromWav(file, log)) {
      resources.Add(clip);
      ++loaded;
    }
  return loaded;
}

}  // namespace engine
