#pragma once
// The content folder the game reads its scenes, assets and templates from: the
// command-line value, else the environment variable ROE_ROLLER_CONTENT_DIR, else the
// built-in folder when it exists (the source tree's data/ folder in a development build),
// else a data/ folder next to the executable.
#include <filesystem>
#include <string>

namespace engine {

constexpr const char* kContentDirEnv = "ROE_ROLLER_CONTENT_DIR";

std::filesystem::path ResolveContentDirectory(const std::string& commandLineValue,
                                              const std::filesystem::path& builtIn);
// The folder of the running executable (empty when it cannot be told).
std::filesystem::path ExecutableDirectory();

}  // namespace engine
