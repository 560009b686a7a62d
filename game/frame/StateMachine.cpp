/*
 * Switches states for a machine that borrows them: each pointer must be non-null and stay valid
 * until the next switch uses it.
 */
#include "game/frame/StateMachine.h"

#include "engine/core/Engine.h"

namespace QuendoScripting {

void StateMachine::SetState(State* state) {
  if (_currentState) _currentState->OnDisable();
  _currentState = state;
  state->OnEnable();
  StateChangedCallBack& changed = engine().state<StateMachineEvents>().OnStateChanged;
  if (changed.HasHandlers()) changed.Invoke(this, _currentState);
  StartTask(_currentState->Execute());
}

}  // namespace QuendoScripting
