// Press, click, enter/exit and drag events as a finger produces them through PointerDriver.
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "ui/UiFixture.h"

using namespace sc;
using sctest::EventLog;
using sctest::UiTest;
using Events = std::vector<std::string>;

namespace {

// Drives taps and drags through PointerDriver and checks which handlers hear of them, how often
// and in what order. Buttons count their clicks in an int owned by the test, and EventLog
// components record event names as strings. Screen points are usually taken with At before the
// gesture starts. Between them the tests cover the choice of handler, when a drag takes over a
// press, and handlers that change the scene while being called.
class PointerEventsTest : public UiTest {};

/// Destroys its own object when clicked, like a pop-up closing itself.
class CloseOnClick : public Component, public IPointerClickHandler {
 public:
  // The component is gone once this call returns, so nothing of it may be used afterwards.
  void OnPointerClick(PointerEventData&) override { GameObject::DestroyImmediate(&gameObject()); }
};

// A click is decided at the release: the finger may leave A and come back, but must be on A when
// it lifts. A drag past the threshold cancels the click only when another object takes the drag,
// as the ScrollRect does in the last case. The same wiggle without a scroll view still clicks.
TEST_F(PointerEventsTest, ClickNeedsDownAndUpOnTheSameButton) {
  struct Case {
    const char* name;
    bool inScrollView;
    // A plain function pointer, so the gestures below cannot capture anything and get their points
    // as arguments: the centres of A and B, and a spot with nothing on it.
    void (*gesture)(Vec2 a, Vec2 b, Vec2 empty);
    int wantA, wantB;
  };
  const Case cases[] = {
      {"tap", false, [](Vec2 a, Vec2, Vec2) { PointerDriver::TapAt(a); }, 1, 0},
      {"down and up in one frame", false,
       [](Vec2 a, Vec2, Vec2) {
         Input::PointerDown(a);
         Input::PointerUp(a);
         // Both the press and the release are already registered when this frame runs, so the
         // event system has to handle them together.
         PointerDriver::Hold();
       },
       1, 0},
      {"down on A, up on B", false, [](Vec2 a, Vec2 b, Vec2) { PointerDriver::Drag({a, b}, 0.1f); }, 0, 0},
      {"down on A, up on nothing", false, [](Vec2 a, Vec2, Vec2 e) { PointerDriver::Drag({a, e}, 0.1f); }, 0, 0},
      {"off A and back before the release", false, [](Vec2 a, Vec2, Vec2 e) { PointerDriver::Drag({a, e, a}, 0.1f); }, 1, 0},
      {"a wiggle on A past the drag threshold", false,
       [](Vec2 a, Vec2, Vec2) { PointerDriver::Drag({a, {a.x + 40, a.y}, a}, 0.1f); }, 1, 0},
      {"dragging the list under A takes the gesture", true,
       [](Vec2 a, Vec2, Vec2) { PointerDriver::Drag({a, {a.x + 40, a.y}, a}, 0.1f); }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scene and pointer state are rebuilt for each case, so a press or hover from one gesture
    // cannot leak into the next. canvasObj is read only after MakeScene.
    Engine::Reset();
    EventSystem::current().Reset();
    MakeScene(1080, 1920);
    GameObject* parent = canvasObj;
    if (c.inScrollView) {
      auto& view = Panel("View", *canvasObj, {0, 0}, {1080, 400}).gameObject();
      auto& content = Node("Content", view, {0, 0}, {2000, 400});
      auto& scroll = view.AddComponent<ScrollRect>();
      scroll.content = &Rt(content);
      // The content is 2000 wide in a 1080 view, so the list has room to scroll sideways, the
      // direction in which the gesture moves.
      scroll.vertical = false;
      parent = &content;
    }
    int a = 0, b = 0;
    Button& ba = CountingButton("A", *parent, a, {-300, 0});
    Button& bb = CountingButton("B", *parent, b, {300, 0});
    // The empty point lies 740 pixels above the row of buttons and outside the 400-high scroll
    // view.
    c.gesture(At(ba.gameObject()), At(bb.gameObject()), {540, 1700});
    EXPECT_EQ(a, c.wantA);
    EXPECT_EQ(b, c.wantB);
  }
}

TEST_F(PointerEventsTest, ReboundListenersRunOncePerClickInOrder) {
  int clicks = 0;
  Button& button = CountingButton("Item", *canvasObj, clicks);
  std::vector<int> calls;
  // A pooled item button is rebound every time its group is shown.
  for (int round = 0; round < 3; ++round) {
    // This also drops the counting listener that CountingButton added, which is why clicks stays 0
    // below.
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener([&calls, round] { calls.push_back(round); });
  }
  // The returned id is the handle for removing this one listener; the listener from the last round
  // stays and runs first.
  const int extra = button.onClick.AddListener([&calls] { calls.push_back(100); });
  PointerDriver::TapObject(button.gameObject());
  EXPECT_EQ(calls, (std::vector<int>{2, 100}));
  EXPECT_EQ(clicks, 0);
  button.onClick.RemoveListener(extra);
  PointerDriver::TapObject(button.gameObject());
  EXPECT_EQ(calls, (std::vector<int>{2, 100, 2}));
}

// A disabled button still takes the hit, so the tap does not fall through to Below. The button's
// own flag and its parent group's flag are tried one at a time, and the last tap shows that the
// button clicks once both are on.
TEST_F(PointerEventsTest, NonInteractableButtonSwallowsTheTapWithoutClicking) {
  int below = 0, clicks = 0;
  CountingButton("Below", *canvasObj, below, {0, 0}, {600, 600});
  auto& holder = Node("Holder", *canvasObj, {0, 0}, {1080, 1920});
  Button& button = CountingButton("Button", holder, clicks);
  button.interactable = false;
  PointerDriver::TapObject(button.gameObject());
  button.interactable = true;
  auto& group = holder.AddComponent<CanvasGroup>();
  group.interactable = false;
  PointerDriver::TapObject(button.gameObject());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(below, 0);
  EXPECT_EQ(button.currentState(), Button::State::Disabled);
  group.interactable = true;
  PointerDriver::TapObject(button.gameObject());
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, EventsGoToTheNearestHandlerUpTheHierarchy) {
  auto& outer = Node("Outer", *canvasObj, {0, 0}, {600, 600});
  auto& outerLog = outer.AddComponent<EventLog>();
  auto& inner = Panel("Inner", outer, {0, 0}, {200, 200}).gameObject();  // no handlers of its own
  PointerDriver::TapObject(inner);
  // The tap lands on Inner's image and climbs to Outer, the nearest object with handlers. The exit
  // comes last because a lifted finger is no longer over anything.
  EXPECT_EQ(outerLog.events, (Events{"enter", "down", "up", "click", "exit"}));

  outerLog.events.clear();
  // Inner now handles press and click itself, so these stop there and no longer reach Outer.
  auto& innerLog = inner.AddComponent<EventLog>();
  PointerDriver::TapObject(inner);
  EXPECT_EQ(innerLog.Count("click"), 1);
  EXPECT_EQ(outerLog.Count("click"), 0);
  EXPECT_EQ(outerLog.Count("down"), 0);
  // Enter and exit go to every object from the hit up.
  EXPECT_EQ(outerLog.Count("enter"), 1);
}

TEST_F(PointerEventsTest, SlidingOffAPressedButtonExitsOnce) {
  auto& log = Panel("Button", *canvasObj, {0, 0}, {200, 200}).gameObject().AddComponent<EventLog>();
  const Vec2 p = At(log.gameObject());
  // The button reaches 100 pixels from its centre, so both later points are outside. The first
  // move out sends the exit; the second move and the release must not send another.
  PointerDriver::Drag({p, {p.x, p.y + 400}, {p.x, p.y + 500}}, 0.1f);
  EXPECT_EQ(log.Count("exit"), 1);
  EXPECT_EQ(log.Count("click"), 0);
  EXPECT_EQ(log.events.front(), "enter");
  EXPECT_EQ(log.events.back(), "end");  // the log is also a drag handler: the drag ends on release
}

TEST_F(PointerEventsTest, DragsBeginPastTheThresholdAndReportWhetherThePointerMoves) {
  auto& log = Panel("Stick", *canvasObj, {0, 0}, {400, 400}).gameObject().AddComponent<EventLog>();
  const Vec2 p = At(log.gameObject());
  // Clears the log first, so the expected lists hold the events of one gesture. Both Hold calls
  // keep the finger still for a frame while the drag is on.
  auto gesture = [&] {
    log.events.clear();
    PointerDriver::Down(p);
    PointerDriver::MoveTo({p.x + 5, p.y});   // under the 10-pixel threshold
    PointerDriver::MoveTo({p.x + 30, p.y});  // past it
    PointerDriver::Hold();
    PointerDriver::Hold();
    PointerDriver::MoveTo({p.x + 40, p.y});
    PointerDriver::Up({p.x + 40, p.y});
  };
  gesture();
  // The move to 5 gives nothing, the move to 30 gives begin and drag, the holds give nothing and
  // the move to 40 gives the second drag. The click still arrives because the dragged object is
  // also the pressed one.
  EXPECT_EQ(log.events, (Events{"enter", "down", "begin", "drag", "drag", "up", "click", "end", "exit"}));

  // With this set, each of the two Hold frames adds one drag-still event between the real moves.
  EventSystem::current().sendDragWhileStill = true;
  gesture();
  EXPECT_EQ(log.events,
            (Events{"enter", "down", "begin", "drag", "drag-still", "drag-still", "drag", "up", "click", "end", "exit"}));
}

TEST_F(PointerEventsTest, DriverTapsObjectsByPathAndReportsMissingOnes) {
  int clicks = 0;
  auto& popups = Node("PopUps", *canvasObj, {0, 0}, {1080, 1920});
  CountingButton("ButtonOk", popups, clicks, {200, -500});
  EXPECT_TRUE(PointerDriver::TapObject("PopUps/ButtonOk"));
  EXPECT_EQ(clicks, 1);
  LogCapture log;
  EXPECT_FALSE(PointerDriver::TapObject("PopUps/ButtonNo"));
  EXPECT_TRUE(log.Contains("PopUps/ButtonNo"));
  // A world object is found through the main camera: (1, -2) is 192 px per unit off the centre.
  auto& thing = GameObject::Create("Thing");
  thing.transform().SetPosition({1, -2, 0});
  const Vec2 p = PointerDriver::ScreenPointOf(thing);
  EXPECT_NEAR(p.x, 540 + 192, 0.01f);
  EXPECT_NEAR(p.y, 960 - 384, 0.01f);
}

// The popup dies inside its own click, while the event system is still finishing that tap and
// EventLog on the same object is a click handler too. A second tap at the same point must then
// reach the new button, with no trace left of the old target.
TEST_F(PointerEventsTest, AHandlerMayDestroyWhatThePointerIsOn) {
  auto& popup = Panel("Popup", *canvasObj, {0, 0}, {400, 400}).gameObject();
  popup.AddComponent<CloseOnClick>();
  popup.AddComponent<EventLog>();
  const Vec2 p = At(popup);
  PointerDriver::TapAt(p);
  EXPECT_EQ(GameObject::Find("Popup"), nullptr);
  int clicks = 0;
  CountingButton("Behind", *canvasObj, clicks);
  PointerDriver::TapAt(p);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
