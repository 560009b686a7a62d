#include "engine/platform/DisplayBudget.h"

#include <emscripten/html5.h>

namespace engine {

// Beyond a device pixel ratio of 2 (or 1.5 MP, a tablet's screen at about 1.2) a phone's
// GPU, or a browser drawing in software, spends its frame on pixels the eye hardly tells
// apart. Half of that in each direction, the lowest the frame time may take it, is what a
// screen at ratio 1 shows.
DisplayBudget PlatformDisplayBudget() { return {1'500'000, 2.0f, true}; }

float PlatformPixelRatio() { return float(emscripten_get_device_pixel_ratio()); }

}  // namespace engine
