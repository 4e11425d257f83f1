#include "engine/ads/EventCourier.h"

namespace eng {

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)

EventCourier::~EventCourier() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void EventCourier::deliver(const std::function<void()>& delivery) {
  if (!delivery) return;
  std::unique_lock<std::mutex> lock(mutex_);
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  // One delivery at a time; the caller is the main loop, so nothing else waits here.
  pending_ = &delivery;
  const uint64_t ticket = delivered_ + 1;
  wake_.notify_one();
  done_.wait(lock, [&] { return delivered_ >= ticket; });
}

void EventCourier::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || pending_; });
    if (!pending_) return;  // stopping, with nothing left to deliver
    const std::function<void()>* delivery = pending_;
    pending_ = nullptr;
    lock.unlock();
    (*delivery)();
    lock.lock();
    ++delivered_;
    done_.notify_all();
  }
}

#else

EventCourier::~EventCourier() = default;

void EventCourier::deliver(const std::function<void()>& delivery) {
  if (delivery) delivery();
}

#endif

}  // namespace eng
