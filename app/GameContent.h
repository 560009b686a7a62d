#pragma once
// Connects the engine to the game's content folder (--content, ROE_ROLLER_CONTENT_DIR, or
// the installed data/ folder) with every game type registered, the sounds and the
// analytics services (--analytics).
#include <filesystem>

#include <memory>

namespace engine {
class Content;
class Engine;
}  // namespace engine

namespace app {

struct Options;

constexpr const char* kBaseSceneName = "Base";

// The content folder the options choose.
std::filesystem::path ContentDirectory(const Options& options);

// False, with one error in the log, when the content folder has no base scene. `installed`,
// when given, receives the content (also when false, unless the folder does not exist).
bool InstallGameContent(engine::Engine& engine, const Options& options,
                        std::shared_ptr<engine::Content>* installed = nullptr);

}  // namespace app
