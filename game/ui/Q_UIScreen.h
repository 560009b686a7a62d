#pragma once
// Base of the screens. A screen is named after its scene object; the manager initialises
// it, hands it the manager and has it register while the manager is enabled. A screen has
// no hooks of its own: it acts only when the manager calls it.
#include <string>

#include "engine/core/Component.h"
#include "game/ui/ISubject.h"
#include "game/ui/IUIScreen.h"

namespace QuendoLibrary::UI {

class Q_UIScreen : public engine::Component, public IUIScreen {
  RR_TYPE(Q_UIScreen, "QuendoLibrary.UI")

 public:
  using Subject = QuendoScripting::Observer::ISubject<UIScreenChangedEventArgs>;

  void InjectManager(Subject* _uiManager) { uiManager = _uiManager; }
  virtual void Init() { isActive = false; }
  void Open() override { isActive = true; }
  void Close() override { isActive = false; }
  void Subscribe() override;
  void Unsubscribe() override;
  // Opens when `e` names this screen (exact, case-sensitive), closes otherwise.
  void Notify(void* sender, UIScreenChangedEventArgs& e) final;

  bool IsActive() const { return isActive; }

 protected:
  Subject* uiManager = nullptr;  // set by the manager, which outlives its registrations
  bool isActive = false;

 private:
  std::string screenName() const;
};

}  // namespace QuendoLibrary::UI
