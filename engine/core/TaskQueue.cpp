/*
 * Collects tasks under a mutex and runs them in batches on whichever thread calls runAll.
 */
#include "engine/core/TaskQueue.h"

namespace eng {

void TaskQueue::post(std::function<void()> task) {
  // Calling an empty std::function would throw std::bad_function_call in runAll, so it is dropped
  // here.
  if (!task) return;
  const std::lock_guard<std::mutex> lock(mutex_);
  tasks_.push_back(std::move(task));
}

size_t TaskQueue::runAll() {
  std::vector<std::function<void()>> batch;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    batch.swap(tasks_);
  }
  // Outside the lock: a task may post again.
  for (auto& task : batch) task();
  return batch.size();
}

size_t TaskQueue::pending() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return tasks_.size();
}

}  // namespace eng
