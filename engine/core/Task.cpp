#include "engine/core/Task.h"

#include <exception>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"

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
  // A failing task ends; the error is logged and the rest of the game goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    if (Engine* engine = Engine::TryCurrent()) engine->log().Error(std::string("frame task failed: ") + e.what());
  } catch (...) {
    if (Engine* engine = Engine::TryCurrent()) engine->log().Error("frame task failed");
  }
}

void Task::Poll(int64_t frame, float time) {
  if (Done()) return;
  promise_type* p = &handle_.promise();
  while (p->child) p = p->child;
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
}

int64_t CurrentFrameForTasks() {
  Engine* e = Engine::TryCurrent();
  return e ? e->time().frameCount() : 0;
}

float CurrentTimeForTasks() {
  Engine* e = Engine::TryCurrent();
  return e ? e->time().time() : 0.0f;
}

}  // namespace engine
