#include "making/CandyLayout.h"

#include <algorithm>

#include "platform/input/Input.h"  // Screen

namespace candy {

Layout Layout::ForScreen(int width, int height) {
  Layout l;
  const float w = static_cast<float>(std::max(1, width));
  const float h = static_cast<float>(std::max(1, height));
  l.canvas = {1080, 1080 * h / w};
  l.uiPerWorld = l.canvas.y / 10;
  l.halfWidth = l.canvas.x / 2 / l.uiPerWorld;
  l.machineScale = l.uiPerWorld / kDesignUiPerWorld;

  // The decorated candy reaches from its stick's lower end to the top of its bag. It keeps its
  // world size where it fits between the bars, and parks at the usual height where that clears
  // the menus; a short screen gets a smaller candy, parked just above the menus.
  constexpr float kCandyHeight = kCottonCentreAboveStick + kBagFromCotton.y + kBagSize.y / 2;
  const float low = -l.canvas.y / 2 + kBottomMenusHeight + kCandyMargin;
  const float high = l.canvas.y / 2 - kTopBarHeight - kCandyMargin;
  // A landscape screen has no room at all; a quarter-size candy still shows something.
  l.candyScale = std::max(0.25f, std::min(l.machineScale, (high - low) / kCandyHeight));
  float stick = kParkedStickY * l.uiPerWorld;
  stick = std::min(std::max(stick, low), high - kCandyHeight * l.candyScale);
  l.parkedStickY = stick / l.uiPerWorld;
  return l;
}

Layout Layout::Current() { return ForScreen(sc::Screen::width(), sc::Screen::height()); }

}  // namespace candy
