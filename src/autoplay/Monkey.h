#pragma once
// --monkey N: a run of random taps, drags, long presses, multi-taps, back keys, focus losses
// and resizes, sent as the window's own events (the path a finger takes), and checks that end
// the run with a failure when the game breaks under them.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "autoplay/Sanitizers.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace sc {
class GameObject;
}

class Monkey : public sc::Behaviour {
 public:
  /// The exit code of a run the monkey failed.
  static constexpr int kFailExitCode = 4;
  /// The longest the game holds all input on purpose (its "BlockAll" panel), in game seconds:
  /// from a flavour's tap, its jar's walk to the middle and the machine's arrival, 17.7 s.
  static constexpr float kLongestBlock = 18.0f;
  /// Time over the longest block before a held input counts as stuck: a scene with nothing
  /// reachable or nothing that answers for this long has no way out.
  static constexpr float kMargin = 5.0f;
  /// Room over the second and third visits home for what a visit left open: live objects
  /// are the same at every visit but for that; resident memory swings with the allocator
  /// (and a sanitizer's quarantine).
  static constexpr double kObjectRoom = 0.10;
  static constexpr double kResidentRoom = 0.50;
  /// Resident memory is judged only without AddressSanitizer (see Sanitizers.h).
  static constexpr bool kJudgeResident = !kAddressSanitizer;
  /// And only when every frame is drawn (a window, or SUGARCLOUD_DRAW_EVERY_FRAME headless).
  static bool EveryFrameDrawn();
  /// What the last candy keeps at home for the eating scene's replay button (its pictures and
  /// pieces, and the memory the eating scene left in the allocator): the second and third visits
  /// may come before any candy was eaten.
  static constexpr double kCandyTextures = 8;
  static constexpr double kCandyMiB = 64;

  /// What a run did, for its summary line.
  struct Figures {
    long long events = 0;
    std::map<std::string, int> scenes;  // scene name → visits
    int candies = 0;                    // candies eaten to the end
    std::string failure;                // empty when it held
  };

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const sc::MessageTable& Messages() const override;

  const Figures& figures() const { return figures_; }
  /// The cells of the eating scene's mask with cotton left, by index.
  static std::vector<int> LeftToEat(const std::vector<uint8_t>& mask, int alphaLimit);
  /// A measure taken at each visit home: why it grows without bound, or empty. The bound is
  /// the larger of the second and third visits, plus `room` of it, plus `more`.
  static std::string Growth(const std::vector<double>& visits, double room, double more = 0);
  /// Why the run failed (empty while it holds).
  const std::string& failure() const { return figures_.failure; }

 private:
  /// Something to touch: its point on the screen (pixels, y up) and the area around it.
  struct Target {
    sc::Vec2 at;
    sc::Rect area;
    uint64_t id = 0;   // the handling object; 0 for places that are not controls
    bool drag = false;  // takes drags (the stick, a strip)
    float weight = 1;   // how often it is picked, against the others
  };
  /// One step of a gesture: after `frames` frames, do `act`.
  struct Step {
    int frames;
    std::function<void()> act;
  };

  /// What the screen offers a gesture now.
  struct Offer {
    std::vector<Target> controls, world;
    sc::Vec2 candy;         // a bite's place, when `eating`
    bool eating = false;
    sc::Rect bowl;          // the stick's bowl, when `stirring`
    bool stirring = false;
    bool canStir = false;   // the stick, or any control that takes drags
  };
  using Gesture = void (Monkey::*)(const Offer&);
  struct GestureWeight {
    Gesture make;
    float weight;
    bool Offer::*allowed = nullptr;  // when set, the gesture needs the screen to allow it
  };
  static const std::vector<GestureWeight>& Gestures();

  void NextGesture();
  Offer Look();
  const Target* Pick(const Offer& o);
  sc::Vec2 Aim(const Target* t);
  void Fail(const std::string& why);
  void Finish();
  void Watch();
  void SampleMemory();

  // What the screen offers now.
  std::vector<Target> Controls();
  std::vector<Target> WorldTargets();
  bool CandyPoint(sc::Vec2& at);
  bool StirArea(sc::Rect& area);

  // Gestures, one drawn at a time.
  void TapTarget(const Offer& o);
  void TapAnywhere(const Offer& o);
  void MultiTap(const Offer& o);
  void TwoFingers(const Offer& o);
  void DragAbout(const Offer& o);
  void Stir(const Offer& o);
  void LongPress(const Offer& o);
  void BackKey(const Offer& o);
  void LoseFocus(const Offer& o);
  void ResizeWindow(const Offer& o);
  void Bite(const Offer& o);
  void Idle(const Offer& o);

  // Gestures, as steps.
  void Tap(sc::Vec2 at, int holdFrames, SDL_FingerID finger = 1);
  void Drag(const std::vector<sc::Vec2>& path, int framesPerLeg);
  /// The back key asked for by the gesture, sent at the end of the frame if it can't end the run.
  void SendBackIfSafe();
  void FocusLoss();
  void Resize();

  // The window's own events.
  void Push(const SDL_Event& e);
  SDL_Event Finger(Uint32 type, SDL_FingerID finger, sc::Vec2 screen);
  sc::Vec2 RandomPoint();
  sc::Vec2 PointIn(const sc::Rect& r);
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
  int Between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
  bool Chance(float p) { return Uniform(0, 1) < p; }

  std::mt19937 rng_;
  long long total_ = 0;
  std::vector<Step> steps_;
  int wait_ = 0;
  bool finishing_ = false;
  float finishAt_ = 0;
  bool done_ = false;
  Figures figures_;
  int logSink_ = 0;
  int sceneToken_ = 0;
  int endOfFrameHook_ = 0;
  SDL_Keycode backDue_ = 0;

  // The watch.
  float blockedSince_ = -1;
  float longestBlock_ = 0;
  float noWayOutSince_ = -1;
  float lastChange_ = 0;
  std::string state_;
  std::set<uint64_t> reachable_, tried_;
  bool backTried_ = false;
  bool eatenSeen_ = false;
  int watchFrame_ = 0;
  // Memory at home, one sample a visit: live objects and resident memory.
  bool homeSampleDue_ = false;
  int albumWaited_ = 0;  // frames since the wait for the album's worker
  float homeSince_ = 0;
  std::vector<double> homeObjects_;
  std::vector<double> homeTextures_;
  std::vector<double> homeRssMiB_;
};
