/*
 * Resolves the content folder and connects content, sounds and analytics to the engine, in that
 * order. A missing folder stops it before anything is installed, while a missing base scene is
 * noticed at the end, when the rest is already in place.
 */
#include "app/GameContent.h"

#include <cstdlib>

#include "app/Options.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Engine.h"
#include "engine/data/Content.h"
#include "engine/data/ContentDirectory.h"
#include "game/GameTypes.h"
#include "game/frame/analytics/AnalyticsSetup.h"

namespace app {

std::filesystem::path ContentDirectory(const Options& options) {
  return engine::ResolveContentDirectory(options.contentDir, RR_SOURCE_DIR "/data");
}

bool InstallGameContent(engine::Engine& engine, const Options& options, std::shared_ptr<engine::Content>* installed) {
  std::filesystem::path dir = ContentDirectory(options);
  // With an error code, a folder that cannot be examined counts as missing instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    engine.log().Error("The content directory " + dir.string() + " does not exist.");
    return false;
  }
  auto content = engine::Content::Install(engine, game::MakeTypeRegistry(), dir);
  if (installed) *installed = content;
  engine.log().Info("Content directory: " + dir.string());
  engine::SoundLibrary::LoadDirectory(dir / "sounds", engine.resources(), engine.log());
  const auto analytics = QuendoLibrary::AnalyticsSetup::ParseMode(options.analytics);
  // A mode that does not parse falls back to Local rather than failing the start.
  QuendoLibrary::AnalyticsSetup::Install(engine, analytics.value_or(QuendoLibrary::AnalyticsMode::Local),
                                         std::getenv(QuendoLibrary::AnalyticsSetup::kKeySetting));
  if (content->HasScene(kBaseSceneName)) return true;
  engine.log().Error("The content directory has no base scene: " + content->ScenePath(kBaseSceneName).string() +
                     " is missing.");
  return false;
}

}  // namespace app
