/*
 * Keeps a label in step with the level number while enabled, using one handler for both level
 * loads and completions.
 */
#include "game/ui/LevelText.h"

#include "game/frame/LevelManager.h"

namespace QuendoGames::UITemplate {
namespace {
using H = QuendoLibrary::LevelCallBack::HandlerType;
using QuendoLibrary::LevelManager;
constexpr std::string_view kToken = "{level}";
}  // namespace

std::string LevelText::Format(const std::string& format, int level) {
  std::string out = format;
  // Replaces every token. The search resumes at the inserted number, whose digits cannot form a
  // new token, so the loop ends.
  for (size_t at = out.find(kToken); at != std::string::npos; at = out.find(kToken, at))
    out.replace(at, kToken.size(), std::to_string(level));
  return out;
}

void LevelText::OnEnabled() {
  // Shows the current level at once, since the events only report later changes.
  LevelManager_OnLevel(LevelManager::Level());
  LevelManager::SubscribeOnLevelLoad(H::Bind<&LevelText::LevelManager_OnLevel>(this));
  LevelManager::OnLevelComplete() += H::Bind<&LevelText::LevelManager_OnLevel>(this);
}

void LevelText::OnDisabled() {
  LevelManager::UnsubscribeOnLevelLoad(H::Bind<&LevelText::LevelManager_OnLevel>(this));
  LevelManager::OnLevelComplete() -= H::Bind<&LevelText::LevelManager_OnLevel>(this);
}

void LevelText::LevelManager_OnLevel(int level) {
  if (auto* l = label.Get()) l->SetText(Format(format, level));
}

}  // namespace QuendoGames::UITemplate
