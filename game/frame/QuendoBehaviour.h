#pragma once
// The hook hub: turns the first-frame, frame, physics-step and late-frame hooks of every
// enabled QuendoBehaviour into four shared static events, so that code that is not a
// component can run once per frame. Derived components must handle enable and disable.
#include "engine/core/Engine.h"

namespace QuendoLibrary {

using QuendoCallBack = engine::EventList<>;

class QuendoBehaviour : public engine::Component {
 public:
  static void SubscribeOnStart(QuendoCallBack::HandlerType h) { OnStart.Subscribe(std::move(h)); }
  static void UnsubscribeOnStart(const QuendoCallBack::HandlerType& h) { OnStart.Unsubscribe(h); }
  static void SubscribeOnUpdate(QuendoCallBack::HandlerType h) { OnUpdate.Subscribe(std::move(h)); }
  static void UnsubscribeOnUpdate(const QuendoCallBack::HandlerType& h) { OnUpdate.Unsubscribe(h); }
  static void SubscribeOnFixedUpdate(QuendoCallBack::HandlerType h) { OnFixedUpdate.Subscribe(std::move(h)); }
  static void UnsubscribeOnFixedUpdate(const QuendoCallBack::HandlerType& h) { OnFixedUpdate.Unsubscribe(h); }
  static void SubscribeOnLateUpdate(QuendoCallBack::HandlerType h) { OnLateUpdate.Subscribe(std::move(h)); }
  static void UnsubscribeOnLateUpdate(const QuendoCallBack::HandlerType& h) { OnLateUpdate.Unsubscribe(h); }

  void OnEnabled() override = 0;
  void OnDisabled() override = 0;

  void OnFirstFrame() override {
    if (OnStart.HasHandlers()) OnStart.Invoke();
  }
  void OnFrame() override {
    if (OnUpdate.HasHandlers()) OnUpdate.Invoke();
  }
  void OnPhysicsStep() override {
    if (OnFixedUpdate.HasHandlers()) OnFixedUpdate.Invoke();
  }
  void OnLateFrame() override {
    if (OnLateUpdate.HasHandlers()) OnLateUpdate.Invoke();
  }

  static void ResetStatics() {
    OnStart.Clear();
    OnUpdate.Clear();
    OnFixedUpdate.Clear();
    OnLateUpdate.Clear();
  }

 private:
  static inline QuendoCallBack OnStart;
  static inline QuendoCallBack OnUpdate;
  static inline QuendoCallBack OnFixedUpdate;
  static inline QuendoCallBack OnLateUpdate;
};

}  // namespace QuendoLibrary
