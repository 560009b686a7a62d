/*
 * Listens to the level-complete event while enabled, then writes the time and gold labels from the
 * goal. The time comes from the play time component when one is set, otherwise from the goal's own
 * clock.
 */
#include "game/ui/LevelResult.h"

#include <cmath>
#include <cstdio>

#include "game/currency/CurrencyManager.h"
#include "game/frame/LevelManager.h"

namespace QuendoGames::UITemplate {
namespace {
using H = QuendoLibrary::LevelCallBack::HandlerType;
using QuendoLibrary::LevelManager;
}  // namespace

// Fractions are dropped, not rounded: 65.9 gives "1:05" and 3725 gives "1:02:05". Negative,
// infinite and NaN input gives "0:00".
std::string LevelResult::TimeText(float seconds) {
  const long total = std::isfinite(seconds) && seconds > 0 ? std::lround(std::floor(seconds)) : 0;
  char text[32];
  if (total >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

void LevelResult::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("goal", goal);
  v.Field("playTime", playTime);
  v.Field("timeLabel", timeLabel);
  v.Field("goldLabel", goldLabel);
}

void LevelResult::OnEnabled() { LevelManager::OnLevelComplete() += H::Bind<&LevelResult::LevelManager_OnLevelComplete>(this); }

void LevelResult::OnDisabled() {
  LevelManager::OnLevelComplete() -= H::Bind<&LevelResult::LevelManager_OnLevelComplete>(this);
}

void LevelResult::LevelManager_OnLevelComplete(int) {
  const auto* g = goal.Get();
  // Without a goal both labels keep their old text, even when playTime is set.
  if (!g) return;
  LevelPlayTime* played = playTime.Get();
  if (auto* t = timeLabel.Get()) t->SetText(TimeText(played ? played->total() : g->elapsed()));
  if (auto* t = goldLabel.Get()) t->SetText("+" + QCurrency::CurrencyManager::GetCurrencyText(g->goldEarned()));
}

}  // namespace QuendoGames::UITemplate
