/*
 * Turns raw values into the text, axis ticks and colours that a chart page needs. The functions
 * keep no state. Ticks and TimeTicks differ only in how they choose a step; UpTo then lays out the
 * values for both.
 */
#include "tools/report/PageParts.h"

#include <fmt/format.h>

#include <cmath>

#include "tools/report/Readable.h"

namespace tools::page {

std::string Escape(const std::string& text) {
  std::string out;
  // Works in one pass over the input, so the & of an entity just written is not escaped again.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Gold(double value) {
  if (std::fabs(value) >= 1e6) return fmt::format("{:.1f} M", value / 1e6);
  return WithThousands(static_cast<int64_t>(std::llround(value)));
}

std::string Clock(double seconds) {
  // Rounding comes before the split into minutes and seconds, so 59.6 gives "1:00" and not "0:60".
  const int64_t s = std::llround(seconds);
  if (s >= 3600) return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
  return fmt::format("{}:{:02}", s / 60, s % 60);
}

namespace {
double NiceStep(double raw) {
  if (raw <= 0) return 1;
  // The power of ten at or below the raw step: 150 gives 100, and the first multiple that is large
  // enough is 2, so the step is 200.
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  return 10 * power;
}

std::vector<double> UpTo(double max, double step) {
  std::vector<double> ticks;
  // The last tick is the first one at or above max: 700 with step 200 ends at 800. The step must
  // be positive, or the loop would not end.
  for (int i = 0; ticks.empty() || ticks.back() < max; ++i) ticks.push_back(step * i);
  return ticks;
}
}  // namespace

std::vector<double> Ticks(double max, int count) {
  return UpTo(max > 0 ? max : 1, NiceStep((max > 0 ? max : 1) / count));
}

std::vector<double> TimeTicks(double maxSeconds, int count) {
  // Whole minutes (1, 2, 5, 10, 15, 30, 60) once the run is longer than a couple of minutes.
  const double raw = maxSeconds / count;
  // Kept for steps of up to a minute and for those above an hour. Between them whole minutes win:
  // 600 s in 5 steps is 120 s raw, so ticks fall every 2 minutes.
  double step = NiceStep(raw);
  for (double minutes : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0})
    if (raw > 60 && raw <= minutes * 60) {
      step = minutes * 60;
      break;
    }
  return UpTo(maxSeconds > 0 ? maxSeconds : 1, step);
}

BotColour ColourOf(const std::string& bot) {
  if (bot == "lazy") return {"#d9622b", "#f6cdb6"};
  if (bot == "average") return {"#2f6fd0", "#bcd2f4"};
  return {"#1e9a5a", "#b6e3c9"};
}

const char* ActivityColour(const std::string& activity) {
  if (activity == "rolling") return "#1e9a5a";
  if (activity == "walking") return "#6aa7e8";
  if (activity == "shops") return "#e8b530";
  return "#b9bfc8";
}

std::string ActivityLabel(const std::string& activity) {
  if (activity == "rolling") return "Rolling fish";
  if (activity == "walking") return "Walking";
  if (activity == "shops") return "In shops";
  return "Idle";
}

}  // namespace tools::page
