#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Task.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
  MarkDestroyed();
  if (owner_) owner_->engine().Unregister(this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SyncEnabledHook();
}

void Component::SyncEnabledHook() {
  const bool due = created_ && enabled_ && !destroying_ && IsAlive() && owner_ && owner_->activeInHierarchy();
  if (due == enableHookActive_) return;
  // The flag flips before the hook, so a hook that changes the state again nests cleanly.
  enableHookActive_ = due;
  if (owner_) owner_->engine().hookLists_.Refresh(*this);
  if (due)
    OnEnabled();
  else
    OnDisabled();
}

void Component::BeginDestruction() {
  pendingDestroy_ = true;
  destroying_ = true;
  SyncEnabledHook();
  StopAllTasks();
}

void Component::StartTask(Task task) {
  LogTaskErrors(task);
  if (task.Done()) return;
  // A task started on an inactive or dying object would never be allowed to run.
  if (!owner_ || !owner_->activeInHierarchy() || pendingDestroy_ || owner_->isPendingDestroy()) return;
  task.Date(engine().time().frameCount(), engine().time().time());
  tasks_.push_back(std::move(task));
  if (tasks_.size() == 1) engine().hookLists_.Refresh(*this);
}

void Component::LogTaskErrors(Task& task) {
  if (!owner_) return;
  for (const std::string& error : task.TakeErrors()) engine().log().Error(error);
}

void Component::StopAllTasks() {
  if (pollingTasks_) {
    // A task of this component is running right now; it is destroyed once it suspends.
    stopRequested_ = true;
    return;
  }
  if (tasks_.empty()) return;
  tasks_.clear();
  if (owner_) engine().hookLists_.Refresh(*this);
}

size_t Component::RunningTaskCount() const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.Done(); }));
}

void Component::PollTasks() {
  if (tasks_.empty()) return;
  const int64_t frame = engine().time().frameCount();
  const float time = engine().time().time();
  pollingTasks_ = true;
  // A resumed task may start new tasks (appended); those wait for the next frame.
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count && !stopRequested_; ++i) {
    // Poll through a moved-out task so that push_back cannot move it while it runs.
    Task t = std::move(tasks_[i]);
    t.Poll(frame, time);
    LogTaskErrors(t);
    tasks_[i] = std::move(t);
  }
  pollingTasks_ = false;
  if (stopRequested_) {
    stopRequested_ = false;
    tasks_.clear();
  } else {
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return t.Done(); }), tasks_.end());
  }
  if (tasks_.empty()) engine().hookLists_.Refresh(*this);
}

}  // namespace engine
