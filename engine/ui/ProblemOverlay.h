#pragma once
// A panel over everything the game draws that tells what is wrong while play goes on (a
// content edit that could not be taken): a title and the message, wrapped over as many
// lines as fit. It takes no presses, so the game under it plays on. Made by code, on an
// object that stays loaded for the whole run.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class Image;
class Text;

class ProblemOverlay : public Component {
  RR_TYPE(ProblemOverlay, "")

 public:
  static constexpr int kLines = 12;        // lines of message the panel holds
  static constexpr size_t kLineWidth = 46;  // characters per line at the panel's font size

  // Makes the overlay on an object of its own, hidden.
  static ProblemOverlay& Create(Engine& engine);

  // Shows `title` over the paragraphs of the message, each starting on a line of its own,
  // broken at spaces (and at path separators where a word is longer than a line), the
  // last line cut with "..." when they need more lines than the panel has.
  void Show(const std::string& title, const std::vector<std::string>& paragraphs);
  void Hide();
  bool shown() const;
  // The lines the panel shows now, title first.
  std::vector<std::string> lines() const;

  // `text` in lines of at most `width` characters (UTF-8 aware), broken at spaces where
  // possible, otherwise after a '/', otherwise anywhere.
  static std::vector<std::string> Wrap(const std::string& text, size_t width);

 private:
  Ref<Image> panel_;
  Ref<Text> title_;
  std::vector<Ref<Text>> lines_;
};

}  // namespace engine
