/*
 * Turns a sweep's runs into a JSON task list, plays one entry of that list, and checks a run's
 * record afterwards. WriteTasks stores the program path beside the tasks; RunSweepTask, given the
 * file and a number, reads both back and hands the entry to Play. Play runs the worker in a
 * throwaway data directory and renames its record into place only after exit code 0. ReadRecord
 * later compares that record with its task, so a file that merely exists does not count as a
 * finished run.
 */
#include "tools/sweep/SweepTask.h"

#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/io/FileIO.h"
#include "tools/report/WorkerPool.h"

namespace tools::sweep {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxTaskFileBytes = 256 * 1024 * 1024;
constexpr size_t kRecordBytes = 16 * 1024 * 1024;

// The whole text must be a number of zero or more: "12" gives 12, while "", "12x", "+3", "-1" and
// a number too large for long give none.
std::optional<long> Number(const char* text) {
  long value = 0;
  const char* end = text + std::strlen(text);
  auto [rest, ec] = std::from_chars(text, end, value);
  if (ec != std::errc() || rest != end || rest == text || value < 0) return std::nullopt;
  return value;
}

// The worker's command: a fresh game at the task's level in `data`, played by its bot.
std::vector<std::string> WorkerArgs(const fs::path& program, const Json& t, const fs::path& data, const fs::path& record) {
  return {program.string(), "--headless", "--quiet", "--analytics", "off",
          "--bot", t["bot"].get<std::string>(), "--level", std::to_string(t["level"].get<int>()),
          "--seed", std::to_string(t["seed"].get<int>()), "--minutes", std::to_string(t["minutes"].get<int>()),
          "--data-dir", data.string(), "--report-run", record.string(),
          "--no-flush", "--content", t["content"].get<std::string>()};
}

int Fail(const std::string& text, int code) {
  std::fprintf(stderr, "roe-roller sweep-task: %s\n", text.c_str());
  return code;
}

// Returns 0 once the record is in place and 1 for every failure, whatever code the worker ended
// with.
int Play(const fs::path& program, const Json& t, const volatile std::sig_atomic_t* stop) {
  std::error_code ec;
  const fs::path record = t["record"].get<std::string>(), log = t["log"].get<std::string>();
  fs::create_directories(record.parent_path(), ec);
  fs::create_directories(log.parent_path(), ec);
  // mkdtemp replaces the X's in the string's own buffer, so pattern holds the real directory name
  // afterwards. ec is tested first because without a temporary directory the pattern would be a
  // relative path.
  std::string pattern = (fs::temp_directory_path(ec) / "roe-roller-sweep-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) return Fail("cannot make a temporary data directory", 1);
  const fs::path data = pattern;
  const fs::path part = record.string() + ".part";
  // A part file left by an earlier attempt must not end up renamed as this run's record.
  fs::remove(part, ec);
  WorkerJob job{WorkerArgs(program, t, data / "data", part), log, {}};
  WorkerResult result;
  WorkerPool(1, stop).Run({job}, [&](size_t, const WorkerResult& r) { result = r; });
  // Done before the outcome is looked at, so the data directory is removed after a stopped or
  // failed run too.
  fs::remove_all(data, ec);
  // A worker told to end writes the record of the run so far, which is not a whole run.
  if (stop && *stop) {
    fs::remove(part, ec);
    return Fail("the run " + t["id"].get<std::string>() + " was stopped", 1);
  }
  if (result.exitCode != 0) return Fail("the run " + t["id"].get<std::string>() + " " + result.failure, 1);
  // The record appears whole or not at all: a run cut off leaves nothing to mistake for done.
  fs::rename(part, record, ec);
  if (ec) return Fail("cannot move the record to " + record.string() + ": " + ec.message(), 1);
  return 0;
}

}  // namespace

// The keys are the ones Play and WorkerArgs read back, so renaming one means changing both sides.
bool WriteTasks(const fs::path& file, const fs::path& program, const std::vector<RunTask>& tasks, std::string& error) {
  Json list = Json::array();
  for (const RunTask& t : tasks)
    list.push_back({{"id", t.id}, {"content", t.content.string()}, {"level", t.level}, {"bot", t.bot}, {"seed", t.seed},
                    {"minutes", t.minutes}, {"record", t.record.string()}, {"log", t.log.string()}});
  return engine::fileio::WriteTextAtomic(file, Json{{"program", program.string()}, {"tasks", list}}.dump() + "\n", &error);
}

int RunSweepTask(int argc, char** argv, const volatile std::sig_atomic_t* stop) {
  // argv[0] is "sweep-task".
  if (argc != 4 || (std::strcmp(argv[2], "--index") != 0 && std::strcmp(argv[2], "--offset") != 0))
    return Fail("usage: roe-roller sweep-task FILE --index N | --offset K", 2);
  std::optional<long> index = Number(argv[3]);
  // Array task 7 with --offset 1000 plays entry 1007. When the variable is unset or not a number,
  // index becomes empty and the next check ends with code 2.
  if (index && std::strcmp(argv[2], "--offset") == 0) {
    const char* inArray = std::getenv("SLURM_ARRAY_TASK_ID");
    const std::optional<long> task = inArray ? Number(inArray) : std::nullopt;
    index = task ? std::optional<long>(*index + *task) : std::nullopt;
  }
  if (!index) return Fail("no task number (--index N, or --offset K inside a job array)", 2);
  engine::fileio::ReadResult read = engine::fileio::ReadFile(argv[1], kMaxTaskFileBytes, engine::fileio::Links::Follow);
  if (!read.ok()) return Fail(read.error, 1);
  // With exceptions turned off, broken JSON gives a discarded value, which is no object and so is
  // refused by the next check.
  const Json doc = Json::parse(read.text, nullptr, false);
  if (!doc.is_object() || !doc.contains("tasks") || !doc["tasks"].is_array() || !doc.contains("program"))
    return Fail(std::string(argv[1]) + " is not a task list", 1);
  if (static_cast<size_t>(*index) >= doc["tasks"].size())
    return Fail("task " + std::to_string(*index) + " is past the end of " + argv[1], 1);
  return Play(doc["program"].get<std::string>(), doc["tasks"][static_cast<size_t>(*index)], stop);
}

std::optional<Json> ReadRecord(const RunTask& t) {
  engine::fileio::ReadResult read = engine::fileio::ReadFile(t.record, kRecordBytes, engine::fileio::Links::Refuse);
  if (!read.ok()) return std::nullopt;
  Json record = Json::parse(read.text, nullptr, false);
  if (!record.is_object() || record.value("level", -1) != t.level || record.value("bot", "") != t.bot ||
      record.value("seed", -1) != t.seed)
    return std::nullopt;
  // A whole run completed its level or played its minutes; the end is kept to the hundredth.
  if (!record.value("completed", false) && record.value("end", 0.0) < t.minutes * 60.0 - 0.01) return std::nullopt;
  return record;
}

}  // namespace tools::sweep
