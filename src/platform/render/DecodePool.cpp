/*
 * Decodes PNG files to pixels on up to three background threads, or inside Submit where there are
 * none. Whoever moves a job from queued to running does its work, so a caller of Finish either
 * decodes on its own thread or waits for the one that began.
 */
#include "platform/render/DecodePool.h"

#include <algorithm>

#include "platform/core/Background.h"
#include "platform/render/PngFile.h"

namespace sc {

void ArtDecoding::RunIfQueued() {
  int queued = kQueued;
  if (!state.compare_exchange_strong(queued, kRunning)) return;
  if (auto t = PngFile::Read(path, error)) {
    width = t->width_;
    height = t->height_;
    data = std::move(t->data_);
  } else if (error.empty()) {
    error = "can't be decoded";
  }
  {
    // Without the lock, the store could fall between a waiter's check and its sleep, and the
    // wake-up would be lost.
    std::lock_guard lock(mutex);
    state.store(kDone);
  }
  finished.notify_all();
}

void ArtDecoding::Finish() {
  RunIfQueued();
  std::unique_lock lock(mutex);
  finished.wait(lock, [&] { return done(); });
}

DecodePool& DecodePool::Get() {
  static DecodePool pool;
  return pool;
}

void DecodePool::Submit(std::shared_ptr<ArtDecoding> job) {
  if constexpr (!kHasThreads) {
    job->RunIfQueued();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (threads_.empty()) {
      const unsigned cores = std::thread::hardware_concurrency();
      // 2 cores give 1 worker, 8 give 3; an unknown count (0) gives 1.
      const unsigned n = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
      for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { Work(); });
    }
    queue_.push_back(std::move(job));
    ++unfinished_;
  }
  wake_.notify_one();
}

void DecodePool::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return unfinished_ == 0; });
}

DecodePool::~DecodePool() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void DecodePool::Work() {
  for (;;) {
    std::shared_ptr<ArtDecoding> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    if (job.use_count() > 1) job->RunIfQueued();  // else its texture is gone
    // Released before the count drops, so the pool holds no finished job once WaitUntilIdle
    // returns.
    job.reset();
    {
      std::lock_guard lock(mutex_);
      if (--unfinished_ == 0) idle_.notify_all();
    }
  }
}

}  // namespace sc
