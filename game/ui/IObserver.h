#pragma once
// The observer side of a small observer pattern: told of each event its subject raises.
namespace QuendoScripting::Observer {

template <class T>
class IObserver {
 public:
  virtual ~IObserver() = default;
  // `sender` is the subject that raised the event (any object).
  virtual void Notify(void* sender, T& e) = 0;
};

}  // namespace QuendoScripting::Observer
