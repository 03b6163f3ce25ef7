/*
 * Builds the rewarded-video player as one tree under "RewardedVideo": a camera, a canvas over it,
 * and a screen holding the cartoon, a countdown, a progress bar and a close button. The cartoon is
 * a single looping clip on the "Cartoon" object, whose curves find their targets by child name, so
 * the names in the clip and in the builder must stay the same. The BuiltInVideoProvider on the
 * root is added after the visuals and then given references to the parts it works with.
 */
#include "scenes/VideoProviderBuilder.h"

#include "platform/ui/Text.h"
#include "rewards/BuiltInVideoProvider.h"
#include "scenes/PopUpBuilder.h"
#include "scenes/SceneKit.h"

using namespace sc;

namespace {

// Sets both the clip's length and the player's videoSeconds, so one pass of the cartoon lasts one
// video. The candy's scale keys run to a fixed 4.5 s and the countdown label starts as a literal
// "5", so a change here must take those along.
constexpr float kVideoSeconds = 5.0f;
// Over the scene and its pop-ups, under the curtain.
constexpr int kVideoSortingOrder = 90;
// Height of the meadow in UI units from the centre of the screen; the hopping toys and the ball
// are placed relative to it.
constexpr float kGround = -560;

// A hop every half second: up on the beat, down between.
std::vector<Keyframe> Hops(float seconds, float ground, float height, float phase) {
  std::vector<Keyframe> keys;
  // The small margin keeps the key at t == seconds. For 5 s that makes 21 keys, and with phase 0
  // the last is beat 20, on the ground like the first, so the loop closes smoothly.
  for (float t = 0; t <= seconds + 0.001f; t += 0.25f) {
    // Odd beats are in the air. The phase shifts the count: 0.25 makes beat 1 at t = 0, so the
    // dino starts at the top of its hop while the teddy starts on the ground.
    const int beat = static_cast<int>(std::lround((t + phase) / 0.25f));
    keys.push_back({t, beat % 2 ? ground + height : ground});
  }
  return keys;
}

std::shared_ptr<const AnimationClip> CartoonClip() {
  // Every curve has to end in the pose it began with, or leave the view, for the repeat to look
  // continuous; the ball's -720 degrees, for instance, are two full turns. Teddy and dino both
  // cover 1520 units, which keeps them 340 apart.
  const float L = kVideoSeconds;
  auto clip = AnimationClip::Create("Cartoon");
  clip->Length(L).Loop()
      // The teddy hops across the meadow, the dino right behind it.
      .Curve("Teddy", AnimProperty::AnchoredPositionX, {{0, -760}, {L, 760}}, Interp::Linear)
      .Curve("Teddy", AnimProperty::AnchoredPositionY, Hops(L, kGround, 120, 0), Interp::Smooth)
      .Curve("Teddy", AnimProperty::LocalRotationZ, {{0, -6}, {L / 4, 6}, {L / 2, -6}, {3 * L / 4, 6}, {L, -6}},
             Interp::Smooth)
      .Curve("Dino", AnimProperty::AnchoredPositionX, {{0, -1100}, {L, 420}}, Interp::Linear)
      .Curve("Dino", AnimProperty::AnchoredPositionY, Hops(L, kGround + 20, 90, 0.25f), Interp::Smooth)
      // The ball bounces on the spot, spinning.
      .Curve("Ball", AnimProperty::AnchoredPositionY, Hops(L, kGround + 380, 260, 0.1f), Interp::Smooth)
      .Curve("Ball", AnimProperty::LocalRotationZ, {{0, 0}, {L, -720}}, Interp::Linear)
      // The kite sways in the wind.
      .Curve("Kite", AnimProperty::AnchoredPositionX, {{0, 260}, {L / 2, -200}, {L, 260}}, Interp::Smooth)
      .Curve("Kite", AnimProperty::AnchoredPositionY, {{0, 560}, {L / 4, 640}, {L / 2, 560}, {3 * L / 4, 640}, {L, 560}},
             Interp::Smooth)
      .Curve("Kite", AnimProperty::LocalRotationZ, {{0, 12}, {L / 2, -12}, {L, 12}}, Interp::Smooth)
      // The candy in the middle waves hello.
      .Curve("Candy", AnimProperty::LocalScale, {{0, 1}, {0.5f, 1.1f}, {1.0f, 1}, {1.5f, 1.1f}, {2.0f, 1}, {2.5f, 1.1f},
                                                 {3.0f, 1}, {3.5f, 1.1f}, {4.0f, 1}, {4.5f, 1.1f}, {L, 1}},
             Interp::Smooth)
      .Curve("Candy", AnimProperty::LocalRotationZ, {{0, 0}, {1.25f, 8}, {2.5f, -8}, {3.75f, 8}, {L, 0}}, Interp::Smooth);
  // Each sparkle peaks 0.3 s after the one before, the first at 0.3 s and the fourth at 1.2 s. The
  // fourth's last peak, at 2.4 s, still falls before the closing key at L.
  for (int i = 1; i <= 4; ++i) {
    const float p = 0.3f * i;
    clip->Curve("Twinkle" + std::to_string(i), AnimProperty::LocalScale,
                {{0, 0.6f}, {p, 1.2f}, {p + 0.6f, 0.6f}, {p + 1.2f, 1.2f}, {L, 0.6f}}, Interp::Smooth);
  }
  return clip;
}

}  // namespace

GameObject& CreateVideoProviderObject() {
  auto& root = GameObject::Create("RewardedVideo");
  auto& camObj = GameObject::Create("VideoCamera", &root);
  camObj.transform().SetLocalPosition({0, 0, -10});
  auto& cam = camObj.AddComponent<Camera>();
  cam.depth = 90;
  // The camera draws over the picture already there instead of erasing it.
  cam.clearFlags = CameraClearFlags::Nothing;
  cam.cullingMask = 0;  // UI only
  auto& canvas = kit::MakeCanvas("VideoCanvas", cam, kVideoSortingOrder, &root).gameObject();

  auto& screen = kit::Stretch("VideoScreen", canvas);
  auto& backdrop = kit::BackdropImg("Backdrop", screen, "background_7");
  backdrop.raycastTarget = true;  // the scene under the video takes no taps

  auto& cartoon = kit::Stretch("Cartoon", screen);
  kit::Img("Candy", cartoon, "shape_icon_2", {0, 80}, {460, 460});
  kit::Img("Kite", cartoon, "toy_13", {260, 560}, {230, 230});
  kit::Img("Ball", cartoon, "toy_4", {260, kGround + 380}, {170, 170});
  kit::Img("Dino", cartoon, "toy_10", {-1100, kGround}, {270, 270});
  kit::Img("Teddy", cartoon, "toy_1", {-760, kGround}, {250, 250});
  const Vec2 twinkles[4] = {{-360, 380}, {380, 260}, {-260, -120}, {330, -60}};
  for (int i = 0; i < 4; ++i) kit::Img("Twinkle" + std::to_string(i + 1), cartoon, "particle_sparkle", twinkles[i], {90, 90});
  // Attached to the parent of the toys, since the curves address "Teddy", "Kite" and the others as
  // its children.
  kit::Loop(cartoon, CartoonClip());

  // Seconds left, on a big star in the top left corner.
  auto& badge = kit::Img("Countdown", screen, "star_on", {150, -150}, {220, 220}, {0, 1});
  auto& count = popup::Label("CountdownText", badge.gameObject(), "5", {0, -8}, {160, 120}, 84, kit::colors::plum);

  // Anchored to the bottom centre, so it keeps its distance from that edge on any screen height;
  // the badge and the close button hold to the top corners in the same way.
  auto& frame = kit::Img("ProgressFrame", screen, "progress_frame", {0, 140}, {820, 96}, {0.5f, 0});
  auto& fill = kit::Img("ProgressFill", frame.gameObject(), "progress_fill", {0, 0}, {800, 80});
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.fillOrigin = static_cast<int>(Image::OriginHorizontal::Left);
  fill.fillAmount = 0;

  auto& player = root.AddComponent<BuiltInVideoProvider>();
  // The click handler outlives this function, so it captures a copy of this Ref and tests it
  // before the call, rather than holding the local `player` by reference.
  Ref<BuiltInVideoProvider> p = &player;
  kit::Btn("ButtonCloseVideo", screen, "btn_close", {-130, -130}, {170, 170}, [p] {
    if (p) p->ButtonCloseClicked();
  }, {1, 1});

  player.screen = &screen;
  player.countdownText = &count;
  player.progressFill = &fill;
  player.videoSeconds = kVideoSeconds;
  return root;
}
