/*
 * Builds the splash screen: a sky backdrop, three drifting clouds, a bobbing logo and an empty
 * progress bar. The motion comes from looping clips attached as each object is made. SplashScene
 * goes onto the camera last, when the whole tree exists.
 */
#include "app/SplashScene.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

using namespace sc;

namespace {
// The keys are absolute positions, so y must be the object's own resting height: the logo at 300
// peaks at 330 after 1.2 s and is back at 2.4 s, which closes the loop without a jump.
std::shared_ptr<const AnimationClip> Bob(float y, float height, float seconds) {
  auto clip = AnimationClip::Create("Bob");
  clip->Length(seconds).Loop().Curve("", AnimProperty::AnchoredPositionY,
                                     {{0, y}, {seconds / 2, y + height}, {seconds, y}}, Interp::Smooth);
  return clip;
}
// The loop jumps from `to` back to `from`, so both ends should lie out of view: a 260-wide cloud
// at 700 has its near edge at 570, beyond the 540 half-width of the reference layout.
std::shared_ptr<const AnimationClip> Drift(float from, float to, float seconds) {
  auto clip = AnimationClip::Create("Drift");
  clip->Length(seconds).Loop().Curve("", AnimProperty::AnchoredPositionX, {{0, from}, {seconds, to}}, Interp::Linear);
  return clip;
}
}  // namespace

void BuildSplash() {
  auto& cam = kit::MainCamera(kit::colors::sky);
  auto& canvas = kit::MakeCanvas("Canvas", cam).gameObject();
  kit::BackdropImg("Background", canvas, "splash_bg");

  // Cotton clouds drifting across the sky.
  struct Cloud {
    float y, size, from, to, seconds;
  } clouds[] = {{620, 260, -700, 700, 14}, {340, 180, 700, -700, 18}, {-420, 220, -650, 650, 16}};
  for (int i = 0; i < 3; ++i) {
    const Cloud& c = clouds[i];
    auto& cloud = kit::Img("Cloud" + std::to_string(i + 1), canvas, "cotton_white_" + std::to_string(4 + i),
                           {c.from, c.y}, {c.size, c.size});
    cloud.color = Color(1, 1, 1, 0.85f);
    kit::Loop(cloud.gameObject(), Drift(c.from, c.to, c.seconds));
  }

  auto& logoHolder = kit::UI("LogoHolder", canvas, {0, 300}, {900, 500});
  kit::Img("Logo", logoHolder, "logo", {0, 0}, {900, 500});
  kit::Loop(logoHolder, Bob(300, 30, 2.4f));

  auto& frame = kit::Img("ProgressFrame", canvas, "progress_frame", {0, -520}, {720, 96});
  auto& bar = kit::Img("ProgressBar", frame.gameObject(), "progress_fill", {0, 0}, {700, 80});
  bar.type = Image::Type::Filled;
  bar.fillMethod = Image::FillMethod::Horizontal;
  bar.fillOrigin = static_cast<int>(Image::OriginHorizontal::Left);
  bar.fillAmount = 0;

  cam.gameObject().AddComponent<SplashScene>();
}
