#pragma once
// `roe-roller report`: plays every (level, bot, seed) run in a worker program of its own,
// several at a time, and writes what they did as report.json and a page of charts
// (index.html); it checks the figures against a baseline or writes one.
#include <csignal>
#include <filesystem>
#include <string>

namespace tools {

// The arguments after "report"; `stop` is set by SIGINT and SIGTERM. Exit code: 0, 1 when a
// run failed or was interrupted, the content is bad or a figure drifted from the baseline,
// 2 for a bad command line.
// `contentDirectory` turns the --content argument (empty: the default) into the folder.
using ContentLookup = std::filesystem::path (*)(const std::string& chosen);
int RunReport(int argc, char** argv, const volatile std::sig_atomic_t* stop, ContentLookup contentDirectory);

}  // namespace tools
