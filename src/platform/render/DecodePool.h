#pragma once
// Art decoded off the main thread: one decoding of a file's pixels (ArtDecoding) and the few
// process-wide threads that work through them (DecodePool). Texture2D's file art uses them.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sc {

// One decoding of a file's pixels, shared by the texture that wants them and the background
// thread that may do the work. Whichever thread starts it first does it; the other waits.
struct ArtDecoding {
  enum : int { kQueued, kRunning, kDone };
  std::string path;
  long long submittedInFrame = -1;  // the renderer's frame that asked for it in the background
  std::atomic<int> state{kQueued};
  std::mutex mutex;
  std::condition_variable finished;
  // Written before `state` becomes kDone, read only after.
  std::vector<uint8_t> data;
  int width = 0, height = 0;
  std::string error;

  bool done() const { return state.load() == kDone; }
  void RunIfQueued();
  void Finish();
};

// A few threads that decode art for frames that would rather not wait for it.
class DecodePool {
 public:
  static DecodePool& Get();
  void Submit(std::shared_ptr<ArtDecoding> job);
  void WaitUntilIdle();
  ~DecodePool();

 private:
  DecodePool() = default;
  void Work();
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  int unfinished_ = 0;  // queued or being decoded
  std::deque<std::shared_ptr<ArtDecoding>> queue_;
  std::vector<std::thread> threads_;
  bool stop_ = false;
};

}  // namespace sc
