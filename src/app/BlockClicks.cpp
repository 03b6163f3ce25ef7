#include "app/BlockClicks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void BlockClicks::Awake() {
  Instance = this;
  FindPanel();
}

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
  StopAllCoroutines();
  StartCoroutine(DelayedSwitch(time, block));
}

bool BlockClicks::IsBlocking() const { return BlockAll && BlockAll->blocksRaycasts; }

sc::Routine BlockClicks::DelayedSwitch(float time, bool block) {
  FindPanel();
  co_await sc::WaitForSeconds{time};
  if (FindPanel()) BlockAll->blocksRaycasts = block;
}

const sc::MessageTable& BlockClicks::Messages() const {
  static const sc::MessageTable t =
      sc::MessageTable::For<BlockClicks>().Handler("SetBlockAll", &BlockClicks::SetBlockAll);
  return t;
}
