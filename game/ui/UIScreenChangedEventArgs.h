#pragma once
// The argument of a screen change: the name of the screen to open, and optional extras no
// screen reads. Disposing clears it once; later disposes do nothing.
#include <any>
#include <string>
#include <vector>

namespace QuendoLibrary::UI {

class UIScreenChangedEventArgs {
 public:
  std::string screenName;
  std::vector<std::any> extraInfo;

  explicit UIScreenChangedEventArgs(std::string name) : screenName(std::move(name)) {}
  UIScreenChangedEventArgs(std::string name, std::vector<std::any> extras)
      : screenName(std::move(name)), extraInfo(std::move(extras)) {}

  void Dispose() { Dispose(true); }
  // With `disposing` set the first dispose clears the name and the extras; any first
  // dispose marks the record disposed.
  void Dispose(bool disposing);
  bool disposed() const { return disposedValue; }

 private:
  bool disposedValue = false;
};

}  // namespace QuendoLibrary::UI
