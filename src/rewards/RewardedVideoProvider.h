#pragma once
#include <functional>

/// Shows rewarded videos. The game asks the current provider for one and learns the outcome
/// through the request's callbacks, always on the main thread and never from inside Show.
/// An ad network would be one provider; the game ships a built-in one.
class RewardedVideoProvider {
 public:
  struct Request {
    /// The video was watched to the end: give the reward.
    std::function<void()> onWatched;
    /// No video could be shown.
    std::function<void()> onFailed;
  };

  virtual ~RewardedVideoProvider();

  /// Starts a video. Then exactly one callback follows, or none when the player closes the
  /// video early or the scene changes under it. A request while a video is showing is
  /// ignored: the showing video answers.
  virtual void Show(Request request) = 0;
  /// A video is on the screen.
  virtual bool IsShowing() const = 0;
  /// Ends a showing video at once; none of its callbacks follows.
  virtual void Cancel() = 0;

  /// The provider the game uses; null when none is attached.
  static RewardedVideoProvider* Current();
  /// Attaches `provider` (null detaches). The provider must detach itself before it dies.
  static void SetCurrent(RewardedVideoProvider* provider);
  /// Detaches `provider` if it is the current one.
  static void Detach(const RewardedVideoProvider* provider);
};
