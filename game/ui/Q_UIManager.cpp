/*
 * Passes screen changes from a name to the registered observers. OnCreated prepares the panels,
 * OnEnabled and OnDisabled have them subscribe and unsubscribe, and Open wraps a name in event
 * arguments that Raise logs and hands to the observers.
 */
#include "game/ui/Q_UIManager.h"

#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"

namespace QuendoLibrary::UI {
namespace {

using Notifier = engine::Handler<void*, UIScreenChangedEventArgs&>;

// Register and UnRegister both build their handler here, so the one being removed is bound to the
// same method and object as the one added.
Notifier NotifyOf(Q_UIManager::Observer* observer) {
  return Notifier::Bind<&Q_UIManager::Observer::Notify>(observer);
}

void InitPanel(Q_UIScreen* panel) { panel->Init(); }
void SubscribePanel(Q_UIScreen* panel) { panel->Subscribe(); }
void UnsubscribePanel(Q_UIScreen* panel) { panel->Unsubscribe(); }

}  // namespace

void Q_UIManager::Register(Observer* observer) {
  if (observer) OnPanelChanged.Subscribe(NotifyOf(observer));
}

void Q_UIManager::UnRegister(Observer* observer) {
  if (observer) OnPanelChanged.Unsubscribe(NotifyOf(observer));
}

void Q_UIManager::Raise(UIScreenChangedEventArgs& eventArgs) {
  engine::LogOf(engine()).Info("Open " + eventArgs.screenName, this);
  if (OnPanelChanged.HasHandlers()) OnPanelChanged.Invoke(this, eventArgs);
}

void Q_UIManager::Open(std::string screenName) {
  // A name that matches no screen is not rejected: the registered screens all see a foreign name
  // and close.
  UIScreenChangedEventArgs args(std::move(screenName));
  Raise(args);
}

void Q_UIManager::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  v.Field("m_Panels", m_Panels);
}

void Q_UIManager::ForEachPanel(const PanelCallBack& step) {
  for (const auto& panel : m_Panels)
    if (Q_UIScreen* p = panel.Get()) step.Invoke(p);
}

void Q_UIManager::OnCreated() {
  for (const auto& panel : m_Panels) {
    if (Q_UIScreen* p = panel.Get()) {
      InitPanel(p);
      // Screens get their manager here, before OnEnabled asks them to subscribe to it.
      p->InjectManager(this);
    }
  }
}

void Q_UIManager::OnEnabled() {
  PanelCallBack step;
  step += SubscribePanel;
  ForEachPanel(step);
}

void Q_UIManager::OnDisabled() {
  PanelCallBack step;
  step += UnsubscribePanel;
  ForEachPanel(step);
}

}  // namespace QuendoLibrary::UI
