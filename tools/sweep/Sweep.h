#pragma once
// `roe-roller sweep FILE`: plays every variant of a sweep file (or, with --target, the
// variants a search for one value needs) with the report's bots over the seeds, on the local
// pool or on Slurm, and writes what they did as sweep.json and a page comparing the variants
// side by side (index.html). Runs already recorded in the work folder are kept, so a sweep
// run again after an interruption or a failure plays only what is missing.
#include <csignal>
#include <filesystem>
#include <string>

namespace tools::sweep {

// The arguments after "sweep"; `stop` is set by SIGINT and SIGTERM. Exit code: 0; 1 when a
// run failed for good, the sweep was interrupted, the target was not found or the content is
// bad; 2 for a bad command line or sweep file (nothing is played then). `contentDirectory` turns --content (empty:
// the default) into the folder.
using ContentLookup = std::filesystem::path (*)(const std::string& chosen);
int RunSweep(int argc, char** argv, const volatile std::sig_atomic_t* stop, ContentLookup contentDirectory);

}  // namespace tools::sweep
