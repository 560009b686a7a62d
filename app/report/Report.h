#pragma once
// `roe-roller report`: plays every (level, bot, seed) run in a worker program of its own,
// several at a time, and writes what they did as report.json and a page of charts
// (index.html); it checks the figures against a baseline or writes one.
namespace app {

// The arguments after "report". Exit code: 0, 1 when a run failed, the content is bad or a
// figure drifted from the baseline, 2 for a bad command line.
int RunReport(int argc, char** argv);

}  // namespace app
