/*
 * Blocks and unblocks taps through the canvas group of the scene's "BlockAll" object, at once or
 * after a delay, and answers a tap made while blocked with sparkles and a ring. The static calls
 * go to the instance that woke last and do nothing when there is none.
 */
#include "app/BlockClicks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

void BlockClicks::Awake() {
  Instance = this;
  FindPanel();
}

// Keeps the panel once found and searches again only while it has none.
bool BlockClicks::FindPanel() {
  if (BlockAll) return true;
  if (sc::GameObject* panel = sc::GameObject::Find("BlockAll")) BlockAll = panel->GetComponent<sc::CanvasGroup>();
  if (!BlockAll) sc::Log::Warning("BlockClicks: no active \"BlockAll\" panel with a canvas group in this scene");
  return static_cast<bool>(BlockAll);
}

void BlockClicks::SetBlockAll(bool block) {
  if (FindPanel()) BlockAll->blocksRaycasts = block;
}

void BlockClicks::SetBlockAllDelay(float time, bool block) {
  // A new delayed switch replaces the one still waiting; SetBlockAll does not cancel it.
  StopAllCoroutines();
  StartCoroutine(DelayedSwitch(time, block));
}

void BlockClicks::Block(bool block) {
  if (Instance) Instance->SetBlockAll(block);
}

void BlockClicks::BlockDelay(float time, bool block) {
  if (Instance) Instance->SetBlockAllDelay(time, block);
}

bool BlockClicks::IsBlocking() const { return BlockAll && BlockAll->blocksRaycasts; }

void BlockClicks::AnswerSwallowedTap(sc::Vec2 screen) {
  if (!IsBlocking()) return;
  sc::Canvas* canvas = BlockAll->gameObject().GetComponentInParent<sc::Canvas>();
  sc::Camera* cam = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
  if (!cam) cam = sc::Camera::main();
  if (!cam) return;
  const sc::Vec3 at = cam->ScreenToWorldPoint({screen.x, screen.y, 10});
  // Moves an effect under the finger but keeps its own depth.
  auto place = [&](sc::Transform& t) { t.SetPosition({at.x, at.y, t.position().z}); };
  if (tapSparkles) {
    place(tapSparkles->transform());
    tapSparkles->Emit(kAnswerSparkles);
  }
  if (tapRing) {
    place(tapRing->transform());
    tapRing->Play("Answer", 0, 0);
  }
}

sc::Routine BlockClicks::DelayedSwitch(float time, bool block) {
  FindPanel();
  co_await sc::WaitForSeconds{time};
  // Looks again, since the panel may have gone during the wait.
  if (FindPanel()) BlockAll->blocksRaycasts = block;
}

const sc::MessageTable& BlockClicks::Messages() const {
  static const sc::MessageTable t =
      sc::MessageTable::For<BlockClicks>().Handler("SetBlockAll", &BlockClicks::SetBlockAll);
  return t;
}
