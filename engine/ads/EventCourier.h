#pragma once
// Carries a service's event deliveries to a thread of its own, as a real advertising
// service delivers them, and waits for each delivery to finish, so that runs stay
// repeatable frame for frame. A build without threads (a browser's by default) delivers on
// the caller's thread instead.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

class EventCourier {
 public:
  EventCourier() = default;
  ~EventCourier();
  EventCourier(const EventCourier&) = delete;
  EventCourier& operator=(const EventCourier&) = delete;

  // Runs delivery on the courier's thread and returns once it has run.
  void deliver(const std::function<void()>& delivery);

 private:
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void()>* pending_ = nullptr;
  uint64_t delivered_ = 0;
  bool stopping_ = false;
  std::thread thread_;
#endif
};

}  // namespace eng
