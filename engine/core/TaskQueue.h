#pragma once
// Work handed to the main loop from other threads (a service's own thread delivering its
// events). Any thread may post; the engine runs what was posted once per frame, in order.
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class TaskQueue {
 public:
  void post(std::function<void()> task);
  // Runs the tasks posted before the call, in order; those they post wait for the next run.
  // Returns how many ran.
  size_t runAll();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace eng
