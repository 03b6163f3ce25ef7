#pragma once
// A draw context that keeps what is drawn instead of drawing it: textured triangles and
// filled rectangles, in order.
#include <algorithm>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"

namespace sctest {

class RecordingDrawContext : public sc::DrawContext {
 public:
  struct Draw {
    bool fill = false;
    const sc::Texture2D* texture = nullptr;  // triangles only; null for plain colour
    std::vector<sc::DrawVertex> vertices;    // triangles only
    sc::Rect rect;                           // fills only, world units
    sc::Color color;                         // fills only
  };

  explicit RecordingDrawContext(const sc::Camera& camera) : camera_(camera) {}
  const sc::Camera& camera() const override { return camera_; }
  void DrawTriangles(const sc::Texture2D* texture, const sc::DrawVertex* vertices, int vertexCount, const int*,
                     int) override {
    Draw d;
    d.texture = texture;
    d.vertices.assign(vertices, vertices + vertexCount);
    draws.push_back(std::move(d));
  }
  void FillRect(sc::Rect world, sc::Color color) override {
    Draw d;
    d.fill = true;
    d.rect = world;
    d.color = color;
    draws.push_back(std::move(d));
  }
  void PushClipRect(sc::Rect) override {}
  void PopClipRect() override {}

  /// What `camera` draws in a frame: the world drawables it sees, then the canvases.
  void DrawFrame(sc::Camera& camera) {
    for (const sc::Drawable::WorldEntry& e : sc::Drawable::World())
      if (e.owner->isActiveAndEnabled() && camera.Sees(e.owner->gameObject().layer())) e.drawable->Draw(*this);
    std::vector<sc::RenderLayer*> layers = sc::RenderLayer::All();
    std::stable_sort(layers.begin(), layers.end(), [](auto* a, auto* b) { return a->renderOrder() < b->renderOrder(); });
    for (sc::RenderLayer* layer : layers) layer->RenderWith(camera, *this);
  }
  int fills() const {
    return static_cast<int>(std::count_if(draws.begin(), draws.end(), [](const Draw& d) { return d.fill; }));
  }

  std::vector<Draw> draws;

 private:
  const sc::Camera& camera_;
};

}  // namespace sctest
