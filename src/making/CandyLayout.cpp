#include "making/CandyLayout.h"

#include <algorithm>
#include <optional>

#include "platform/input/Input.h"  // Screen

namespace candy {

Layout Layout::ForScreen(int width, int height) {
  Layout l;
  const float w = static_cast<float>(std::max(1, width));
  const float h = static_cast<float>(std::max(1, height));
  // Portrait canvases are 1080 wide; landscape (and square) ones 1920 tall (the canvas scaler's
  // orientation mode).
  l.canvas = w >= h ? sc::Vec2{1920 * w / h, 1920} : sc::Vec2{1080, 1080 * h / w};
  l.uiPerWorld = l.canvas.y / 10;
  l.halfWidth = l.canvas.x / 2 / l.uiPerWorld;
  l.machineScale = l.uiPerWorld / kDesignUiPerWorld;

  // The decorated candy reaches from its stick's lower end to the top of its bag. It keeps its
  // world size where it fits between the bars, and parks at the usual height where that clears
  // the menus; a short screen gets a smaller candy, parked just above the menus.
  constexpr float kCandyHeight = kCottonCentreAboveStick + kBagFromCotton.y + kBagSize.y / 2;
  const float low = -l.canvas.y / 2 + kBottomMenusHeight + kCandyMargin;
  const float high = l.canvas.y / 2 - kTopBarHeight - kCandyMargin;
  // No portrait shape is short enough for this floor; it keeps something on the screen anyway.
  l.candyScale = std::max(0.25f, std::min(l.machineScale, (high - low) / kCandyHeight));
  float stick = kParkedStickY * l.uiPerWorld;
  stick = std::min(std::max(stick, low), high - kCandyHeight * l.candyScale);
  l.parkedStickY = stick / l.uiPerWorld;
  return l;
}

namespace {
std::optional<Layout>& Kept() {
  static std::optional<Layout> kept;
  return kept;
}
}  // namespace

Layout Layout::ForNewScene() { return *(Kept() = ForScreen(sc::Screen::width(), sc::Screen::height())); }

Layout Layout::Current() { return Kept() ? *Kept() : ForScreen(sc::Screen::width(), sc::Screen::height()); }

}  // namespace candy
