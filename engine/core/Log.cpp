/*
 * Turns messages into entries and hands them to the registered sinks, one kind printing to stderr
 * and one keeping entries for tests to search. The level shorthands all end in Log::Write, which
 * passes each entry to the sinks in the order they were added. One mutex guards the sinks and the
 * early entries and stays held while sinks write, so a sink must not call back into the same Log.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Object.h"

namespace engine {

void ConsoleSink::Write(const LogEntry& e) {
  if (e.level < minimum_) return;
  const char* tag = e.level == LogLevel::Info ? "info" : (e.level == LogLevel::Warning ? "warning" : "error");
  if (e.context.empty())
    std::fprintf(stderr, "[%s] %s\n", tag, e.message.c_str());
  else
    std::fprintf(stderr, "[%s] %s (%s)\n", tag, e.message.c_str(), e.context.c_str());
}

int CaptureSink::Count(LogLevel level, const std::string& text) const {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
    return e.level == level && e.message.find(text) != std::string::npos;
  }));
}

bool CaptureSink::Contains(const std::string& text) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

void Log::Info(const std::string& m, const Object* c) { Write(LogLevel::Info, m, c); }
void Log::Warning(const std::string& m, const Object* c) { Write(LogLevel::Warning, m, c); }
void Log::Error(const std::string& m, const Object* c) { Write(LogLevel::Error, m, c); }

void Log::Write(LogLevel level, const std::string& message, const Object* context) {
  LogEntry entry{level, message, context ? context->GetName() : std::string()};
  std::lock_guard lock(mutex_);
  // Once 64 early entries are held, later ones are dropped, so the oldest survive.
  if (!hadSink_ && level != LogLevel::Info && early_.size() < kEarlyEntriesKept) early_.push_back(entry);
  for (auto& s : sinks_) s->Write(entry);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(mutex_);
  // The replay happens once: hadSink_ stays true even after every sink is removed.
  if (!hadSink_) {
    for (const LogEntry& entry : early_) sink->Write(entry);
    early_.clear();
    hadSink_ = true;
  }
  sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(mutex_);
  sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

}  // namespace engine
