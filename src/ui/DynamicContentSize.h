#pragma once
#include "platform/core/Behaviour.h"

/// Lays the children of a list's content out in one column (top to bottom) or one row (the
/// first child at the right end), equally spaced with a gap before, between and after them,
/// and sizes the content to fit. Runs at the end of the frame it is asked in, after the
/// children of that frame exist.
class DynamicContentSize : public sc::Behaviour {
 public:
  bool isVertical = true;
  /// UI units before the first child, between children and after the last.
  float itemSpacing = 10;
  /// Extent of one child along the list; measured from the first child at every layout.
  float itemSize = 0;

  void SetSizeAndChildern();
  sc::Routine WaitAndDoWork();

  const sc::MessageTable& Messages() const override;
};
