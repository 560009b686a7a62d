#pragma once
// Something the fisherman (or another source of type T) can reach by touching it: the
// interaction triggers call these when his trigger volumes enter, stay in and leave it.
template <class T>
class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual void OnInteractEnter(T* source) = 0;
  virtual void OnInteractStay(T* source) = 0;
  virtual void OnInteractExit(T* source) = 0;
};
