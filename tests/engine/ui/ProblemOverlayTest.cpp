// The panel that names a problem over the game: how a message breaks into lines, and that
// it shows, takes no press from the game under it, and goes.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ProblemOverlay.h"

namespace engine {
namespace {

TEST(ProblemOverlayTest, WrapsAtSpacesThenAtSlashesThenAnywhere) {
  struct Case {
    const char* text;
    size_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {"short", 10, {"short"}},
      {"", 10, {""}},
      {"line 3, column 8: unexpected", 10, {"line 3,", "column 8:", "unexpected"}},
      {"templates/Dock.json", 12, {"templates/", "Dock.json"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"é é é é", 3, {"é é", "é é"}},  // characters, not bytes
  };
  for (const Case& c : cases) EXPECT_EQ(ProblemOverlay::Wrap(c.text, c.width), c.lines) << c.text;
}

TEST(ProblemOverlayTest, ShowsTheMessageOverTheGameWithoutTakingItsPressesAndHides) {
  Engine e;
  e.input().SetScreenSize({1080, 1920});
  ProblemOverlay& overlay = ProblemOverlay::Create(e);
  EXPECT_FALSE(overlay.shown());
  overlay.Show("Content error", {"scenes/Level 1.json", "line 107, column 32", "unexpected number literal"});
  EXPECT_TRUE(overlay.shown());
  EXPECT_EQ(overlay.lines(), (std::vector<std::string>{"Content error", "scenes/Level 1.json", "line 107, column 32",
                                                        "unexpected number literal"}));
  const auto* canvas = overlay.GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->HitTest({540, 1700}), nullptr);
  EXPECT_EQ(canvas->HitTest({540, 1500}), nullptr);

  // More than the panel holds ends in "...".
  overlay.Show("Content error", {std::string(ProblemOverlay::kLineWidth * (ProblemOverlay::kLines + 3), 'x')});
  const auto lines = overlay.lines();
  EXPECT_EQ(lines.size(), size_t(ProblemOverlay::kLines) + 1);
  EXPECT_EQ(lines.back().substr(lines.back().size() - 3), "...");
  overlay.Hide();
  EXPECT_FALSE(overlay.shown());
}

}  // namespace
}  // namespace engine
