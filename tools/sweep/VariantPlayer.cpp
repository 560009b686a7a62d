/*
 * Plays variants by comparing the runs wanted with the records on disk. Play writes the content
 * folders, lists every run through Tasks, and hands those without a valid record to the executor,
 * batch after batch, until none is left or the retries are used up. Because the records decide
 * what is done, a repeated call with the same work folder continues where the last one ended. That
 * holds only while the folder belongs to one sweep, which ClaimWorkFolder checks by means of a
 * state file.
 */
#include "tools/sweep/VariantPlayer.h"

#include <cstdio>

#include "engine/io/FileIO.h"

namespace tools::sweep {
namespace {

namespace fs = std::filesystem;

constexpr size_t kErrorTail = 600;
constexpr size_t kFailuresShown = 10;

std::string Tail(const fs::path& file) {
  // A file that cannot be read counts as empty, so Failure can ask for logs that were not written.
  std::string text = engine::fileio::ReadText(file).value_or("");
  while (!text.empty() && text.back() == '\n') text.pop_back();
  if (text.size() > kErrorTail) text = "…" + text.substr(text.size() - kErrorTail);
  return text;
}

}  // namespace

// Seeds count from 1, so 3 seeds, 2 bots and 1 level make 6 tasks. The id and the record path are
// built from the same variant id and run name, and Play later splits the id to get them back.
std::vector<RunTask> VariantPlayer::Tasks(const Variant& v) const {
  std::vector<RunTask> tasks;
  for (int level : plan_.levels)
    for (const std::string& bot : plan_.bots)
      for (int seed = 1; seed <= plan_.definition.seeds; ++seed) {
        const std::string run = RunName(level, bot, seed);
        tasks.push_back({v.id + "/" + run, plan_.work / "variants" / v.id, level, bot, seed, plan_.definition.minutes,
                         plan_.work / "records" / v.id / (run + ".json"), plan_.work / "logs" / v.id / (run + ".txt")});
      }
  return tasks;
}

// Joins the ends of two logs, the run's own and the one beside it with ".task" added to its name,
// leaving out whichever is empty.
std::string VariantPlayer::Failure(const RunTask& t) const {
  std::string tail = Tail(t.log);
  const std::string task = Tail(t.log.string() + ".task");
  if (!task.empty()) tail += (tail.empty() ? "" : "\n") + task;
  return "the run " + t.id + " failed " + std::to_string(plan_.retries + 1) + " times" + (tail.empty() ? "" : ":\n" + tail);
}

std::optional<std::map<std::string, VariantRecords>> VariantPlayer::Play(const std::vector<Variant>& variants,
                                                                         std::vector<std::string>& errors) {
  std::vector<RunTask> all;
  for (const Variant& v : variants) {
    std::string error;
    if (!WriteVariantContent(plan_.definition, plan_.targets, v, plan_.content, plan_.work / "variants" / v.id, error)) {
      errors.push_back(error);
      return std::nullopt;
    }
    for (RunTask& t : Tasks(v)) all.push_back(std::move(t));
  }
  // Judges by the records alone, not by what the executor reports: a run counts as done when
  // ReadRecord accepts its file.
  auto missing = [&] {
    std::vector<RunTask> left;
    std::error_code ec;
    for (const RunTask& t : all)
      if (!ReadRecord(t)) {
        fs::remove(t.record, ec);  // not the run's record: played again
        left.push_back(t);
      }
    return left;
  };
  std::vector<RunTask> pending = missing();
  if (pending.size() < all.size())
    std::fprintf(stderr, "%zu of %zu runs are recorded in %s already; playing the other %zu\n", all.size() - pending.size(),
                 all.size(), plan_.work.c_str(), pending.size());
  // The first pass is not a retry: with 2 retries a run is played up to 3 times. Nothing is played
  // when all records are there already.
  for (int attempt = 0; attempt <= plan_.retries && !pending.empty(); ++attempt) {
    if (attempt > 0)
      std::fprintf(stderr, "%zu runs failed; playing them again (%d of %d retries)\n", pending.size(), attempt, plan_.retries);
    std::string error;
    // The counter is a member, so several Play calls on one player, as in a target search, each
    // get their own task files.
    const fs::path taskFile = plan_.work / ("tasks-" + std::to_string(++batches_) + ".json");
    // False here means the batch itself could not be carried out, which ends Play without a retry.
    // A single failed run shows up as a missing record below instead.
    if (!WriteTasks(taskFile, plan_.program, pending, error) || !executor_.Play(plan_.program, taskFile, pending, stop_, error)) {
      errors.push_back(error == "interrupted" ? "interrupted; the runs recorded so far stay in " + plan_.work.string() +
                                                    ", so the same command goes on from there"
                                              : error);
      return std::nullopt;
    }
    pending = missing();
  }
  for (size_t i = 0; i < pending.size() && i < kFailuresShown; ++i) errors.push_back(Failure(pending[i]));
  if (pending.size() > kFailuresShown)
    errors.push_back("and " + std::to_string(pending.size() - kFailuresShown) + " more runs failed; their errors are in " +
                     (plan_.work / "logs").string());
  if (!pending.empty()) return std::nullopt;
  std::map<std::string, VariantRecords> records;
  // Splits the id at its first slash: "v0/level2-lazy-1" goes under "v0" with the key
  // "level2-lazy-1". A variant id must therefore contain no slash. Every task has a record at this
  // point, since pending is empty.
  for (const RunTask& t : all) {
    const std::string variant = t.id.substr(0, t.id.find('/'));
    records[variant][t.id.substr(t.id.find('/') + 1)] = *ReadRecord(t);
  }
  return records;
}

bool ClaimWorkFolder(const fs::path& work, const Json& state, std::string& error) {
  std::error_code ec;
  fs::create_directories(work, ec);
  if (ec) {
    error = "cannot make the work folder " + work.string() + ": " + ec.message();
    return false;
  }
  const fs::path file = work / "sweep-state.json";
  const std::string text = state.dump(1) + "\n";
  // The texts are compared character by character, so a change in the layout of the dump also
  // makes an existing folder count as another sweep's. An equal state lets an interrupted sweep
  // resume.
  if (std::optional<std::string> held = engine::fileio::ReadText(file)) {
    if (*held == text) return true;
    error = work.string() + " holds the runs of another sweep (other parameters, runs or content); give another --shared "
                            "folder or remove that one";
    return false;
  }
  return engine::fileio::WriteTextAtomic(file, text, &error);
}

}  // namespace tools::sweep
