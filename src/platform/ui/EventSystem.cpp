/*
 * Turns the frame's queued pointer events into handler calls on UI objects. Process replays downs
 * and ups in order; for each, Point raycasts and stores what is under the pointer in data_, and
 * then Press or Release acts on it. A pointer still held at the end of the frame goes through
 * Point, Move and Drag. Point must come first, because the other steps read the position, delta
 * and raycast it leaves in data_. Handlers run in the middle of these steps and may destroy
 * objects, so targets needed after a call are mostly held as Ref and tested again.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/WorldRectCache.h"

namespace sc {
namespace {
// Sibling indices from `top` down to `obj`: the larger path draws later (a child after its parent).
std::vector<int> DrawPath(const GameObject& top, const GameObject& obj) {
  // `top` adds no index of its own, so a graphic on the canvas object itself gets an empty path,
  // which compares less than its children's.
  std::vector<int> path;
  for (const GameObject* g = &obj; g && g != &top; g = g->parent()) path.push_back(g->transform().GetSiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

int ComponentIndex(const GameObject& obj, const Component& comp) {
  const auto& comps = obj.components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == &comp) return static_cast<int>(i);
  return 0;
}

// Nearest object that holds both, which may be `a` or `b` itself. Null when either is null or they
// share no ancestor; the caller then leaves and enters whole chains.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->parent())
    for (GameObject* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}
}  // namespace

namespace {
struct EventSystemState {
  std::unique_ptr<EventSystem> system;
};
}  // namespace

EventSystem& EventSystem::current() {
  auto& s = Runtime::Get().Module<EventSystemState>();
  if (!s.system) s.system.reset(new EventSystem());
  return *s.system;
}

int EventSystem::pixelDragThreshold() const {
  // As a finger sees it: a portrait screen's width, or a landscape one's height at 1920 of it.
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // With the default 10, a 1080x1920 screen gives 10 pixels and a 1920x1080 one gives 5.625,
  // rounded to 6.
  const float t = dragThresholdAt1080 * (w >= h ? h / 1920.0f : w / 1080.0f);
  return std::max(1, static_cast<int>(std::lround(t)));
}

void EventSystem::RaycastAll(Vec2 sp, std::vector<RaycastResult>& out) {
  struct Hit {
    RaycastResult result;
    float cameraDepth;
    const Canvas* sorter;
    uint64_t canvasOrder;
    std::vector<int> path;
    int component;
  };
  // Worked out once per canvas and per object in this pass, not once per graphic.
  struct CanvasInfo {
    Canvas* sorter = nullptr;
    Camera* camera = nullptr;
    Vec3 point;
  };
  std::unordered_map<Canvas*, CanvasInfo> canvases;
  WorldRectCache places;
  std::vector<Hit> hits;
  const std::vector<Graphic*> graphics = Graphic::AllEnabled();
  for (Graphic* g : graphics) {
    if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
    Canvas* cv = g->canvas();
    if (!cv) continue;
    auto it = canvases.find(cv);
    if (it == canvases.end()) {
      CanvasInfo info;
      // A disabled canvas is stored too, with a null camera, so its graphics drop out at the
      // camera test below.
      if (cv->isActiveAndEnabled()) {
        info.sorter = &cv->sortingCanvas();
        info.camera = info.sorter->rootCanvas()->eventCamera();
        if (info.camera) info.point = info.camera->ScreenToWorldPoint({sp.x, sp.y, 0});
      }
      it = canvases.emplace(cv, info).first;
    }
    const CanvasInfo& info = it->second;
    // The rect test comes before Raycast, so the walk up through filters and groups is made just
    // for graphics under the point.
    if (!info.camera || !places.Get(g->gameObject()).Contains(info.point) || !g->Raycast(sp, info.camera)) continue;
    Camera* cam = info.camera;
    Hit h;
    h.result.gameObject = &g->gameObject();
    h.result.graphic = g;
    h.result.camera = cam;
    h.result.screenPosition = sp;
    // The depth from the camera to the graphic, so that worldPosition lands at the graphic's own
    // depth.
    const float distance = places.Get(g->gameObject()).world.tz - cam->transform().position().z;
    h.result.worldPosition = cam->ScreenToWorldPoint({sp.x, sp.y, distance});
    h.result.sortingOrder = info.sorter->sortingOrder;
    h.cameraDepth = cam->depth;
    h.sorter = info.sorter;
    h.canvasOrder = info.sorter->enableOrder();
    h.path = DrawPath(info.sorter->gameObject(), g->gameObject());
    h.component = ComponentIndex(g->gameObject(), *g);
    h.result.depth = static_cast<int>(h.path.size());
    hits.push_back(std::move(h));
  }
  // Each key is compared in descending order, as what draws later is hit first. Paths compare
  // index by index: {2, 0} comes before {2}, its parent, and {2} before {1, 5}.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
    // Paths start at the sorting canvas, so they can be compared just between graphics that share
    // one; different canvases are settled here.
    if (a.sorter != b.sorter) return a.canvasOrder > b.canvasOrder;
    if (a.path != b.path) return a.path > b.path;
    return a.component > b.component;
  });
  out.clear();
  for (auto& h : hits) out.push_back(std::move(h.result));
}

RaycastResult EventSystem::RaycastTop(Vec2 sp) {
  std::vector<RaycastResult> all;
  RaycastAll(sp, all);
  return all.empty() ? RaycastResult{} : all.front();
}

bool EventSystem::IsPointerOverGameObject() {
  // One raycast serves the whole frame, and Point fills the same cache. Canvases are updated first
  // so that the raycast sees current placements.
  if (overFrame_ != Time::frameCount()) {
    Canvas::ForceUpdateCanvases();
    overCached_ = RaycastTop(Input::mousePosition().xy()).isValid();
    overFrame_ = Time::frameCount();
  }
  return overCached_;
}

void EventSystem::Reset() {
  data_ = PointerEventData{};
  pressed_ = false;
  hovered_.clear();
  // No frame count matches -1, so the next query raycasts again.
  overFrame_ = -1;
}

void EventSystem::Point(Vec2 pos) {
  // The delta needs the old position, so it is taken before the position is overwritten.
  data_.delta = pos - data_.position;
  data_.position = pos;
  data_.pointerCurrentRaycast = RaycastTop(pos);
  overFrame_ = Time::frameCount();
  overCached_ = data_.pointerCurrentRaycast.isValid();
}

void EventSystem::Process() {
  // Before Start and Update: new behaviours see canvases placed in front of their cameras.
  Canvas::ForceUpdateCanvases();
  // Presses and releases in the order they came, each where it happened: a slow frame may
  // hold a whole tap, or one press's end and the next one's start.
  int count = 0;
  const InputEvent* events = Input::FrameEvents(count);
  bool pressedNow = false;
  for (int i = 0; i < count; ++i) {
    const InputEvent& e = events[i];
    if (e.kind == InputKind::Down) {
      // The old press still gets its PointerUp and exits, but no click, before the new one
      // overwrites its state.
      if (pressed_) Release(false);  // its release was never seen
      data_.used = false;
      Point(e.pos);
      // Point measured the jump from wherever the pointer was last, which is not movement of this
      // press.
      data_.delta = {};
      Press();
      pressedNow = true;
    } else if (e.kind == InputKind::Up && pressed_) {
      data_.used = false;
      Point(e.pos);
      Release(true);
      pressedNow = false;
    }
  }
  // A tap that began and ended within the frame is complete by now; just a pointer still held goes
  // on to Move and Drag.
  if (!pressed_) return;
  if (!Input::GetMouseButton(0)) {  // let go without a release (input reset)
    Release(false);
    return;
  }
  const Vec2 pos = Input::mousePosition().xy();
  // If the pointer has already moved on from the press position within this frame, that movement
  // is handled now and not lost.
  if (pressedNow && pos == data_.position) return;  // the press's own frame moves nothing
  data_.used = false;
  Point(pos);
  Move();
  Drag();
}

void EventSystem::Press() {
  data_.eligibleForClick = true;
  data_.dragging = false;
  data_.useDragThreshold = true;
  data_.pressPosition = data_.position;
  data_.pointerPressRaycast = data_.pointerCurrentRaycast;
  pressed_ = true;

  Ref<GameObject> over = data_.pointerCurrentRaycast.gameObject;
  // Enter events go out before the down event, so handlers see the pointer arrive first.
  HandleEnterExit(over.get());
  GameObject* pressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over.get(), data_, &IPointerDownHandler::OnPointerDown);
  // With no down handler above the hit, the click handler takes the press. Release clicks just
  // when the click handler under the pointer is this same object, so a child that handles down
  // itself keeps a click handler on its parent from firing.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());

  const float now = static_cast<float>(Time::unscaledTime());
  if (pressed && data_.pointerPress == pressed && now - data_.clickTime < 0.3f)
    ++data_.clickCount;
  else
    data_.clickCount = 1;
  data_.clickTime = now;
  data_.pointerPress = pressed;
  data_.rawPointerPress = over;
  // Chosen at press time and kept for the gesture, so the drag stays with this object after the
  // pointer leaves it.
  data_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over.get());
  if (GameObject* d = data_.pointerDrag.get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(d, data_, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Release(bool allowClick) {
  // OnPointerUp may destroy the pressed object; the Ref then turns null and the click is skipped.
  Ref<GameObject> press = data_.pointerPress;
  ExecuteEvents::Execute<IPointerUpHandler>(press.get(), data_, &IPointerUpHandler::OnPointerUp);
  if (allowClick && data_.eligibleForClick && press) {
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data_.pointerCurrentRaycast.gameObject.get());
    if (clickHandler && clickHandler == press.get())
      ExecuteEvents::Execute<IPointerClickHandler>(press.get(), data_, &IPointerClickHandler::OnPointerClick);
  }
  // Sent after up and click and before the fields are cleared, so OnEndDrag still sees dragging
  // true and its pointerDrag.
  if (data_.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(data_.pointerDrag.get(), data_, &IEndDragHandler::OnEndDrag);
  data_.dragging = false;
  data_.eligibleForClick = false;
  data_.pointerPress = nullptr;
  data_.rawPointerPress = nullptr;
  data_.pointerDrag = nullptr;
  pressed_ = false;
  // A lifted finger is over nothing.
  HandleEnterExit(nullptr);
}

void EventSystem::Move() { HandleEnterExit(data_.pointerCurrentRaycast.gameObject.get()); }

void EventSystem::Drag() {
  Ref<GameObject> drag = data_.pointerDrag;
  if (!drag) return;
  const bool moving = data_.IsPointerMoving();
  if (!data_.dragging && moving) {
    const Vec2 d = data_.position - data_.pressPosition;
    const float t = static_cast<float>(pixelDragThreshold());
    // Squared lengths are compared, and reaching the threshold is enough: with 10 pixels, a move
    // of (6, 8) gives 36 + 64 = 100 and starts the drag.
    if (!data_.useDragThreshold || d.x * d.x + d.y * d.y >= t * t) {
      ExecuteEvents::Execute<IBeginDragHandler>(drag.get(), data_, &IBeginDragHandler::OnBeginDrag);
      // Set after OnBeginDrag returns, so that handler still sees dragging false. The first OnDrag
      // follows in this same call.
      data_.dragging = true;
    }
  }
  // `drag` is tested again because OnBeginDrag may have destroyed it.
  if (!data_.dragging || !drag || (!moving && !sendDragWhileStill)) return;
  // An object that is both pressed and dragged keeps its press, so releasing over it can still
  // click.
  if (data_.pointerPress && data_.pointerPress != drag) {
    // Dragging something else (a list under a button): the press is over, no click follows.
    ExecuteEvents::Execute<IPointerUpHandler>(data_.pointerPress.get(), data_, &IPointerUpHandler::OnPointerUp);
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(drag.get(), data_, &IDragHandler::OnDrag);
}

void EventSystem::HandleEnterExit(GameObject* target) {
  // Hovered objects that died are forgotten silently.
  hovered_.erase(std::remove_if(hovered_.begin(), hovered_.end(), [](const Ref<GameObject>& r) { return !r; }),
                 hovered_.end());
  GameObject* current = data_.pointerEnter.get();
  // Leaving everything, or starting with no live current object. Whatever is still in hovered_
  // gets its exit, including surviving parents of an object that died under the pointer.
  if (!target || !current) {
    // The list is copied and emptied before the calls, so exit handlers can't disturb the loop by
    // changing hovered_.
    auto leaving = hovered_;
    hovered_.clear();
    Ref<GameObject> targetRef = target;
    for (auto& h : leaving)
      ExecuteEvents::Execute<IPointerExitHandler>(h.get(), data_, &IPointerExitHandler::OnPointerExit);
    // An exit handler may have destroyed the target; it is then null and nothing is entered.
    target = targetRef.get();
    data_.pointerEnter = nullptr;
    if (!target) return;
    current = nullptr;
  }
  if (current == target) return;
  // Handlers may destroy objects: everything kept across their calls is a Ref.
  Ref<GameObject> targetRef = target;
  Ref<GameObject> common = CommonRoot(current, target);
  std::vector<Ref<GameObject>> leaving;
  // Both chains stop below the common ancestor, which stays hovered without events. Going from C
  // in A/B/C to D in A/D exits C, then B, and enters D; A hears nothing.
  for (GameObject* g = current; g && g != common.get(); g = g->parent()) leaving.emplace_back(g);
  std::vector<Ref<GameObject>> entering;
  for (GameObject* g = target; g && g != common.get(); g = g->parent()) entering.emplace_back(g);
  for (auto& l : leaving) {
    // Taken off the list before its handler runs, so a nested call does not send the exit twice.
    hovered_.erase(std::remove(hovered_.begin(), hovered_.end(), l), hovered_.end());
    ExecuteEvents::Execute<IPointerExitHandler>(l.get(), data_, &IPointerExitHandler::OnPointerExit);
  }
  data_.pointerEnter = targetRef;
  for (auto& e : entering) {
    // An earlier enter handler may have destroyed this object.
    if (!e) continue;
    hovered_.push_back(e);
    ExecuteEvents::Execute<IPointerEnterHandler>(e.get(), data_, &IPointerEnterHandler::OnPointerEnter);
  }
}

}  // namespace sc
