#pragma once
// What the game and the browser page say to each other. Only the browser build has a page;
// elsewhere nothing is relayed.
#include "platform/core/Math.h"

namespace sc {

class WebPage {
 public:
  enum class Pointer { Down = 0, Move = 1, Up = 2 };
  /// Hands a made-up pointer event (the autoplayer's) to the page, for a browser test to send
  /// back as a real touch. False when the page takes none: the caller feeds Input itself.
  static bool RelayPointer(Pointer phase, Vec2 screen);
};

#ifndef __EMSCRIPTEN__
inline bool WebPage::RelayPointer(Pointer, Vec2) { return false; }
#endif

}  // namespace sc
