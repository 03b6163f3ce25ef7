#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"

/// The eating scene's controller. For now only the sprites the making scene hands over.
class GamepalyEatCotton : public sc::Behaviour {
 public:
  static inline std::shared_ptr<sc::Sprite> BackgroundSprite;
  static inline std::shared_ptr<sc::Sprite> CottonBagSprite;
  static inline std::shared_ptr<sc::Sprite> BowSprite;
  static inline std::shared_ptr<sc::Sprite> StickSprite;
};
