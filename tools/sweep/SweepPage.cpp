/*
 * Builds the whole HTML page as one string from the sweep document, without changing it.
 * RenderSweepPage puts the header first, then the target search if there was one, then a section
 * per level with a chart and two tables. These look up levels and milestones by name or number and
 * cope with missing ones, but they expect the settings and each entry's own keys to be there.
 * Times in the document are seconds, target bands are minutes, and a median that isn't a number
 * means the milestone was not reached.
 */
#include "tools/sweep/SweepPage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "tools/report/PageParts.h"

namespace tools::sweep {
namespace {

using page::Clock;
using page::Escape;

// Geometry of a completion chart, in SVG pixels.
constexpr double kLeft = 58, kRight = 20, kTop = 16, kBottom = 60, kH = 290, kMinSlot = 78, kMinPlot = 640;

// The class names in, out, meets, mark, small, found and missed are written by the functions
// below, so a rename has to be made in both places.
constexpr const char* kStyle = R"(
body{margin:0;background:#f4f1ea;color:#1f2733;font-family:"DejaVu Sans",Verdana,sans-serif;font-size:15px;line-height:1.45}
header{background:#12395e;color:#fff;padding:26px 40px 22px}
header h1{margin:0 0 6px;font-size:28px}
header p{margin:2px 0;color:#c9d8e8}
.legend{display:flex;gap:22px;margin-top:12px;flex-wrap:wrap}
.legend span{display:inline-flex;align-items:center;gap:8px;color:#fff}
.legend i{display:inline-block;width:22px;height:6px;border-radius:3px}
main{padding:10px 40px 40px}
section{background:#fff;border-radius:10px;box-shadow:0 2px 8px rgba(20,40,70,.12);margin:26px 0;padding:20px 26px 24px}
section h2{margin:0 0 4px;font-size:24px;color:#12395e}
h3{font-size:17px;margin:22px 0 8px;color:#33475e}
svg text{font-family:"DejaVu Sans",Verdana,sans-serif;font-size:12px;fill:#445}
table{border-collapse:collapse;font-variant-numeric:tabular-nums}
th,td{padding:5px 12px;text-align:right;border-bottom:1px solid #e3e6ea}
th:first-child,td:first-child{text-align:left}
thead th{background:#eef2f6;color:#33475e}
td.in{background:#e3f4ea;color:#145c37}
td.out{background:#fbe6e1;color:#8a2a14}
tr.meets td:first-child{font-weight:bold;color:#145c37}
td.mark{font-size:18px;text-align:center}
.small{font-size:13px;color:#556}
p.found{padding:8px 14px;background:#e8f6ee;border-left:5px solid #1e9a5a;border-radius:6px}
p.missed{padding:8px 14px;background:#fff5e0;border-left:5px solid #e0a100;border-radius:6px}
)";

// Infinity keeps comparisons simple: a time that was not reached is later than every finite limit
// and ends up at the chart's upper edge.
double Seconds(const Json& v) { return v.is_number() ? v.get<double>() : INFINITY; }
std::string Shown(const Json& v) { return v.is_number() ? Clock(v.get<double>()) : "not reached"; }

// The result points into the document, so it is good only while that lives. Null means the bot has
// no such entry, which the tables show as a dash, unlike an entry whose time was not reached.
const Json* Milestone(const Json& bot, const std::string& name) {
  for (const Json& m : bot["milestones"])
    if (m["milestone"] == name) return &m;
  return nullptr;
}

const Json* LevelOf(const Json& variant, int level) {
  for (const Json& l : variant["levels"])
    if (l["level"] == level) return &l;
  return nullptr;
}

// Converts the band to seconds, so 8 to 15 minutes becomes 480 to 900. A bot without a target gets
// 0 to infinity, and callers test the upper end with isfinite to recognise that.
std::array<double, 2> Band(const Json& settings, const std::string& bot) {
  const Json& t = settings["targets"];
  if (!t.contains(bot)) return {0, INFINITY};
  return {t[bot][0].get<double>() * 60, t[bot][1].get<double>() * 60};
}

std::string Header(const Json& sweep) {
  const Json& s = sweep["settings"];
  std::string levels, bots, params;
  for (const Json& l : s["levels"]) levels += (levels.empty() ? "" : ", ") + std::to_string(l.get<int>());
  levels = (s["levels"].size() == 1 ? "Level " : "Levels ") + levels;
  for (const Json& b : s["bots"]) bots += (bots.empty() ? "" : ", ") + b.get<std::string>();
  for (const Json& p : s["parameters"]) {
    // Canonical writes either "scale" or "set" for a parameter, so the presence of one key decides
    // which list to read.
    const bool scale = p.contains("scale");
    std::string values;
    for (const Json& v : p[scale ? "scale" : "set"]) values += (values.empty() ? "" : ", ") + v.dump();
    params += fmt::format("<p>{}: <code>{}</code> field <code>{}</code> {} {}</p>", Escape(p["name"].get<std::string>()),
                          Escape(p["assets"].get<std::string>()), Escape(p["field"].get<std::string>()),
                          scale ? "scaled by" : "set to", Escape(values));
  }
  std::string legend;
  for (const Json& b : s["bots"]) {
    const std::string bot = b.get<std::string>();
    const auto band = Band(s, bot);
    legend += fmt::format("<span><i style=\"background:{}\"></i>{} (target {}–{})</span>", page::ColourOf(bot).line,
                          Escape(bot), Clock(band[0]), std::isfinite(band[1]) ? Clock(band[1]) : "any");
  }
  // Counts the runs the grid asks for, not the records found: 4 variants, 2 levels, 3 bots and 20
  // seeds give 480.
  const size_t runs = sweep["variants"].size() * s["levels"].size() * s["bots"].size() * s["seeds"].get<size_t>();
  return fmt::format(
      "<header><h1>Balance sweep</h1><p>{} variants × {} × bots {} × {} seeds = {} runs of at most {} minutes</p>{}"
      "<div class=\"legend\">{}</div></header>",
      sweep["variants"].size(), levels, bots, s["seeds"].get<int>(), page::Gold(static_cast<double>(runs)),
      s["minutes"].get<int>(), params, legend);
}

// Each bot's median (a dot) and P90 (the top of its whisker) per variant, over the bands.
std::string Chart(const Json& sweep, int level) {
  const Json& s = sweep["settings"];
  const Json& variants = sweep["variants"];
  // Few variants share the minimum plot width and many widen the chart: 4 variants get 640 / 4 =
  // 160 pixels each, while 10 would get 64 and are held at 78, for a width of 58 + 20 + 780 = 858.
  const double slot = std::max(kMinSlot, kMinPlot / static_cast<double>(std::max<size_t>(1, variants.size())));
  const double w = kLeft + kRight + slot * static_cast<double>(variants.size());
  double top = s["minutes"].get<double>() * 60;
  const std::vector<double> ticks = page::TimeTicks(top, 6);
  // Raises the scale to the last tick when that lies above the run length, so that its line isn't
  // clamped to a wrong height.
  top = std::max(top, ticks.back());
  // SVG's y grows downwards, so time 0 lies at 290 - 60 = 230 and `top` at 16. With top at 1800
  // seconds, 900 seconds gives 230 - 214 / 2 = 123. The min pins later times, infinity included,
  // to the upper edge.
  auto y = [&](double t) { return kH - kBottom - (kH - kTop - kBottom) * std::min(t, top) / top; };
  std::string svg = fmt::format("<svg width=\"{:.0f}\" height=\"{:.0f}\" viewBox=\"0 0 {:.0f} {:.0f}\">", w, kH, w, kH);
  const size_t bots = s["bots"].size();
  // SVG paints in document order, so the bands come first and lie under the grid lines and dots.
  // They are translucent because the bands of several bots can overlap.
  for (size_t b = 0; b < bots; ++b) {
    const std::string bot = s["bots"][b].get<std::string>();
    const auto band = Band(s, bot);
    if (!std::isfinite(band[1])) continue;
    svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\" opacity=\"0.35\"/>",
                       kLeft, y(band[1]), w - kLeft - kRight, y(band[0]) - y(band[1]), page::ColourOf(bot).band);
  }
  for (double t : ticks)
    svg += fmt::format("<line x1=\"{:.1f}\" x2=\"{:.1f}\" y1=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#dde\"/>"
                       "<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"end\">{}</text>",
                       kLeft, w - kRight, y(t), y(t), kLeft - 6, y(t) + 4, Clock(t));
  for (size_t v = 0; v < variants.size(); ++v) {
    const double x0 = kLeft + slot * static_cast<double>(v);
    const Json* l = LevelOf(variants[v], level);
    std::string values;
    for (const Json& value : variants[v]["values"]) values += (values.empty() ? "" : " / ") + value.dump();
    // Bold and the tick mark follow the variant's own "meets", which asks for every level, while
    // CompletionTable marks a row by the one level it shows. The colour is set through style
    // because the stylesheet's fill for svg text would override a fill attribute.
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\"{}>{}</text>"
                       "<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\" class=\"small\">{}</text>",
                       x0 + slot / 2, kH - kBottom + 18, variants[v]["meets"].get<bool>() ? " style=\"font-weight:bold;fill:#145c37\"" : "",
                       Escape(variants[v]["id"].get<std::string>()) + (variants[v]["meets"].get<bool>() ? " ✓" : ""), x0 + slot / 2,
                       kH - kBottom + 33, Escape(values));
    // Comes after the labels, so a variant without this level keeps its slot and its name, and the
    // others stay in place.
    if (!l) continue;
    for (size_t b = 0; b < bots && b < (*l)["bots"].size(); ++b) {
      const Json* c = Milestone((*l)["bots"][b], "complete");
      if (!c) continue;
      // Spreads the bots over the middle half of the slot: three stand at 0.25, 0.5 and 0.75 of
      // its width. The max avoids dividing by zero for a single bot, which then stands at 0.25.
      const double x = x0 + slot * (0.25 + 0.5 * static_cast<double>(b) / std::max<size_t>(1, bots - 1));
      const std::string colour = page::ColourOf((*l)["bots"][b]["bot"].get<std::string>()).line;
      const double p50 = Seconds((*c)["p50"]), p90 = Seconds((*c)["p90"]);
      // A P90 that was not reached takes the line to the upper edge. If the median wasn't reached
      // either, the line has no length and the dot below is drawn faded there, to set it apart
      // from a real time at the limit.
      svg += fmt::format("<line x1=\"{:.1f}\" x2=\"{:.1f}\" y1=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" stroke-width=\"2\"/>", x, x,
                         y(p50), y(p90), colour);
      svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"5\" fill=\"{}\"{}/>", x, y(p50), colour,
                         std::isfinite(p50) ? "" : " fill-opacity=\"0.3\"");
    }
  }
  svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">variant (dot: median completion, line up to P90)</text>",
                     (kLeft + w - kRight) / 2, kH - 8);
  return svg + "</svg>";
}

std::string CompletionTable(const Json& sweep, int level) {
  const Json& s = sweep["settings"];
  std::string head = "<tr><th>Variant</th>";
  for (const Json& b : s["bots"]) head += "<th>" + Escape(b.get<std::string>()) + " P50 / P90</th><th>complete</th>";
  head += "<th>meets</th></tr>";
  std::string rows;
  for (const Json& v : sweep["variants"]) {
    const Json* l = LevelOf(v, level);
    if (!l) continue;
    const bool meets = (*l)["meets"].get<bool>();
    rows += fmt::format("<tr{}><td>{} <span class=\"small\">{}</span></td>", meets ? " class=\"meets\"" : "",
                        Escape(v["id"].get<std::string>()), Escape(v["label"].get<std::string>()));
    for (const Json& b : (*l)["bots"]) {
      const Json* c = Milestone(b, "complete");
      const auto band = Band(s, b["bot"].get<std::string>());
      const double p50 = c ? Seconds((*c)["p50"]) : INFINITY;
      // Compares seconds with seconds, both ends included. For a bot without a target even an
      // unreached median counts as in, as infinity is not above infinity.
      rows += fmt::format("<td class=\"{}\">{} / {}</td><td>{} of {}</td>", p50 >= band[0] && p50 <= band[1] ? "in" : "out",
                          c ? Shown((*c)["p50"]) : "–", c ? Shown((*c)["p90"]) : "–", b["completed"].get<int>(),
                          b["runs"].get<int>());
    }
    rows += fmt::format("<td class=\"mark\">{}</td></tr>", meets ? "✓" : "");
  }
  return "<table><thead>" + head + "</thead><tbody>" + rows + "</tbody></table>";
}

std::string MilestoneTable(const Json& sweep, int level) {
  // The columns come from the first bot of the first variant that has this level and yields any
  // names; the rows look the same names up, so a milestone found only elsewhere gets no column.
  std::vector<std::string> names;
  for (const Json& v : sweep["variants"])
    if (const Json* l = LevelOf(v, level); l && !(*l)["bots"].empty() && names.empty())
      for (const Json& m : (*l)["bots"][0]["milestones"])
        if (m["milestone"] != "first roe") names.push_back(m["milestone"].get<std::string>());
  // The header row stays open here and is closed in the return statement, after the names have
  // been added.
  std::string head = "<tr><th>Variant</th>";
  for (const std::string& n : names) head += "<th>" + Escape(n) + "</th>";
  std::string rows;
  for (const Json& v : sweep["variants"]) {
    const Json* l = LevelOf(v, level);
    if (!l) continue;
    rows += "<tr><td>" + Escape(v["id"].get<std::string>()) + "</td>";
    for (const std::string& n : names) {
      std::string cell;
      for (const Json& b : (*l)["bots"]) {
        const Json* m = Milestone(b, n);
        cell += fmt::format("<div style=\"color:{}\">{}</div>", page::ColourOf(b["bot"].get<std::string>()).line,
                            m ? Shown((*m)["p50"]) : "–");
      }
      rows += "<td>" + cell + "</td>";
    }
    rows += "</tr>";
  }
  return "<table><thead>" + head + "</tr></thead><tbody>" + rows + "</tbody></table>";
}

// Finds the step that played the chosen variant, because the target entry itself is not read for a
// median.
std::string FoundMedian(const Json& t) {
  for (const Json& step : t["steps"])
    if (step["variant"] == t["variant"]) return Shown(step["p50"]);
  return "–";
}

std::string TargetSection(const Json& t) {
  const std::string band = fmt::format("{}–{}", Clock(t["band"][0].get<double>() * 60), Clock(t["band"][1].get<double>() * 60));
  std::string rows;
  for (const Json& step : t["steps"])
    rows += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{} of {}</td></tr>", Escape(step["variant"].get<std::string>()),
                        step["value"].dump(), Shown(step["p50"]), Shown(step["p90"]), step["completed"].get<int>(),
                        step["runs"].get<int>());
  const bool found = t["found"].get<bool>();
  // The conditional evaluates one branch only: "value" and "variant" are read when the search
  // succeeded, and "text" when it did not, so each need exist only in its own case.
  return fmt::format(
      "<section><h2>Target search</h2><p>The {} bot's median completion of Level {} within {}, over {} from {} to {}.</p>"
      "<p class=\"{}\">{}</p><table><thead><tr><th>Variant</th><th>value</th><th>P50</th><th>P90</th><th>complete</th></tr>"
      "</thead><tbody>{}</tbody></table></section>",
      Escape(t["bot"].get<std::string>()), t["level"].get<int>(), band, Escape(t["parameter"].get<std::string>()),
      t["from"].dump(), t["to"].dump(), found ? "found" : "missed",
      found ? fmt::format("Found: {} {} (variant {}) puts the median at {}.", Escape(t["parameter"].get<std::string>()),
                          t["value"].dump(), Escape(t["variant"].get<std::string>()), FoundMedian(t))
            : Escape(t["text"].get<std::string>()),
      rows);
}

}  // namespace

std::string RenderSweepPage(const Json& sweep) {
  std::string body = Header(sweep) + "<main>";
  // The key is absent when no target was searched for, as SweepDocument leaves it out instead of
  // storing null.
  if (sweep.contains("target")) body += TargetSection(sweep["target"]);
  for (const Json& l : sweep["settings"]["levels"]) {
    const int level = l.get<int>();
    body += fmt::format("<section><h2>Level {}</h2><h3>Completion by variant</h3>{}{}<h3>Median time to each milestone</h3>"
                        "<p class=\"small\">One line per bot, in the legend's colours.</p>{}</section>",
                        level, Chart(sweep, level), CompletionTable(sweep, level), MilestoneTable(sweep, level));
  }
  // The stylesheet is joined on with + because its braces would be taken for replacement fields in
  // a format string.
  return "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Balance sweep</title><style>" +
         std::string(kStyle) + "</style></head><body>" + body + "</main></body></html>\n";
}

}  // namespace tools::sweep
