#include "game/frame/StateMachine.h"

namespace QuendoScripting {

void StateMachine::SetState(State* state) {
  if (_currentState) _currentState->OnDisable();
  _currentState = state;
  state->OnEnable();
  if (OnStateChanged.HasHandlers()) OnStateChanged.Invoke(this, _currentState);
  StartTask(_currentState->Execute());
}

}  // namespace QuendoScripting
