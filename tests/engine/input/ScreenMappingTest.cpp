// Window points (y down) become screen pixels (y up), scaled to the drawable on high DPI.
#include <gtest/gtest.h>

#include "engine/input/ScreenMapping.h"

using engine::ScreenMapping;
using engine::Vec2;
using engine::Vec2i;

TEST(ScreenMappingTest, WindowPointsAndNormalisedTouches) {
  struct Case {
    Vec2i window, drawable;
    bool normalised;
    float x, y;
    Vec2 expected;
  };
  const Case cases[] = {
      {{540, 960}, {540, 960}, false, 0, 0, {0.5f, 959.5f}},      // top-left point
      {{540, 960}, {540, 960}, false, 539, 959, {539.5f, 0.5f}},  // bottom-right point
      {{540, 960}, {1080, 1920}, false, 0, 0, {1, 1919}},         // high DPI: twice the pixels
      {{540, 960}, {1080, 1920}, false, 270, 480, {541, 959}},
      {{540, 960}, {1080, 1920}, true, 0, 0, {0, 1920}},
      {{540, 960}, {1080, 1920}, true, 0.5f, 0.25f, {540, 1440}},
      {{540, 960}, {540, 960}, true, 1, 1, {540, 0}},
  };
  for (const Case& c : cases) {
    ScreenMapping m(c.window, c.drawable);
    Vec2 p = c.normalised ? m.FromNormalised(c.x, c.y) : m.FromWindowPoint(static_cast<int>(c.x), static_cast<int>(c.y));
    EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.x << "," << c.y;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.x << "," << c.y;
  }
}
