#pragma once
// Frame tasks: C++20 coroutines owned by a component. A task runs at once up to its first
// wait and is resumed by the main loop on a later frame when what it awaits is ready:
//   co_await NextFrame();            the next frame
//   co_await WaitSeconds{1.5f};      game time
//   co_await engine.scenes().LoadSceneAsync("Level 1");   a scene operation
//   co_await OtherTask();            a nested task, to its end
// Destroying a Task destroys its coroutine and every nested task it is awaiting, so a
// cancelled task never resumes. A nested task that ends hands control back to Poll, which
// resumes the awaiting task at once: no awaiter returns a coroutine handle, because that
// form (symmetric transfer) needs tail calls, which many phone browsers cannot run.
// A task knows nothing of the engine that runs it: a wait for the next frame or for some
// seconds is recorded as asked, and whoever ran the task up to it (the owning component, at
// the start and at every poll) dates it with its engine's frame and time. A task that fails
// keeps its error for that same caller to log.
#include "engine/core/compat/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AsyncOperation;

struct TaskWait {
  enum class Kind { None, NextFrame, Seconds, Operation, Until, Child } kind = Kind::None;
  int64_t frame = 0;  // NextFrame: the frame it was asked in
  float until = 0;    // Seconds: the game time it ends at (the seconds asked for, until dated)
  std::shared_ptr<AsyncOperation> operation;
  std::function<bool()> predicate;
  bool undated = false;  // NextFrame and Seconds, until the task's runner dates them

  static TaskWait NextFrame() { return {Kind::NextFrame, 0, 0, nullptr, {}, true}; }
  static TaskWait Seconds(float seconds) { return {Kind::Seconds, 0, seconds, nullptr, {}, true}; }
};

class Task {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    TaskWait wait;
    promise_type* child = nullptr;            // the nested task this one awaits
    promise_type* parent = nullptr;           // the task awaiting this one
    coro::coroutine_handle<> continuation;     // that task's coroutine
    bool done = false;
    std::vector<std::string> errors;  // of this task and the tasks it awaited; kept by the outermost
    // The outermost task awaiting this one (itself when none is).
    promise_type& outermost() {
      promise_type* p = this;
      while (p->parent) p = p->parent;
      return *p;
    }
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Destroy(); }

  bool Done() const { return !handle_ || handle_.promise().done; }
  // Resumes the innermost awaiting coroutine if what it waits for is ready.
  // `frame` and `time` are the engine's current frame count and game time.
  void Poll(int64_t frame, float time);
  // Dates the wait the task has just reached (see the top of this file) with the frame and
  // game time of the engine that ran it there.
  void Date(int64_t frame, float time);
  // The errors of the task and of the tasks it awaited since the last call, for the log.
  std::vector<std::string> TakeErrors();

  // Awaiting a nested task. One that ended with errors before it was awaited hands them on
  // to the task awaiting it, which goes on at once.
  bool await_ready() const noexcept { return Done() && (!handle_ || handle_.promise().errors.empty()); }
  template <class P>
  bool await_suspend(coro::coroutine_handle<P> parent) noexcept {
    if (Done()) {
      std::vector<std::string>& into = parent.promise().outermost().errors;
      for (std::string& e : handle_.promise().errors) into.push_back(std::move(e));
      handle_.promise().errors.clear();
      return false;
    }
    parent.promise().child = &handle_.promise();
    parent.promise().wait.kind = TaskWait::Kind::Child;
    handle_.promise().parent = &parent.promise();
    handle_.promise().continuation = parent;
    return true;
  }
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

// Awaitables. Each records what the suspended task waits for; the main loop checks it.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept { h.promise().wait = TaskWait::NextFrame(); }
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return seconds <= 0; }
  void await_suspend(Task::Handle h) const noexcept { h.promise().wait = TaskWait::Seconds(seconds); }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Task::Handle h) const {
    h.promise().wait = {TaskWait::Kind::Until, 0, 0, nullptr, predicate};
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
