#include "app/HomeScene.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

using namespace sc;

namespace {
std::shared_ptr<const AnimationClip> Pulse() {
  auto clip = AnimationClip::Create("Pulse");
  clip->Length(1.6f).Loop().Curve("", AnimProperty::LocalScale, {{0, 1}, {0.8f, 1.08f}, {1.6f, 1}}, Interp::Smooth);
  return clip;
}
}  // namespace

void BuildHome() {
  auto& cam = kit::MainCamera(kit::colors::pink);
  auto& home = cam.gameObject().AddComponent<HomeScene>();
  auto& canvas = kit::MakeCanvas("Canvas", cam).gameObject();
  kit::StretchImg("Background", canvas, "home_bg");
  kit::Img("Logo", canvas, "logo", {0, 480}, {900, 500});
  Ref<HomeScene> ref = &home;
  auto& play = kit::Btn("ButtonPlay", canvas, "btn_play", {0, -260}, {420, 420}, [ref] {
    if (ref) ref->btnPlayClick();
  });
  kit::Loop(play.gameObject(), Pulse());
  kit::InputBlocker(canvas);
}
