#pragma once
// The hook hub: turns the first-frame, frame, physics-step and late-frame hooks of every
// enabled QuendoBehaviour into four events shared by the whole run (HookHubEvents), so that
// code that is not a component can run once per frame. Derived components must handle
// enable and disable.
#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "game/frame/HookHubEvents.h"

namespace QuendoLibrary {

class QuendoBehaviour : public engine::Component {
 public:
  static void SubscribeOnStart(QuendoCallBack::HandlerType h) { Events().OnStart.Subscribe(std::move(h)); }
  static void UnsubscribeOnStart(const QuendoCallBack::HandlerType& h) { Events().OnStart.Unsubscribe(h); }
  static void SubscribeOnUpdate(QuendoCallBack::HandlerType h) { Events().OnUpdate.Subscribe(std::move(h)); }
  static void UnsubscribeOnUpdate(const QuendoCallBack::HandlerType& h) { Events().OnUpdate.Unsubscribe(h); }
  static void SubscribeOnFixedUpdate(QuendoCallBack::HandlerType h) { Events().OnFixedUpdate.Subscribe(std::move(h)); }
  static void UnsubscribeOnFixedUpdate(const QuendoCallBack::HandlerType& h) {
    Events().OnFixedUpdate.Unsubscribe(h);
  }
  static void SubscribeOnLateUpdate(QuendoCallBack::HandlerType h) { Events().OnLateUpdate.Subscribe(std::move(h)); }
  static void UnsubscribeOnLateUpdate(const QuendoCallBack::HandlerType& h) { Events().OnLateUpdate.Unsubscribe(h); }

  void OnEnabled() override = 0;
  void OnDisabled() override = 0;

  void OnFirstFrame() override { Raise(events().OnStart); }
  void OnFrame() override { Raise(events().OnUpdate); }
  void OnPhysicsStep() override { Raise(events().OnFixedUpdate); }
  void OnLateFrame() override { Raise(events().OnLateUpdate); }

 private:
  static HookHubEvents& Events() { return engine::StateOf<HookHubEvents>(engine::CurrentEngine()); }
  HookHubEvents& events() const { return engine::StateOf<HookHubEvents>(engine()); }
  static void Raise(const QuendoCallBack& list) {
    if (list.HasHandlers()) list.Invoke();
  }
};

}  // namespace QuendoLibrary
