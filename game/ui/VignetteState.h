#pragma once
// The vignette's one slot for the whole run: while a Vignette is enabled it runs that
// vignette's fade; otherwise it is empty.
#include <functional>

namespace QuendoLibrary::UI::Effect {

struct VignetteState {
  std::function<void()> DOVignette;
};

}  // namespace QuendoLibrary::UI::Effect
