#pragma once
// A component whose states run as frame tasks. SetState disables the old state, enables
// the new one, announces the change and starts the new state's task; the old state's task
// is not stopped. One list of changes serves every machine of the run (StateMachineEvents).
#include "engine/core/EngineParts.h"
#include "engine/core/Component.h"
#include "game/frame/State.h"
#include "game/frame/StateMachineEvents.h"

namespace QuendoScripting {

class StateMachine : public engine::Component {
 public:
  void SetState(State* state);
  State* currentState() const { return _currentState; }

  static void SubscribeOnStateChanged(StateChangedCallBack::HandlerType h) {
    Events().OnStateChanged.Subscribe(std::move(h));
  }
  static void UnsubscribeOnStateChanged(const StateChangedCallBack::HandlerType& h) {
    Events().OnStateChanged.Unsubscribe(h);
  }

  void OnFirstFrame() override { Initializing(); }

 protected:
  virtual void Initializing() = 0;
  State* _currentState = nullptr;

 private:
  static StateMachineEvents& Events() { return engine::StateOf<StateMachineEvents>(engine::CurrentEngine()); }
};

}  // namespace QuendoScripting
