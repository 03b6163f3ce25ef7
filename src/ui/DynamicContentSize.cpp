/*
 * Sizes a list's content to its children and places them one by one along the chosen axis.
 * SetSizeAndChildern only starts the coroutine; the measuring and placing happen at the end of the
 * frame.
 */
#include "ui/DynamicContentSize.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {
sc::RectTransform* RectOf(sc::Transform* t) { return dynamic_cast<sc::RectTransform*>(t); }

void SetSize(sc::RectTransform& rt, sc::Vec2 size) {
  rt.SetSizeWithCurrentAnchors(sc::RectTransform::Axis::Horizontal, size.x);
  rt.SetSizeWithCurrentAnchors(sc::RectTransform::Axis::Vertical, size.y);
}
}  // namespace

void DynamicContentSize::SetSizeAndChildern() { StartCoroutine("WaitAndDoWork"); }

sc::Routine DynamicContentSize::WaitAndDoWork() {
  co_await sc::WaitForEndOfFrame{};
  sc::RectTransform* content = RectOf(&transform());
  const int n = transform().childCount();
  if (n == 0 || !content) co_return;
  sc::RectTransform* first = RectOf(transform().GetChild(0));
  if (!first) co_return;
  // The first child is the measure for all the others, which are resized to match it.
  first->SetLocalScale({1, 1, 1});
  const sc::Vec2 current = content->size();
  if (isVertical) {
    itemSize = first->size().y;
    const float w = current.x;
    // Three children of 100 with spacing 10 give 4 * 10 + 300 = 340. The first centre is then 170
    // - 10 - 50 = 110, and the next ones are 0 and -110.
    const float h = itemSpacing * (n + 1) + itemSize * n;
    SetSize(*content, {w, h});
    float y = h / 2 - itemSpacing - itemSize / 2;
    for (int i = 0; i < n; ++i, y -= itemSpacing + itemSize) {
      sc::RectTransform* child = RectOf(transform().GetChild(i));
      // A child without a RectTransform is left alone but still uses up its slot, since the loop
      // header advances y.
      if (!child) continue;
      child->SetLocalScale({1, 1, 1});
      SetSize(*child, {w, itemSize});
      child->SetLocalPosition({0, y, 0});
    }
  } else {
    itemSize = first->size().x;
    const float h = current.y;
    const float w = itemSpacing * (n + 1) + itemSize * n;
    SetSize(*content, {w, h});
    float x = w / 2 - itemSpacing - itemSize / 2;
    for (int i = 0; i < n; ++i, x -= itemSpacing + itemSize) {
      sc::RectTransform* child = RectOf(transform().GetChild(i));
      if (!child) continue;
      child->SetLocalScale({1, 1, 1});
      SetSize(*child, {itemSize, h});
      child->SetLocalPosition({x, 0, 0});
    }
  }
}

// StartCoroutine finds the routine by its string, so the names here must match those used in
// calls.
const sc::MessageTable& DynamicContentSize::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<DynamicContentSize>()
                                        .Handler("SetSizeAndChildern", &DynamicContentSize::SetSizeAndChildern)
                                        .Routine("WaitAndDoWork", &DynamicContentSize::WaitAndDoWork);
  return t;
}
