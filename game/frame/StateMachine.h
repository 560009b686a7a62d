#pragma once
// A component whose states run as frame tasks. SetState disables the old state, enables
// the new one, announces the change and starts the new state's task; the old state's task
// is not stopped.
#include "engine/core/Engine.h"
#include "game/frame/State.h"

namespace QuendoScripting {

using StateChangedCallBack = engine::EventList<engine::Object*, State*>;

class StateMachine : public engine::Component {
 public:
  void SetState(State* state);
  State* currentState() const { return _currentState; }

  static void SubscribeOnStateChanged(StateChangedCallBack::HandlerType h) { OnStateChanged.Subscribe(std::move(h)); }
  static void UnsubscribeOnStateChanged(const StateChangedCallBack::HandlerType& h) {
    OnStateChanged.Unsubscribe(h);
  }
  static void ResetStatics() { OnStateChanged.Clear(); }

  void OnFirstFrame() override { Initializing(); }

 protected:
  virtual void Initializing() = 0;
  State* _currentState = nullptr;

 private:
  static inline StateChangedCallBack OnStateChanged;
};

}  // namespace QuendoScripting
