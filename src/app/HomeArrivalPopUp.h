#pragma once
#include "platform/core/Behaviour.h"

class MenuManager;

/// A home-screen pop-up that may open itself on the first home arrival of a run: the rate
/// prompt, the daily reward. The menu manager asks them in turn and stops at the first that
/// opens, so it needs none of their own rules.
class HomeArrivalPopUp : public sc::Behaviour {
 public:
  /// Opens the pop-up if it is due now; true when it did.
  virtual bool OpenOnArrival(MenuManager& menus) = 0;
};
