#pragma once
// The engine key for an SDL scancode, or none for keys the engine does not name.
#include <optional>

#include "engine/core/Input.h"

namespace engine {

std::optional<Key> KeyFromScancode(int scancode);

}  // namespace engine
