#pragma once
// One state of a StateMachine; its running behaviour is the frame task Execute returns.
#include "engine/core/Task.h"

namespace QuendoScripting {

class StateMachine;

class State {
 public:
  explicit State(StateMachine& system) : _system(system) {}
  virtual ~State() = default;
  virtual void OnDisable() = 0;
  virtual engine::Task Execute() = 0;
  virtual void OnEnable() = 0;

 protected:
  StateMachine& _system;
};

}  // namespace QuendoScripting
