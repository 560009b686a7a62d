#pragma once
// Small pieces the report's page is built from: escaping, readable numbers and times, tick
// steps for chart axes, and the colours of the bots and of the activities.
#include <string>
#include <vector>

namespace tools::page {

// Text for HTML and SVG: & < > " escaped.
std::string Escape(const std::string& text);
// Gold for a reader: 1234 -> "1,234", 1500000 -> "1.5 M".
std::string Gold(double value);
// Seconds of game time for a reader: "0:42", "12:05", "1:02:03".
std::string Clock(double seconds);
// Round tick values from 0 to at least `max`: about `count` steps of 1, 2 or 5 times a power
// of ten (or, for times, of whole minutes).
std::vector<double> Ticks(double max, int count);
std::vector<double> TimeTicks(double maxSeconds, int count);

struct BotColour {
  const char* line;
  const char* band;
};
BotColour ColourOf(const std::string& bot);
const char* ActivityColour(const std::string& activity);
// "rolling" -> "Rolling fish", as the legend says it.
std::string ActivityLabel(const std::string& activity);

}  // namespace tools::page
