#include "game/ui/Vignette.h"

#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/frame/LevelManager.h"

namespace QuendoLibrary::UI::Effect {
namespace {
using H = LevelCallBack::HandlerType;
}

void Vignette::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("endValue", endValue);
  v.Field("fromValue", fromValue);
  v.Field("duration", duration);
  v.Field("m_VignetteImage", m_VignetteImage);
}

void Vignette::OnEnabled() {
  // The lambda captures this object, so the slot must not outlast it.
  engine().state<VignetteState>().DOVignette = [this] { Execute(); };
  LevelManager::OnLevelFail() += H::Bind<&Vignette::LevelManager_OnLevelFail>(this);
}

void Vignette::OnFrame() {
  if (engine().input().GetKeyDown(engine::Key::Space)) Execute();
}

void Vignette::OnDisabled() {
  engine().state<VignetteState>().DOVignette = nullptr;
  LevelManager::OnLevelFail() -= H::Bind<&Vignette::LevelManager_OnLevelFail>(this);
}

void Vignette::Execute() {
  engine::Image* image = m_VignetteImage.Get();
  if (!image) return;
  // The tween is given only the end value and duration, so the start is set here.
  image->SetAlpha(fromValue);
  engine::tween::Fade(*image, endValue, duration).SetEase(engine::Ease::InBounce);
}

}  // namespace QuendoLibrary::UI::Effect
