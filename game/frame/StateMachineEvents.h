#pragma once
// The one list of state changes shared by every state machine, for the whole run.
#include "engine/core/EventList.h"

namespace engine {
class Object;
}

namespace QuendoScripting {

class State;
class StateMachine;

using StateChangedCallBack = engine::EventList<engine::Object*, State*>;

class StateMachineEvents {
 private:
  friend class StateMachine;
  StateChangedCallBack OnStateChanged;
};

}  // namespace QuendoScripting
