#include "platform/app/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <malloc.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/ui/PointerDriver.h"

extern "C" {
// web/library.js
int sugarcloud_relay_pointer(int phase, double x, double y, int width, int height);

// The tab was hidden: pause and save now, since the page gets no frames until it is shown
// again (the window's "shown" event then resumes the game).
EMSCRIPTEN_KEEPALIVE void sugarcloud_page_hidden() { sc::Application::NotifyPause(true); }

// The browser's back (a phone's back key), caught by the page's history entry.
EMSCRIPTEN_KEEPALIVE void sugarcloud_back() { sc::Input::PressBack(); }

// For the page and its tests: where the game is, and how much of the heap it uses.
EMSCRIPTEN_KEEPALIVE const char* sugarcloud_active_scene() {
  static std::string name;
  name = sc::SceneManager::GetActiveScene().name();
  return name.c_str();
}
EMSCRIPTEN_KEEPALIVE double sugarcloud_heap_bytes() { return static_cast<double>(mallinfo().uordblks); }
// Where an active object (a name or a path) is on the screen, for a test to touch it: 1, with
// the point (pixels, y up) and the screen's size in out[0..3]; or 0.
EMSCRIPTEN_KEEPALIVE int sugarcloud_find(const char* path, float* out) {
  sc::GameObject* obj = sc::GameObject::Find(path);
  if (!obj || !obj->activeInHierarchy()) return 0;
  const sc::Vec2 p = sc::PointerDriver::ScreenPointOf(*obj);
  out[0] = p.x;
  out[1] = p.y;
  out[2] = static_cast<float>(sc::Screen::width());
  out[3] = static_cast<float>(sc::Screen::height());
  return 1;
}
}

namespace sc {

bool WebPage::RelayPointer(Pointer phase, Vec2 screen) {
  return sugarcloud_relay_pointer(static_cast<int>(phase), screen.x, screen.y, Screen::width(), Screen::height()) != 0;
}

}  // namespace sc
#endif
