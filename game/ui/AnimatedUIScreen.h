#pragma once
// What the four screens share: opening plays the screen's show animation forwards,
// closing plays it backwards, whether or not the screen was open already.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenAnimation.h"
#include "game/ui/Q_UIScreen.h"

namespace QuendoGames::UITemplate {

class AnimatedUIScreen : public QuendoLibrary::UI::Q_UIScreen {
  RR_TYPE(AnimatedUIScreen, "QuendoGames.UITemplate")

 public:
  engine::Ref<engine::TweenAnimation> m_Animation;

  void Open() override {
    Q_UIScreen::Open();
    if (auto* a = m_Animation.Get()) a->PlayForward();
  }
  void Close() override {
    Q_UIScreen::Close();
    if (auto* a = m_Animation.Get()) a->PlayBackward();
  }
  void VisitFields(engine::FieldVisitor& v) override {
    Q_UIScreen::VisitFields(v);
    v.Field("m_Animation", m_Animation);
  }
};

}  // namespace QuendoGames::UITemplate
