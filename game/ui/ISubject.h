#pragma once
// The subject side of a small observer pattern: observers register and are notified, in
// registration order, of every event raised.
#include "game/ui/IObserver.h"

namespace QuendoScripting::Observer {

template <class T>
class ISubject {
 public:
  virtual ~ISubject() = default;
  virtual void Register(IObserver<T>* observer) = 0;
  virtual void UnRegister(IObserver<T>* observer) = 0;
  virtual void Raise(T& eventArgs) = 0;
};

}  // namespace QuendoScripting::Observer
