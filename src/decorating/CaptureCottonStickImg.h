#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/render/Texture2D.h"

/// Renders the finished candy into the two images the eating scene shows. For now the two
/// steps are in place but capture nothing; the capture comes with the decorating work.
class CaptureCottonStickImg : public sc::Behaviour {
 public:
  static inline std::shared_ptr<sc::Texture2D> cottonStickFinished;
  static inline std::shared_ptr<sc::Texture2D> cottonStickToys;

  void Screenshot1() {}
  void Screenshot2() {}
};
