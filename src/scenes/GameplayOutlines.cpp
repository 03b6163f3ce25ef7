#include <cmath>
#include <vector>

#include "making/Gameplay.h"
#include "platform/physics/EdgeCollider2D.h"
#include "scenes/GameplayParts.h"

using namespace sc;

namespace gameplay_parts {
namespace {

std::vector<Vec2> ShapeOutline(int shape) {
  std::vector<Vec2> pts;
  const int n = 40;
  for (int i = 0; i < n; ++i) {
    const float a = 6.2831853f * i / n;
    float x = std::cos(a), y = std::sin(a), r = 1.45f;
    switch (shape) {
      case 2: {  // heart
        const float t = a;
        x = 16 * std::pow(std::sin(t), 3) / 17.0f;
        y = (13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)) / 17.0f + 0.1f;
        r = 1.55f;
        break;
      }
      case 3: {  // star: five points
        const float k = 0.5f + 0.5f * std::cos(5 * (a - 1.5707963f));
        r = 0.85f + 0.65f * k;
        break;
      }
      case 4: {  // bear head: a round face with two ears
        for (float ear : {2.2f, 0.95f})
          if (std::fabs(a - ear) < 0.35f) r = 1.45f + 0.3f * std::cos((a - ear) / 0.35f * 1.5707963f);
        break;
      }
      default:
        r = 1.45f + 0.07f * std::cos(7 * a);  // a soft cloud edge
        break;
    }
    pts.push_back({x * r, y * r});
  }
  return pts;
}

GameObject& Outline(const std::string& name, GameObject& parent, std::vector<Vec2> points, Vec2 at) {
  auto& go = GameObject::Create(name, &parent);
  go.transform().SetLocalPosition({at.x, at.y, 0});
  auto& edge = go.AddComponent<EdgeCollider2D>();
  edge.SetPoints(std::move(points), true);
  go.SetActive(false);
  return go;
}

}  // namespace

void BuildOutlines(Image& cotton, GameObject& canvas, Gameplay& gp, const candy::Layout& layout) {
  // Physical outlines of the candy: per shape in the first decorating stage, one for the second.
  // They hang on the cotton itself (in its UI units), so they fit it on every screen shape.
  constexpr float kUiPerOutlineUnit = 600.0f / 3.125f;  // the outlines are drawn for a 3.125-wide ball
  const Vec2 centre{0, 600.0f * (0.5f - 0.12f)};         // the ball's middle above its pivot
  for (int s = 1; s <= 4; ++s) {
    std::vector<Vec2> pts = ShapeOutline(s);
    for (Vec2& p : pts) p = p * kUiPerOutlineUnit;
    gp.shapeEdgeColliders.push_back(&Outline(N("ShapeOutline", s), cotton.gameObject(), std::move(pts), centre));
  }
  // The second stage keeps toys on the screen, between the top bar and the menu.
  const float halfW = 540.0f - 22.0f;
  const float halfH = layout.canvas.y / 2;
  gp.shapeEdgeColliders.push_back(&Outline(
      "Stage2Outline", canvas, {{-halfW, -halfH + 77}, {halfW, -halfH + 77}, {halfW, halfH - 211}, {-halfW, halfH - 211}},
      {0, 0}));
}

}  // namespace gameplay_parts
