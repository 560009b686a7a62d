/*
 * Lays out CLI11's help in two columns, with names on the left and wrapped descriptions on the
 * right. CLI11 calls the overridden make_ methods; make_option builds an entry from the value name
 * and the wrapped text.
 */
#include "app/HelpFormatter.h"

#include <sstream>

namespace app {
namespace {
constexpr size_t kColumns = 80;
constexpr size_t kNameColumn = 26;
}  // namespace

HelpFormatter::HelpFormatter() { column_width(kNameColumn); }

std::string HelpFormatter::make_usage(const CLI::App* app, std::string name) const {
  std::string usage = CLI::Formatter::make_usage(app, name);
  return usage +
         "\nCommands:\n"
         "  roe-roller [OPTIONS]         play the game (in a window, or --headless)\n"
         "  roe-roller report [OPTIONS]  the balance report: bots play the levels over many seeds\n"
         "                               (roe-roller report --help)\n"
         "  roe-roller sweep FILE        balance sweeps: the bots play variants of the content side by side\n"
         "                               (roe-roller sweep --help)\n"
         "  roe-roller schema --out DIR  the content files' JSON Schema (for editors and CI)\n";
}

std::string HelpFormatter::make_option(const CLI::Option* opt, bool positional) const {
  std::string left = "  " + make_option_name(opt, positional) + make_option_opts(opt);
  std::string desc = make_option_desc(opt);
  if (desc.empty()) return left + "\n";
  std::string out = left;
  // Keeps at least two spaces between the columns: a left part of 24 characters is padded by two,
  // one of 25 moves the description to the next line.
  if (left.size() + 1 >= kNameColumn) {
    out += "\n" + std::string(kNameColumn, ' ');
  } else {
    out += std::string(kNameColumn - left.size(), ' ');
  }
  return out + Wrap(desc, kColumns - kNameColumn, kNameColumn) + "\n";
}

std::string HelpFormatter::make_option_opts(const CLI::Option* opt) const {
  // A type size of 0 marks a flag, which takes no value.
  if (opt->get_type_size() == 0) return {};
  return " " + ValueName(opt->get_type_name());
}

// "TEXT:{left,right}" gives "left|right" and "INT:POSITIVE" gives "INT"; a name with neither
// braces nor colon comes back whole.
std::string HelpFormatter::ValueName(const std::string& typeName) {
  const size_t open = typeName.find('{');
  const size_t close = open == std::string::npos ? std::string::npos : typeName.find('}', open);
  if (close != std::string::npos) {
    std::string words = typeName.substr(open + 1, close - open - 1);
    for (char& c : words)
      if (c == ',') c = '|';
    return words;
  }
  return typeName.substr(0, typeName.find(':'));
}

// Splits at whitespace, so line breaks and repeated spaces in the text are lost. With width 10,
// "one two three" breaks before "three", since 7 + 1 + 5 exceeds 10. A word longer than the width
// stays uncut on a line of its own.
std::string HelpFormatter::Wrap(const std::string& text, size_t width, size_t indent) {
  std::istringstream words(text);
  std::string word, out;
  size_t line = 0;
  while (words >> word) {
    if (line > 0 && line + 1 + word.size() > width) {
      out += "\n" + std::string(indent, ' ');
      line = 0;
    } else if (line > 0) {
      out += ' ';
      ++line;
    }
    out += word;
    line += word.size();
  }
  return out;
}

}  // namespace app
