#pragma once
// How many samples per pixel the frame is drawn with. Multisampling is nearly free on a
// GPU but doubles the cost of a frame on a software rasteriser, the renderer of machines
// without a GPU, of virtual machines and remote desktops and of browsers without GPU
// acceleration; there the edges go without it. ROE_ROLLER_MSAA overrides the choice:
// "off" (or 0), 2, 4 or 8 samples, or "auto".
#include <string>
#include <string_view>

namespace engine {

constexpr const char* kMsaaSetting = "ROE_ROLLER_MSAA";
constexpr int kDefaultMsaaSamples = 4;

// True when the GL_RENDERER string names a software rasteriser.
bool IsSoftwareRenderer(std::string_view rendererName);

struct MsaaChoice {
  int samples = 0;     // 0: no multisampling
  std::string reason;  // one line for the log
  bool settingRejected = false;  // the setting was not understood; the automatic choice was made
};

// `setting` is the override's text (null or empty: automatic); `maxSamples` what the
// driver offers (GL_MAX_SAMPLES). The result never exceeds it.
MsaaChoice ChooseMsaa(std::string_view rendererName, const char* setting, int maxSamples);

}  // namespace engine
