#pragma once
// A screen: told of every screen change, it opens when the change names it and closes
// otherwise; it registers with and unregisters from its manager on request.
#include "game/ui/IObserver.h"
#include "game/ui/UIScreenChangedEventArgs.h"

namespace QuendoLibrary::UI {

class IUIScreen : public QuendoScripting::Observer::IObserver<UIScreenChangedEventArgs> {
 public:
  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual void Subscribe() = 0;
  virtual void Unsubscribe() = 0;
};

}  // namespace QuendoLibrary::UI
