#include "engine/core/Task.h"

#include <exception>

#include "engine/core/AsyncOperation.h"

namespace engine {

// The ended coroutine stays suspended at its end, owned by the awaiting task's Task object,
// until Poll has resumed that task.
void Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  p.done = true;
  if (p.parent) {
    p.parent->child = nullptr;
    p.parent->wait = {};
  }
}

void Task::promise_type::unhandled_exception() {
  // A failing task ends; its runner logs the error and the rest of the game goes on.
  std::string error = "frame task failed";
  try {
    throw;
  } catch (const std::exception& e) {
    error += std::string(": ") + e.what();
  } catch (...) {
  }
  outermost().errors.push_back(std::move(error));
}

void Task::Date(int64_t frame, float time) {
  if (Done()) return;
  promise_type* p = &handle_.promise();
  while (p->child) p = p->child;
  TaskWait& w = p->wait;
  if (!w.undated) return;
  w.undated = false;
  if (w.kind == TaskWait::Kind::NextFrame) w.frame = frame;
  if (w.kind == TaskWait::Kind::Seconds) w.until = time + w.until;
}

std::vector<std::string> Task::TakeErrors() {
  if (!handle_) return {};
  return std::exchange(handle_.promise().errors, {});
}

void Task::Poll(int64_t frame, float time) {
  if (Done()) return;
  promise_type* p = &handle_.promise();
  while (p->child) p = p->child;
  if (p->wait.undated) {  // reached outside a runner that dates it: it begins now
    Date(frame, time);
    return;
  }
  bool ready = false;
  switch (p->wait.kind) {
    case TaskWait::Kind::None: ready = true; break;
    case TaskWait::Kind::NextFrame: ready = frame > p->wait.frame; break;
    case TaskWait::Kind::Seconds: ready = time >= p->wait.until; break;
    case TaskWait::Kind::Operation: ready = !p->wait.operation || p->wait.operation->isDone(); break;
    case TaskWait::Kind::Until: ready = !p->wait.predicate || p->wait.predicate(); break;
    case TaskWait::Kind::Child: ready = false; break;
  }
  if (!ready) return;
  p->wait = {};
  Handle::from_promise(*p).resume();
  // Each nested task that ended goes on with the task awaiting it, in the same frame.
  while (p->done && p->parent) {
    coro::coroutine_handle<> awaiting = p->continuation;
    p = p->parent;  // read before the resume, which may destroy the ended task
    awaiting.resume();
  }
  Date(frame, time);
}

}  // namespace engine
