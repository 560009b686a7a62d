#pragma once
// The log: information, warning and error levels, an optional context object, and sinks.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
  std::string context;  // name of the context object, empty when none
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

// Prints "[info] message" / "[warning] message (context)" to stderr.
class ConsoleSink : public LogSink {
 public:
  explicit ConsoleSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
  void Write(const LogEntry& entry) override;

 private:
  LogLevel minimum_;
};

// Keeps every entry, for tests.
class CaptureSink : public LogSink {
 public:
  void Write(const LogEntry& entry) override { entries.push_back(entry); }
  // Number of entries at `level` whose message contains `text`.
  int Count(LogLevel level, const std::string& text) const;
  bool Contains(const std::string& text) const;
  std::vector<LogEntry> entries;
};

class Log {
 public:
  void Info(const std::string& message, const Object* context = nullptr);
  void Warning(const std::string& message, const Object* context = nullptr);
  void Error(const std::string& message, const Object* context = nullptr);
  void Write(LogLevel level, const std::string& message, const Object* context);

  // The first sink added also receives the warnings and errors written before any sink
  // existed (those of the engine's own start, such as a damaged preferences file).
  void AddSink(std::shared_ptr<LogSink> sink);
  void RemoveSink(const std::shared_ptr<LogSink>& sink);

 private:
  static constexpr size_t kEarlyEntriesKept = 64;
  std::mutex mutex_;
  std::vector<std::shared_ptr<LogSink>> sinks_;
  std::vector<LogEntry> early_;  // warnings and errors from before the first sink
  bool hadSink_ = false;
};

}  // namespace engine
