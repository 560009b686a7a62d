#pragma once
// How `roe-roller --help` lays out its options: each option with the kind of value it takes
// (N, DIR, SECONDS, or the words it accepts, "left|right|up|down"), without the checks'
// internal descriptions, and its text wrapped to the terminal's usual 80 columns; the
// commands listed under the usage line.
#include <CLI/CLI.hpp>

#include <string>

namespace app {

class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter();
  std::string make_usage(const CLI::App* app, std::string name) const override;
  std::string make_option(const CLI::Option* opt, bool positional) const override;
  std::string make_option_opts(const CLI::Option* opt) const override;

  // The value an option takes, as help shows it: the type name up to the checks CLI11
  // appends after ':', or the set of accepted words of a membership check.
  static std::string ValueName(const std::string& typeName);
  // `text` wrapped to `width` columns, every line after the first indented by `indent`.
  static std::string Wrap(const std::string& text, size_t width, size_t indent);
};

}  // namespace app
