/*
 * Builds the scene that UI tests run in and gives them shorthands for filling it. SetUp brings up
 * the engine, installs the UI module, resets the shared event system and then makes the camera and
 * canvas, so a test can hang objects under canvasObj at once. Panel, FullScreen and CountingButton
 * go through Node, which creates an object with a RectTransform under its parent. An EventLog
 * added to an object shows which pointer events reach it.
 */
#pragma once
// A camera-space canvas over a 1080 × 1920 screen, and small helpers to build UI on it.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIModule.h"
#include "support/EngineFixture.h"

namespace sctest {

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sc::UIModule::Install();
    // The event system is shared by the whole process, so it is reset here and again in TearDown
    // to keep one test's pointers out of the next.
    sc::EventSystem::current().Reset();
    sc::EventSystem::current().sendDragWhileStill = false;
    MakeScene(1080, 1920);
  }
  void TearDown() override {
    EngineTest::TearDown();
    sc::EventSystem::current().Reset();
    // A test may call MakeScene with another size; the screen is global too, so the usual size is
    // put back.
    sc::Screen::SetSize(1080, 1920);
  }

  /// Main camera at z = -10 (half-height 5) and a canvas matched to the width.
  void MakeScene(int w, int h) {
    sc::Screen::SetSize(w, h);
    auto& camObj = sc::GameObject::Create("Main Camera");
    camObj.transform().SetPosition({0, 0, -10});
    camera = &camObj.AddComponent<sc::Camera>();
    camera->isMain = true;
    canvasObj = &sc::GameObject::Create<sc::RectTransform>("Canvas");
    canvas = &canvasObj->AddComponent<sc::Canvas>();
    canvas->worldCamera = camera;
    canvasObj->AddComponent<sc::CanvasScaler>();
    // Comes last, once screen size, camera and scaler are in place, so the canvas is placed
    // without waiting for a frame.
    canvas->UpdateRootTransform();
  }

  // The cast is unchecked: g must have been created with a RectTransform, as Node and MakeScene
  // do.
  static sc::RectTransform& Rt(sc::GameObject& g) { return static_cast<sc::RectTransform&>(g.transform()); }

  /// A UI object centred at `pos` (UI units from its parent's centre) of `size`.
  static sc::GameObject& Node(const std::string& name, sc::GameObject& parent, sc::Vec2 pos = {}, sc::Vec2 size = {100, 100}) {
    auto& g = sc::GameObject::Create<sc::RectTransform>(name, &parent);
    Rt(g).SetAnchoredPosition(pos);
    Rt(g).SetSizeDelta(size);
    return g;
  }
  static sc::Image& Panel(const std::string& name, sc::GameObject& parent, sc::Vec2 pos = {}, sc::Vec2 size = {100, 100}) {
    return Node(name, parent, pos, size).AddComponent<sc::Image>();
  }
  /// Stretched over the whole parent.
  static sc::Image& FullScreen(const std::string& name, sc::GameObject& parent) {
    auto& g = Node(name, parent);
    Rt(g).SetAnchors({0, 0}, {1, 1});
    // With the anchors on the parent's corners the size delta is added to the parent's size, so
    // Node's default of 100 has to go back to zero.
    Rt(g).SetSizeDelta({0, 0});
    return g.AddComponent<sc::Image>();
  }
  /// An image with a button that counts its clicks into `clicks`.
  static sc::Button& CountingButton(const std::string& name, sc::GameObject& parent, int& clicks, sc::Vec2 pos = {},
                                    sc::Vec2 size = {200, 100}) {
    auto& img = Panel(name, parent, pos, size);
    auto& b = img.gameObject().AddComponent<sc::Button>();
    // The listener keeps a reference, so the counter must live as long as the button can be
    // clicked.
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
  static sc::Vec2 At(sc::GameObject& g) { return sc::PointerDriver::ScreenPointOf(g); }

  // Set by MakeScene and replaced by each further call; the fixture does not own these objects.
  sc::Camera* camera = nullptr;
  sc::GameObject* canvasObj = nullptr;
  sc::Canvas* canvas = nullptr;
};

/// Records the pointer events its object receives, with the moving flag of drags.
class EventLog : public sc::Component,
                 public sc::IPointerDownHandler,
                 public sc::IPointerUpHandler,
                 public sc::IPointerClickHandler,
                 public sc::IPointerEnterHandler,
                 public sc::IPointerExitHandler,
                 public sc::IBeginDragHandler,
                 public sc::IDragHandler,
                 public sc::IEndDragHandler {
 public:
  std::vector<std::string> events;
  void OnPointerDown(sc::PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(sc::PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(sc::PointerEventData&) override { events.push_back("click"); }
  void OnPointerEnter(sc::PointerEventData&) override { events.push_back("enter"); }
  void OnPointerExit(sc::PointerEventData&) override { events.push_back("exit"); }
  void OnBeginDrag(sc::PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(sc::PointerEventData& d) override { events.push_back(d.IsPointerMoving() ? "drag" : "drag-still"); }
  void OnEndDrag(sc::PointerEventData&) override { events.push_back("end"); }
  // Matches whole names, so counting "drag" leaves out the "drag-still" entries.
  int Count(const std::string& e) const {
    int n = 0;
    for (auto& x : events) n += x == e;
    return n;
  }
};

}  // namespace sctest
