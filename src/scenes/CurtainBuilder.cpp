/*
 * Builds the "LevelTransition" object, with or without the curtain that covers the screen between
 * scenes. The curtain is three images on a canvas with its own camera, moved by an Animator on the
 * root whose clips address them by path, so the object names here and in the clips must agree. The
 * bool "bClose" drives it: true closes the curtain, false opens it, and a clip event marks the
 * start of closing and the end of opening.
 */
#include "app/LevelTransition.h"
#include "platform/core/EngineConfig.h"
#include "ui/FPS_Counter.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

using namespace sc;

namespace {
std::shared_ptr<const AnimatorController> CurtainController() {
  // Built on the first call and shared from then on.
  static std::shared_ptr<const AnimatorController> controller = [] {
    // The halves sit just off screen when open (a little past the edge, so no trim shows) and
    // overlap in the middle when closed.
    auto close = AnimationClip::Create("Close");
    // For the halves, x is the position of the inner edge. The left one is 640 wide, so at 600 it
    // covers -40 to 600; on a canvas 1080 wide that is 60 past the middle, and the right half
    // mirrors it.
    close->Length(1.0f)
        .Curve("CurtainCanvas/Left", AnimProperty::AnchoredPositionX, {{0, -16}, {1.0f, 600}}, Interp::Smooth)
        .Curve("CurtainCanvas/Right", AnimProperty::AnchoredPositionX, {{0, 16}, {1.0f, -600}}, Interp::Smooth)
        .Curve("CurtainCanvas/Top", AnimProperty::AnchoredPositionY, {{0, 260}, {0.6f, 0}}, Interp::Smooth)
        .Event(0, "AnimEventHideSceneAnimStarted");
    auto open = AnimationClip::Create("Open");
    open->Length(0.9f)
        .Curve("CurtainCanvas/Left", AnimProperty::AnchoredPositionX, {{0, 600}, {0.9f, -16}}, Interp::Smooth)
        .Curve("CurtainCanvas/Right", AnimProperty::AnchoredPositionX, {{0, -600}, {0.9f, 16}}, Interp::Smooth)
        .Curve("CurtainCanvas/Top", AnimProperty::AnchoredPositionY, {{0.3f, 0}, {0.9f, 260}}, Interp::Smooth)
        .Event(0.9f, "AnimEventShowSceneAnimFinished");
    auto opened = AnimationClip::Create("Opened");
    opened->Length(0.1f)
        .Curve("CurtainCanvas/Left", AnimProperty::AnchoredPositionX, {{0, -16}}, Interp::Step)
        .Curve("CurtainCanvas/Right", AnimProperty::AnchoredPositionX, {{0, 16}}, Interp::Step)
        .Curve("CurtainCanvas/Top", AnimProperty::AnchoredPositionY, {{0, 260}}, Interp::Step);

    auto c = AnimatorController::Create();
    c->AddBool("bClose", false);
    c->AddState("Opened", opened);
    c->AddState("Closing", close);
    c->AddState("Opening", open);
    c->SetDefaultState("Opened");
    c->AddTransition("Opened", "Closing").When("bClose", true);
    c->AddTransition("Opening", "Closing").When("bClose", true);
    // "Opening" needs no way back to "Opened": its last keys are the same -16, 16 and 260, so the
    // curtain already rests in the open position.
    c->AddTransition("Closing", "Opening").When("bClose", false);
    return c;
  }();
  return controller;
}
}  // namespace

GameObject& CreateTransitionObject(bool withCurtain) {
  auto& root = GameObject::Create("LevelTransition");
  if (withCurtain) {
    auto& camObj = GameObject::Create("CurtainCamera", &root);
    camObj.transform().SetLocalPosition({0, 0, -10});
    auto& cam = camObj.AddComponent<Camera>();
    // Draws after cameras of lower depth and clears nothing, so the scene stays visible around the
    // curtain; the mask limits it to the curtain's layer.
    cam.depth = 100;
    cam.clearFlags = CameraClearFlags::Nothing;
    cam.cullingMask = 1u << kit::kLayerCurtain;
    auto& canvas = kit::MakeCanvas("CurtainCanvas", cam, 100, &root);
    auto& cg = canvas.gameObject();
    auto& left = kit::Img("Left", cg, "curtain_left", {-16, 0}, {640, 0}, {0, 0.5f});
    // Anchored along the whole left edge, so the height of 0 means full screen height. The pivot
    // on the right side makes x the inner edge, as the clips expect.
    kit::Rect(left.gameObject()).SetAnchors({0, 0}, {0, 1});
    kit::Rect(left.gameObject()).SetPivot({1, 0.5f});
    auto& right = kit::Img("Right", cg, "curtain_right", {16, 0}, {640, 0}, {1, 0.5f});
    kit::Rect(right.gameObject()).SetAnchors({1, 0}, {1, 1});
    kit::Rect(right.gameObject()).SetPivot({0, 0.5f});
    // It hangs from its top edge and is 260 high, so y 260 puts it just above the screen and 0
    // brings it fully in.
    auto& top = kit::Img("Top", cg, "curtain_top", {0, 260}, {0, 260}, {0.5f, 1});
    kit::Rect(top.gameObject()).SetAnchors({0, 1}, {1, 1});
    kit::Rect(top.gameObject()).SetPivot({0.5f, 1});
    for (Image* img : {&left, &right, &top}) img->raycastTarget = true;  // a closed curtain takes the taps
    kit::Animate(root, CurtainController());
    if (EngineConfig::Current().showFps) {
      // Over everything, in the top right corner, for the whole run.
      auto& label = kit::UI("FPS", cg, {-150, -40}, {280, 60}, {1, 1}).AddComponent<Text>();
      label.fontSize = 36;
      label.raycastTarget = false;
      label.gameObject().AddComponent<FPS_Counter>();
    }
  }
  // Added last, so the canvas and the Animator, where there are any, exist before this component
  // does.
  root.AddComponent<LevelTransition>();
  return root;
}
