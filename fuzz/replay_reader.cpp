// The replay file reader (--replay). The input is the file's text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Check.h"
#include "platform/app/Replay.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sc::Runtime runtime;  // every input of this process runs in it (the feeding steps Input)
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  sc::Recording r;
  std::string error;
  if (!sc::Recording::Parse(text, r, error)) {
    // One line that names a line of the file (or the one after its last).
    CHECK(error.rfind("line ", 0) == 0 && error.find('\n') == std::string::npos);
    const long long line = std::atoll(error.c_str() + 5);
    long long lines = 0;
    for (char c : text) lines += c == '\n';
    CHECK(line >= 1 && line <= lines + 1);
    return 0;
  }
  // What is accepted is a recording a replay can run: inputs in frame order from the first
  // frame's step, finite steps and positions, an end at or after the last input.
  long long last = 0;
  for (size_t i = 0; i < r.events.size(); ++i) {
    const sc::ReplayEvent& e = r.events[i];
    if (i == 0) CHECK(e.frame == 1 && e.kind == sc::ReplayEvent::Kind::Frame);
    CHECK(e.frame >= last);
    CHECK(std::isfinite(e.step) && e.step >= 0);
    CHECK(std::isfinite(e.pos.x) && std::isfinite(e.pos.y));
    last = e.frame;
  }
  CHECK(r.endFrame >= last);
  CHECK(r.endFrame == 0 || !r.events.empty());
  // It writes back to a text that reads as the same recording, and writes the same again.
  const std::string again = r.Format();
  sc::Recording back;
  CHECK(sc::Recording::Parse(again, back, error));
  CHECK(back.seed == r.seed && back.flags == r.flags && back.clock == r.clock && back.store == r.store);
  CHECK(back.events == r.events && back.endFrame == r.endFrame && back.endNote == r.endNote);
  CHECK(back.Format() == again);
  // And it feeds: each frame with inputs gets its own step.
  sc::ReplayPlayer player(std::move(back));
  sc::Input::Reset();
  for (const sc::ReplayEvent& e : r.events) {
    const double step = player.Feed(e.frame, [](const sc::ReplayEvent&) {});
    CHECK(step == e.step);
    sc::Input::BeginFrame();
  }
  return 0;
}
