/*
 * Always refuses to open, so callers get null with a fixed reason.
 */
#include "engine/platform/FileWatcher.h"

namespace engine {

std::unique_ptr<FileWatcher> FileWatcher::Open(const std::filesystem::path& /*root*/, std::string& error) {
  error = "the browser has no content files to watch";
  return nullptr;
}

}  // namespace engine
