#pragma once
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "autoplay/Sanitizers.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace sc {
class GameObject;
}

/// The built-in player of --autoplay: makes a candy, decorates it, eats it and goes home
/// through the same pointer events a finger makes, finding what to touch where the screen
/// shows it. Home again, it ends the run (exit 0) with one summary line on standard output; a
/// step that does not finish in time ends it with exit 3 and the step's name. With --candies N
/// it makes N candies, a new seed each, logs what is alive at home after each and ends the run
/// with exit 5 when that grows from the third candy on.
class AutoPlayer : public sc::Behaviour {
 public:
  /// Game seconds any one step may take; the slowest, gathering, needs about 12.
  static constexpr float kStepLimit = 60;
  /// The exit code of a run whose player got stuck.
  static constexpr int kStuckExitCode = 3;
  /// The exit code of a soak (--candies) whose memory at home grew after the third candy.
  static constexpr int kGrowthExitCode = 5;
  /// Resident memory swings by a few pages from candy to candy (tens of KiB once the soak has
  /// fixed the mmap threshold), and a block freed on another thread may still count for one
  /// candy, so it is judged by the lower of the last two. A leak of a thumbnail's worth a candy
  /// passes this within ten candies, a capture's (8 MiB at 1080x1920) at once.
  static constexpr long kResidentSlackKb = 1024;
  /// Resident memory is judged only without AddressSanitizer (see Sanitizers.h); it is logged
  /// either way.
  static constexpr bool kJudgeResident = !kAddressSanitizer;

  /// What is alive at home after a candy. The shelf's thumbnails are counted apart: the shelf
  /// fills up to its slots, one a candy, and then holds.
  struct Sample {
    size_t objects = 0, textures = 0, pixelBytes = 0, rendererBytes = 0;
    long residentKb = 0;
    // Resident memory says what a child's device holds only when every frame was drawn (a
    // window, or SUGARCLOUD_DRAW_EVERY_FRAME); headless runs that skip frames leave it unjudged.
    bool everyFrameDrawn = true;
    size_t copyBytes = 0;  // the renderer's copies of every live texture, were they all made
    size_t thumbnails = 0, thumbnailBytes = 0;  // with their renderer copies
    size_t lastCandyBytes = 0;                  // what the last candy keeps, with its copies
  };
  /// What grew from the third candy's sample to this one, or empty. The shelf's thumbnails
  /// are left out, but not the memory they take beyond the third candy's.
  static std::string Growth(const Sample& third, const Sample& now);

  void Start() override;
  void Update() override;
  const sc::MessageTable& Messages() const override;

 private:
  sc::Routine Play();
  // The steps of one candy, awaited in this order by Play.
  sc::Routine LeaveHome();
  sc::Routine Choose();  // shape, stick and flavour
  sc::Routine ChooseOne(std::string what, std::string buttonPrefix, int number, int nextPhase);
  sc::Routine Spin();  // the machine on, the stick in the bowl until it is done
  sc::Routine Decorate();
  sc::Routine DecorateFromGroup(int group, std::string& taken);
  sc::Routine BringIntoView(sc::GameObject& button, sc::GameObject& view);
  sc::Routine Eat();
  sc::Routine GoHome();  // and, with --candies, measures what is left there
  /// The run's one summary line on standard output.
  void Report(uint32_t seed) const;
  /// The player's own random numbers: a replay, which has no player, sees the game's stream
  /// as the recorded run did. Uniform in [min, max).
  int Pick(int min, int max);
  int PickUnlocked(const std::vector<bool>& unlocked);
  /// Logs what is alive after this candy; false, with the run ended, when it grew.
  bool Measure();
  /// From now on the player is doing `name`; it has `limit` game seconds for it.
  void Begin(const std::string& name, float limit = kStepLimit);
  /// Ends the run: the player cannot go on with the current step.
  void GiveUp(const std::string& why);
  /// Queues a down and an up on the middle of what the screen shows of the object: a quick
  /// tap in the next frame. Gives up when there is no such object or it is off the screen.
  bool Tap(const std::string& path);
  bool TapObject(sc::GameObject& obj, const std::string& what);
  /// Input is free and the object is on the screen, where it was for the last few frames
  /// (call once a frame; `Unsteady` starts the count again).
  bool Steady(const std::string& path);
  void Unsteady() { steadyFrames_ = 0; }

  std::string step_;
  float stepStarted_ = 0, stepLimit_ = kStepLimit;
  bool over_ = false;
  sc::Rect lastSeen_;
  int steadyFrames_ = 0;
  int bites_ = 0;
  std::string choices_;
  std::mt19937 rng_;
  long long candy_ = 0;
  std::vector<Sample> samples_;
};
