/*
 * Turns the renderer's name, an optional text override and the driver's sample limit into one
 * sample count and a log line. An override that is understood wins, even on a software renderer;
 * otherwise the renderer's name decides between none and the default.
 */
#include "engine/render/AntiAliasing.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char matters: tolower is undefined for negative values.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// -1: not understood; 0: off or automatic ("auto" sets `automatic`).
int ParseSetting(std::string_view text, bool& automatic) {
  const std::string s = Lower(text);
  automatic = s.empty() || s == "auto";
  if (automatic) return 0;
  // One sample per pixel is no multisampling, so "1" means off.
  if (s == "off" || s == "0" || s == "1") return 0;
  if (s == "2" || s == "4" || s == "8") return s[0] - '0';
  return -1;
}

}  // namespace

bool IsSoftwareRenderer(std::string_view rendererName) {
  // Mesa's llvmpipe and softpipe, its older swrast, the SwiftShader of browsers (also
  // behind ANGLE) and Windows' GDI fallback.
  static constexpr std::array<std::string_view, 6> kNames{"llvmpipe", "softpipe", "swrast", "swiftshader",
                                                          "software rasterizer", "gdi generic"};
  // Driver strings carry versions and other text, so names match anywhere inside; entries in
  // kNames must be lower case.
  const std::string name = Lower(rendererName);
  return std::any_of(kNames.begin(), kNames.end(),
                     [&](std::string_view n) { return name.find(n) != std::string::npos; });
}

MsaaChoice ChooseMsaa(std::string_view rendererName, const char* setting, int maxSamples) {
  MsaaChoice c;
  bool automatic = true;
  const int asked = setting ? ParseSetting(setting, automatic) : 0;
  const int cap = std::max(0, maxSamples);
  if (!automatic && asked >= 0) {
    // Asking for 8 with a cap of 4 gives 4 and a note of the limit.
    c.samples = std::min(asked, cap);
    c.reason = c.samples > 0 ? std::to_string(c.samples) + "x multisampling, as " + kMsaaSetting + " asks"
                             : std::string("no multisampling, as ") + kMsaaSetting + " asks";
    if (asked > cap && cap > 0) c.reason += " (the driver offers at most " + std::to_string(cap) + ")";
    return c;
  }
  // Still false here only if ParseSetting returned -1; a null setting leaves it true.
  c.settingRejected = !automatic;
  if (IsSoftwareRenderer(rendererName)) {
    c.reason = "no multisampling: the renderer draws in software";
    return c;
  }
  c.samples = cap >= kDefaultMsaaSamples ? kDefaultMsaaSamples : 0;
  c.reason = c.samples > 0 ? std::to_string(c.samples) + "x multisampling" : "no multisampling: the driver offers none";
  return c;
}

}  // namespace engine
