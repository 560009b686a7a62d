#pragma once
// A pending scene load or unload. It completes at the end of a later frame; a task
// awaiting it resumes on the frame after that.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"

namespace engine {

class AsyncOperation {
 public:
  enum class Kind { Load, Unload };
  AsyncOperation(Kind kind, std::string sceneName) : kind_(kind), sceneName_(std::move(sceneName)) {}

  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  Kind kind() const { return kind_; }
  const std::string& sceneName() const { return sceneName_; }
  // The scene this operation loaded (none for unloads, failures, or once it is unloaded).
  Scene* scene() const { return scene_.Get(); }

  void Complete(Scene* scene) {
    scene_ = Ref<Scene>(scene);
    done_ = true;
  }
  void Fail() {
    failed_ = true;
    done_ = true;
  }

 private:
  Kind kind_;
  std::string sceneName_;
  Ref<Scene> scene_;
  bool done_ = false;
  bool failed_ = false;
};

struct OperationAwaiter {
  std::shared_ptr<AsyncOperation> op;
  bool await_ready() const noexcept { return !op || op->isDone(); }
  void await_suspend(Task::Handle h) const noexcept {
    h.promise().wait = {TaskWait::Kind::Operation, 0, 0, op, {}, false};
  }
  std::shared_ptr<AsyncOperation> await_resume() const noexcept { return op; }
};

inline OperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) { return {std::move(op)}; }

}  // namespace engine
