/*
 * Checks two decisions made from plain values, with no graphics context: whether a renderer name
 * means software rendering, and how many MSAA samples to use given that name, an optional setting
 * and the driver's maximum. Both tests are tables, so a new case is one more row.
 */
#include "engine/render/AntiAliasing.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AntiAliasing, SoftwareRasterisersAreRecognisedByTheirRendererName) {
  struct Case {
    const char* name;
    bool software;
  };
  // The bare text "LLVM" cannot decide it: the Radeon row carries "LLVM 15.0.6" too and is
  // hardware. An empty name counts as hardware.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
      {"GDI Generic", true},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSoftwareRenderer(c.name), c.software) << c.name;
}

TEST(AntiAliasing, TheRendererChoosesUnlessTheSettingOverrides) {
  struct Case {
    const char* renderer;
    const char* setting;
    int maxSamples;
    int samples;
    bool rejected;
  };
  // A rejected setting falls back to the automatic choice: "3" on a Radeon offering 8 gives 4, and
  // "lots" on llvmpipe gives 0, as if unset. An explicit "2" is honoured, though the automatic
  // choice never settles for 2.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", nullptr, 4, 0, false},
      {"Radeon", nullptr, 8, 4, false},
      {"Radeon", "", 8, 4, false},
      {"Radeon", "AUTO", 8, 4, false},
      {"Radeon", nullptr, 2, 0, false},  // fewer than four offered: none rather than a weak pair
      {"Radeon", "off", 8, 0, false},
      {"Radeon", "0", 8, 0, false},
      {"llvmpipe", "4", 4, 4, false},
      {"llvmpipe", "8", 4, 4, false},  // never more than the driver offers
      {"Radeon", "2", 8, 2, false},
      {"Radeon", "3", 8, 4, true},
      {"llvmpipe", "lots", 4, 0, true},
      {"Radeon", "4", -1, 0, false},
  };
  for (const Case& c : cases) {
    const MsaaChoice m = ChooseMsaa(c.renderer, c.setting, c.maxSamples);
    EXPECT_EQ(m.samples, c.samples) << c.renderer << " / " << (c.setting ? c.setting : "(unset)");
    EXPECT_EQ(m.settingRejected, c.rejected) << c.renderer << " / " << (c.setting ? c.setting : "(unset)");
    EXPECT_FALSE(m.reason.empty());
  }
}

}  // namespace
}  // namespace engine
