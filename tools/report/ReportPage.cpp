/*
 * Builds the report's HTML by string concatenation, reading a JSON tree that must already hold
 * finished aggregates. RenderReportPage writes the head and legend and then calls Level for each
 * level, which joins the warnings, unfinished runs, gold charts, milestone table and time bars in
 * reading order. The helpers keep no state: each returns its piece of markup from the JSON it is
 * given, and the charts place their points through one Scale. Names and texts from the JSON pass
 * through Escape before they enter the markup. Most keys are read with operator[] on const JSON,
 * which requires the key to exist, and get<> throws when a value has the wrong type.
 */
#include "tools/report/ReportPage.h"

#include <fmt/format.h>

#include <algorithm>

#include "tools/report/Activity.h"
#include "tools/report/PageParts.h"
#include "tools/report/RunReplays.h"

namespace tools {
namespace {

using page::Clock;
using page::Escape;

// The span of game time in which a level should be complete (docs/balance.md), drawn on
// the charts.
constexpr double kTargetFrom = 8 * 60, kTargetTo = 15 * 60;

// Geometry of a gold chart, in SVG pixels.
constexpr double kW = 370, kH = 230, kLeft = 58, kRight = 24, kTop = 16, kBottom = 38;

// The raw string ends at the first closing parenthesis directly followed by a double quote, so no
// rule may contain that pair. The selectors must match the class names written by the functions
// below, such as "never" in Cell and "fine" in Warnings and Unfinished.
constexpr const char* kStyle = R"(
body{margin:0;background:#f4f1ea;color:#1f2733;font-family:"DejaVu Sans",Verdana,sans-serif;font-size:15px;line-height:1.45}
header{background:#12395e;color:#fff;padding:26px 40px 22px}
header h1{margin:0 0 6px;font-size:28px;letter-spacing:.3px}
header p{margin:0;color:#c9d8e8}
.legend{display:flex;gap:22px;margin-top:14px;flex-wrap:wrap}
.legend span{display:inline-flex;align-items:center;gap:8px;color:#fff}
.legend i{display:inline-block;width:22px;height:6px;border-radius:3px}
main{padding:10px 40px 40px}
section.level{background:#fff;border-radius:10px;box-shadow:0 2px 8px rgba(20,40,70,.12);margin:26px 0;padding:20px 26px 24px}
section.level h2{margin:0 0 4px;font-size:24px;color:#12395e}
h3{font-size:17px;margin:22px 0 8px;color:#33475e}
.charts{display:flex;gap:18px;flex-wrap:wrap}
figure{margin:0}
figcaption{font-weight:bold;margin-bottom:2px}
svg text{font-family:"DejaVu Sans",Verdana,sans-serif;font-size:12px;fill:#445}
table{border-collapse:collapse;font-variant-numeric:tabular-nums}
th,td{padding:5px 12px;text-align:right;border-bottom:1px solid #e3e6ea}
th:first-child,td:first-child{text-align:left}
thead th{background:#eef2f6;color:#33475e}
td.never{color:#a33}
ul.warnings{margin:8px 0 0;padding:10px 16px 10px 34px;background:#fff5e0;border-left:5px solid #e0a100;border-radius:6px}
ul.warnings li{margin:3px 0}
p.fine{margin:8px 0 0;padding:8px 14px;background:#e8f6ee;border-left:5px solid #1e9a5a;border-radius:6px}
.note{color:#667;font-size:13px}
)";

// Maps seconds and gold to pixels inside the chart's margins. SVG's y grows downwards, so gold is
// subtracted from the bottom edge: Y(0) is 230 - 38 = 192 and Y(yMax) is 16, while X runs from 58
// to 346. Both maxima must be above zero, and values beyond them are not clamped but land outside
// the plot.
struct Scale {
  double xMax, yMax;
  double X(double seconds) const { return kLeft + (kW - kLeft - kRight) * seconds / xMax; }
  double Y(double gold) const { return kH - kBottom - (kH - kTop - kBottom) * gold / yMax; }
};

// Builds the "x,y x,y " list of an SVG shape, with sample i standing at i * every seconds. The
// list ends in a space, which lets GoldChart put two of them side by side without a separator.
std::string Points(const Json& values, double every, const Scale& s, bool reverse = false) {
  std::vector<std::string> pts;
  for (size_t i = 0; i < values.size(); ++i) {
    // A sample that is not a number is drawn at 0 rather than skipped, so the list keeps one point
    // per sample.
    const double v = values[i].is_number() ? values[i].get<double>() : 0;
    pts.push_back(fmt::format("{:.1f},{:.1f}", s.X(every * static_cast<double>(i)), s.Y(v)));
  }
  // Only the drawing order is turned round; each point has already got its time from its index in
  // the unreversed list.
  if (reverse) std::reverse(pts.begin(), pts.end());
  std::string out;
  for (const std::string& p : pts) out += p + " ";
  return out;
}

// Draws grid lines, ticks, labels and axis titles. GoldChart adds this first because SVG paints in
// document order, and the grid has to lie beneath the data.
std::string Axes(const Scale& s, const std::vector<double>& xTicks, const std::vector<double>& yTicks) {
  std::string svg;
  for (double y : yTicks) {
    svg += fmt::format(R"(<line x1="{:.1f}" x2="{:.1f}" y1="{:.1f}" y2="{:.1f}" stroke="#e6e9ee"/>)", kLeft, kW - kRight,
                       s.Y(y), s.Y(y));
    // The baseline sits 4 pixels below the grid line, so the label looks centred on it.
    svg += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" text-anchor="end">{}</text>)", kLeft - 6, s.Y(y) + 4, page::Gold(y));
  }
  for (double x : xTicks) {
    svg += fmt::format(R"(<line x1="{0:.1f}" x2="{0:.1f}" y1="{1:.1f}" y2="{2:.1f}" stroke="#889"/>)", s.X(x),
                       kH - kBottom, kH - kBottom + 4);
    svg += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" text-anchor="middle">{}</text>)", s.X(x), kH - kBottom + 17, Clock(x));
  }
  svg += fmt::format(R"(<line x1="{0}" x2="{1}" y1="{2}" y2="{2}" stroke="#889"/><line x1="{0}" x2="{0}" y1="{3}" y2="{2}" stroke="#889"/>)",
                     kLeft, kW - kRight, kH - kBottom, kTop);
  svg += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" text-anchor="middle">game time (min:s)</text>)", (kLeft + kW - kRight) / 2,
                     kH - 4);
  // The ~ delimiter is needed here: rotate(-90) is followed by a quote, which would end a plain
  // raw string. The text is moved to the middle of the plot's height, (16 + 230 - 38) / 2 = 104,
  // and then turned to read upwards.
  svg += fmt::format(R"~(<text transform="translate(13,{:.1f}) rotate(-90)" text-anchor="middle">gold</text>)~",
                     (kTop + kH - kBottom) / 2);
  return svg;
}

// Takes the highest P90 over all bots of the level, so their charts share one gold scale and can
// be compared by eye. Starting at 1 keeps the maximum above zero when no gold was earned or no
// sample is a number.
double GoldMax(const Json& level) {
  double max = 1;
  for (const Json& b : level["bots"])
    for (const Json& v : b["aggregate"]["gold"]["p90"])
      if (v.is_number()) max = std::max(max, v.get<double>());
  return max;
}

// Draws one bot's chart from back to front: axes, target span, band, median, completion line. It
// takes the whole level, not just the bot, for the shared gold scale.
std::string GoldChart(const Json& level, const Json& bot, int minutes) {
  const std::string name = bot["bot"].get<std::string>();
  const Json& gold = bot["aggregate"]["gold"];
  const double every = gold["every"].get<double>();
  const std::vector<double> yTicks = page::Ticks(GoldMax(level), 5), xTicks = page::TimeTicks(minutes * 60.0, 5);
  // Each scale ends at its last tick, not at the raw maximum, so neither tick list may be empty.
  const Scale s{xTicks.back(), yTicks.back()};
  const page::BotColour c = page::ColourOf(name);
  std::string svg = fmt::format(
      R"(<figure><figcaption style="color:{}">{}</figcaption><svg class="gold-chart" data-level="{}" data-bot="{}" width="{}" height="{}" viewBox="0 0 {} {}" role="img" aria-label="Gold over time, {} bot">)",
      c.line, Escape(name), level["level"].get<int>(), Escape(name), kW, kH, kW, kH, Escape(name));
  svg += Axes(s, xTicks, yTicks);
  // The target is left out when the axis ends at or before 8 minutes, and cut off at the axis end
  // when it reaches beyond. With an axis of 600 seconds it covers 480 to 600, from x = 58 + 288 *
  // 0.8 = 288.4 to 346.
  if (kTargetFrom < s.xMax) {
    const double x0 = s.X(kTargetFrom), x1 = s.X(std::min(kTargetTo, s.xMax));
    svg += fmt::format(R"(<rect class="target" x="{:.1f}" y="{}" width="{:.1f}" height="{}" fill="#2e8b57" opacity="0.1"/>)",
                       x0, kTop, x1 - x0, kH - kTop - kBottom);
    svg += fmt::format(R"(<text x="{:.1f}" y="{}" text-anchor="middle" style="fill:#2e8b57">target</text>)", (x0 + x1) / 2,
                       kH - kBottom - 6);
  }
  // The outline runs forward along P90 and back along P10. With both in the same direction the
  // polygon would cross itself instead of enclosing the band.
  svg += fmt::format(R"(<polygon class="band" points="{}{}" fill="{}" opacity="0.8"/>)", Points(gold["p90"], every, s),
                     Points(gold["p10"], every, s, true), c.band);
  svg += fmt::format(R"(<polyline class="median" points="{}" fill="none" stroke="{}" stroke-width="2.5"/>)",
                     Points(gold["p50"], every, s), c.line);
  // The last milestone is taken as the level's completion, here and in Overview, so the list must
  // not be empty and its order matters. Without a numeric median there is no dashed line.
  const Json& complete = bot["aggregate"]["milestones"].back();
  if (complete["p50"].is_number()) {
    const double x = s.X(complete["p50"].get<double>());
    svg += fmt::format(R"(<line x1="{0:.1f}" x2="{0:.1f}" y1="{1}" y2="{2}" stroke="{3}" stroke-dasharray="4 3"/>)", x, kTop,
                       kH - kBottom, c.line);
    svg += fmt::format(R"(<text x="{:.1f}" y="{}" text-anchor="{}" style="fill:{}">complete {}</text>)", x - 4, kTop + 10,
                       "end", c.line, Clock(complete["p50"].get<double>()));
  }
  return svg + "</svg></figure>";
}

// A milestone's time; `reached` (with the P90) says how many of the runs got there at all.
std::string Cell(const std::string& bot, const std::string& milestone, const char* stat, const Json& value,
                 const std::string& reached = "") {
  const std::string attrs = fmt::format(R"(data-bot="{}" data-milestone="{}" data-stat="{}")", Escape(bot), Escape(milestone), stat);
  const std::string of = reached.empty() ? "" : "<span class=\"note\"> of " + reached + "</span>";
  // The empty data-value keeps a milestone that was not reached distinct from a time of 0. `of` is
  // finished markup and must not be escaped again.
  if (value.is_null()) return "<td class=\"never\" " + attrs + " data-value=\"\">not reached" + of + "</td>";
  // The attribute holds the JSON number itself, in seconds, while the visible text is the form
  // Clock gives it.
  return fmt::format(R"(<td {} data-value="{}">{}{}</td>)", attrs, value.dump(), Clock(value.get<double>()), of);
}

// Rows come from the first bot's milestones, so the level needs at least one bot. The other bots
// are matched by position, not by name: their lists must follow the same order, or times land in
// the wrong row.
std::string MilestoneTable(const Json& level) {
  std::string html = "<table class=\"milestones\"><thead><tr><th>Milestone</th>";
  for (const Json& b : level["bots"])
    html += fmt::format(R"(<th style="color:{0}">{1} P50</th><th style="color:{0}">{1} P90</th>)",
                        page::ColourOf(b["bot"].get<std::string>()).line, Escape(b["bot"].get<std::string>()));
  html += "</tr></thead><tbody>";
  const Json& first = level["bots"][0]["aggregate"]["milestones"];
  for (size_t i = 0; i < first.size(); ++i) {
    const std::string milestone = first[i]["milestone"].get<std::string>();
    html += "<tr><td>" + Escape(milestone) + "</td>";
    for (const Json& b : level["bots"]) {
      const Json& ms = b["aggregate"]["milestones"];
      // A bot with a shorter list gets "not reached" and 0 runs in the remaining rows. The
      // conditional mixes an element with a temporary, so it yields a copy, which the reference
      // keeps alive for the rest of the loop body.
      const Json& m = i < ms.size() ? ms[i] : Json::object({{"p50", nullptr}, {"p90", nullptr}, {"reached", 0}});
      const std::string reached = fmt::format("{}/{}", m.value("reached", 0), b["aggregate"]["runs"].get<int>());
      html += Cell(b["bot"].get<std::string>(), milestone, "p50", m["p50"]) +
              Cell(b["bot"].get<std::string>(), milestone, "p90", m["p90"], reached);
    }
    html += "</tr>";
  }
  return html + "</tbody></table>";
}

// Stacks each bot's mean seconds per activity into one bar, where the full 640 pixels stand for
// the whole time limit. With 30 minutes, 450 seconds become 640 * 450 / 1800 = 160 pixels,
// labelled 25 %. A bar whose times add up to less than the limit stops short. `minutes` must be
// above zero.
std::string TimeBars(const Json& level, int minutes) {
  constexpr double kBarLeft = 90, kBarWidth = 640, kRow = 34;
  const double total = minutes * 60.0;
  // Each bot takes 34 pixels; the other 56 hold the top margin and the legend below the bars.
  // Three bots give 158.
  const double height = kRow * static_cast<double>(level["bots"].size()) + 56;
  std::string svg = fmt::format(R"(<svg class="time-chart" data-level="{}" width="{}" height="{}" viewBox="0 0 {} {}" role="img" aria-label="Where the time went">)",
                                level["level"].get<int>(), kBarLeft + kBarWidth + 70, height, kBarLeft + kBarWidth + 70, height);
  double y = 8;
  for (const Json& b : level["bots"]) {
    const std::string bot = b["bot"].get<std::string>();
    svg += fmt::format(R"(<text x="{}" y="{:.1f}" text-anchor="end" style="fill:{};font-weight:bold">{}</text>)", kBarLeft - 10,
                       y + 17, page::ColourOf(bot).line, Escape(bot));
    double x = kBarLeft;
    for (const char* a : kActivityNames) {
      const double seconds = b["aggregate"]["time"][a].get<double>();
      const double w = kBarWidth * seconds / total;
      svg += fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="24" fill="{}"><title>{}: {}</title></rect>)", x, y,
                         w, page::ActivityColour(a), page::ActivityLabel(a), Clock(seconds));
      // A share is printed only where it fits: over 44 pixels, which is just under 7 % of the
      // limit. Narrower pieces still show their time in the title.
      if (w > 44)
        svg += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" text-anchor="middle" style="fill:#1f2733">{:.0f} %</text>)", x + w / 2,
                           y + 17, 100 * seconds / total);
      x += w;
    }
    // After the loop x stands at the bar's end, and the total goes 8 pixels beyond it. For a full
    // bar that is x = 738, inside the 800 pixels of the drawing thanks to the extra 70.
    double played = 0;
    for (const char* a : kActivityNames) played += b["aggregate"]["time"][a].get<double>();
    svg += fmt::format(R"(<text x="{:.1f}" y="{:.1f}">{}</text>)", x + 8, y + 17, Clock(played));
    y += kRow;
  }
  // y has moved past the last bar by now, so the legend falls below it. Entries start at 90, 240,
  // 390 and so on, in a fixed step that does not follow the label's length.
  double lx = kBarLeft;
  for (const char* a : kActivityNames) {
    svg += fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="14" height="14" fill="{}"/><text x="{:.1f}" y="{:.1f}">{}</text>)", lx,
                       y + 8, page::ActivityColour(a), lx + 20, y + 20, page::ActivityLabel(a));
    lx += 150;
  }
  return svg + "</svg>";
}

std::string Warnings(const Json& level) {
  // The key must be present even when there is nothing to warn about; an empty list gives the
  // single line instead of an empty box.
  if (level["warnings"].empty()) return "<p class=\"fine\">No pace problems found.</p>";
  std::string html = "<ul class=\"warnings\">";
  for (const Json& w : level["warnings"])
    html += "<li data-kind=\"" + Escape(w["kind"].get<std::string>()) + "\">" + Escape(w["text"].get<std::string>()) + "</li>";
  return html + "</ul>";
}

// Each run of the level that did not complete: why, and the command that replays it in the
// window.
std::string Unfinished(const Json& level, const Json& runs) {
  std::string rows;
  for (const Json& r : runs) {
    // `runs` holds the runs of all levels, so those of other levels are skipped here. A record
    // without "completed" counts as not completed and is listed.
    if (r["level"] != level["level"] || r.value("completed", false)) continue;
    // A missing stall becomes null, which leads to "not recorded" as the reason and an empty
    // data-kind below.
    const Json stall = r.value("stall", Json());
    const std::string why = stall.is_object() ? stall["text"].get<std::string>() : std::string("not recorded");
    rows += fmt::format(R"(<tr data-bot="{0}" data-seed="{1}" data-kind="{2}"><td>{0}</td><td>{1}</td><td>{3}</td><td><code>{4}</code></td></tr>)",
                        Escape(r["bot"].get<std::string>()), r["seed"].get<int>(),
                        Escape(stall.is_object() ? stall["kind"].get<std::string>() : std::string()), Escape(why),
                        Escape(ReplayCommand(r)));
  }
  if (rows.empty()) return "<p class=\"fine\">Every run completed.</p>";
  return "<table class=\"unfinished\"><thead><tr><th>Bot</th><th>Seed</th><th>Why</th><th>Replay in the window (from the report's folder)</th></tr></thead><tbody>" +
         rows + "</tbody></table>";
}

std::string Level(const Json& level, int minutes, int seeds, const Json& runs) {
  std::string html = fmt::format(R"(<section class="level" data-level="{}"><h2>{}</h2>)", level["level"].get<int>(),
                                 Escape(level["name"].get<std::string>()));
  html += "<h3>Pace warnings</h3>" + Warnings(level);
  html += "<h3>Runs that did not complete</h3>" + Unfinished(level, runs);
  // The 8 to 15 minutes are written out in this text, while the chart takes its span from
  // kTargetFrom and kTargetTo; the two have to be changed together.
  html += fmt::format("<h3>Gold over time</h3><p class=\"note\">The line is the median of {} seeds, the band runs from P10 "
                      "to P90; a dashed line marks the median completion, the green span the target of 8 to 15 minutes.</p><div class=\"charts\">",
                      seeds);
  for (const Json& b : level["bots"]) html += GoldChart(level, b, minutes);
  html += "</div><h3>Time to each milestone</h3><p class=\"note\">Game time (min:s) by which half (P50) and nine in ten (P90) "
          "of the runs got there, and beside the P90 how many of the runs got there at all.</p>" +
          MilestoneTable(level);
  html += fmt::format("<h3>Where the time went</h3><p class=\"note\">The mean run, from the start to its level's completion "
                      "or the end of the {} minutes; the shares are of the whole {} minutes.</p>", minutes, minutes) +
          TimeBars(level, minutes);
  return html + "</section>";
}

// One row per level: when each bot completed it (median) and how many of its runs did.
std::string Overview(const Json& report) {
  // The headings follow the bots of the settings and the cells those of each level, matched by
  // position alone, so both lists must name the same bots in the same order.
  std::string html = "<section class=\"level overview\"><h2>At a glance</h2><table class=\"overview\"><thead><tr><th>Level</th>";
  for (const Json& b : report["settings"]["bots"])
    html += fmt::format(R"(<th style="color:{}">{} completes</th>)", page::ColourOf(b.get<std::string>()).line,
                        Escape(b.get<std::string>()));
  html += "<th>Warnings</th></tr></thead><tbody>";
  for (const Json& level : report["levels"]) {
    html += "<tr><td>" + Escape(level["name"].get<std::string>()) + "</td>";
    for (const Json& b : level["bots"]) {
      const Json& a = b["aggregate"];
      const Json& p50 = a["milestones"].back()["p50"];
      // The count of completed runs is a field of its own and is shown even when the median says
      // "not reached".
      html += fmt::format("<td>{} <span class=\"note\">({} of {} runs)</span></td>",
                          p50.is_null() ? std::string("not reached") : Clock(p50.get<double>()), a["completed"].get<int>(),
                          a["runs"].get<int>());
    }
    html += "<td>" + std::to_string(level["warnings"].size()) + "</td></tr>";
  }
  return html + "</tbody></table><p class=\"note\">Median completion, game time (min:s), from a fresh game at the level.</p></section>";
}

}  // namespace

// Expects the settings, with their levels and bots, and the finished levels; "runs" is the one
// part that may be absent.
std::string RenderReportPage(const Json& report) {
  const Json& settings = report["settings"];
  const int minutes = settings["minutes"].get<int>(), seeds = settings["seeds"].get<int>();
  std::string levels, legend;
  // The separator is added only once something is in the string: levels 0, 2 and 3 give "0, 2, 3",
  // and the next line puts "Levels " before it, or "Level " when there is just one.
  for (const Json& l : settings["levels"]) levels += (levels.empty() ? "" : ", ") + std::to_string(l.get<int>());
  levels = (settings["levels"].size() == 1 ? "Level " : "Levels ") + levels;
  // The swatches take their colour from ColourOf, as the charts and table headings do, so one
  // legend serves the whole page.
  for (const Json& b : settings["bots"])
    legend += fmt::format(R"(<span><i style="background:{}"></i>{}</span>)", page::ColourOf(b.get<std::string>()).line,
                          Escape(b.get<std::string>()));
  std::string html = "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Roe Roller balance report</title><style>";
  // The style is appended outside fmt::format, which would take the braces of the CSS for
  // replacement fields.
  html += kStyle;
  html += fmt::format("</style></head><body><header><h1>Roe Roller balance report</h1><p>{} · {} seeds per level and bot · "
                      "runs of {} minutes of game time, played by bots through the game's own input</p><div class=\"legend\">{}</div></header><main>",
                      levels, seeds, minutes, legend);
  // With a single level the summary would be one row repeating what its own section says.
  if (report["levels"].size() > 1) html += Overview(report);
  // Without "runs" an empty array stands in, so Unfinished has something to loop over. The
  // conditional yields a copy, held by the reference until the function returns.
  const Json& runs = report.contains("runs") ? report["runs"] : Json::array();
  for (const Json& level : report["levels"]) html += Level(level, minutes, seeds, runs);
  return html + "</main></body></html>\n";
}

}  // namespace tools
