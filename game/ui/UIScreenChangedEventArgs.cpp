/*
 * Empties the record at most once: after Dispose(false), even Dispose(true) leaves its contents
 * alone.
 */
#include "game/ui/UIScreenChangedEventArgs.h"

namespace QuendoLibrary::UI {

void UIScreenChangedEventArgs::Dispose(bool disposing) {
  if (disposedValue) return;
  if (disposing) {
    screenName.clear();
    extraInfo.clear();
  }
  disposedValue = true;
}

}  // namespace QuendoLibrary::UI
