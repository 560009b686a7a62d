#pragma once
// The content folder the game reads its scenes, assets and templates from: the
// command-line value, else the environment variable ROE_ROLLER_CONTENT_DIR, else the
// installed folder of the program's own prefix (`<prefix>/share/roe-roller` beside
// `<prefix>/bin`, or `<prefix>/games` as Debian's package has it) when it exists, else the
// built-in folder when it exists (the source tree's data/ folder in a development build),
// else a data/ folder next to the executable.
#include <filesystem>
#include <string>

namespace engine {

constexpr const char* kContentDirEnv = "ROE_ROLLER_CONTENT_DIR";
// Where an installed program keeps its content, relative to its prefix.
constexpr const char* kInstalledContentDir = "share/roe-roller";

std::filesystem::path ResolveContentDirectory(const std::string& commandLineValue,
                                              const std::filesystem::path& builtIn);
// The installed content folder of a program in `exeDir` (`exeDir/../share/roe-roller`),
// or empty when there is none.
std::filesystem::path InstalledContentDirectory(const std::filesystem::path& exeDir);
// The folder of the running executable (empty when it cannot be told).
std::filesystem::path ExecutableDirectory();

}  // namespace engine
