#pragma once
// The screen manager: the subject its screens observe. Raising a screen change by name logs
// "Open <name>" and tells every registered screen, in registration order, so the screen of
// that name opens and every other one closes. Screens register while the manager is enabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/ui/ISubject.h"
#include "game/ui/Q_UIScreen.h"

namespace QuendoLibrary::UI {

class Q_UIManager : public engine::Component,
                    public QuendoScripting::Observer::ISubject<UIScreenChangedEventArgs> {
  RR_TYPE(Q_UIManager, "QuendoLibrary.UI")

 public:
  using Observer = QuendoScripting::Observer::IObserver<UIScreenChangedEventArgs>;
  // Applies one step to a panel.
  using PanelCallBack = engine::EventList<Q_UIScreen*>;

  std::vector<engine::Ref<Q_UIScreen>> m_Panels;
  engine::EventList<void*, UIScreenChangedEventArgs&> OnPanelChanged;

  void Register(Observer* observer) final;
  void UnRegister(Observer* observer) final;
  void Raise(UIScreenChangedEventArgs& eventArgs) final;
  // Raises a change to the screen named `screenName` (for wiring in scene data).
  void Open(std::string screenName);

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Runs `step` on every panel in the order of m_Panels; unset panels are skipped.
  void ForEachPanel(const PanelCallBack& step);
};

}  // namespace QuendoLibrary::UI
