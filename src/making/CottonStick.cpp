/*
 * Lets the player drag the stick so that its gathering point trails the pointer, grows the cotton
 * meanwhile, and parks the finished stick. The drag handlers set flags, the idle timer and the
 * animator; Update reads them each frame, moves the stick and raises percent until Complete ends
 * dragging for good and starts the closing routine. A hint animation runs beside this: its end
 * queues the next showing by name, and a drag cancels it.
 */
#include "making/CottonStick.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "content/Flavors.h"
#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"

void CottonStick::SetStickCollider(bool on) {
  if (sc::Transform* stick = transform().Find("Stick"))
    if (auto* box = stick->gameObject().GetComponent<sc::BoxCollider2D>()) box->SetEnabled(on);
}

void CottonStick::StartTutorial() {
  bTutorial = true;
  bEnableDrag = true;
  animCottonStick->SetEnabled(true);
  animCottonStick->Play("tutorial");
}

// Leaves the stick draggable and queues the next hint 9 seconds on.
void CottonStick::TutorialCottonStickAnimationFinished() {
  animCottonStick->SetEnabled(true);
  bTutorial = false;
  bEnableDrag = true;
  SetStickCollider(true);
  // One pending call: a hint restarted by hand must not leave a second one behind.
  CancelInvoke("StartTutorial");
  Invoke("StartTutorial", 9);
}

bool CottonStick::HintShowing() const { return animCottonStick && animCottonStick->currentState() == "tutorial"; }

void CottonStick::OnBeginDrag(sc::PointerEventData&) {
  // The first drag stops the hint wherever it is.
  if (bTutorial || HintShowing()) {
    SetStickCollider(true);
    bTutorial = false;
    animCottonStick->Play("Default");
  }
  // Comes before the guards, so even a drag that is then refused drops the queued hint.
  CancelInvoke("StartTutorial");
  if (!bEnableDrag || bDrag || bFinished) return;
  bDrag = true;
  animCottonStick->SetBool("AddCotton", true);
}

void CottonStick::OnDrag(sc::PointerEventData& data) {
  if (!bDrag) return;
  // Gathering starts only with real movement, while every drag event restarts the idle count that
  // Update checks.
  if (data.IsPointerMoving()) bAddCotton = true;
  timeStop = 0;
}

void CottonStick::OnEndDrag(sc::PointerEventData&) {
  if (!bDrag || bFinished) return;
  animCottonStick->SetBool("AddCotton", false);
  bDrag = false;
  bAddCotton = false;
}

void CottonStick::FollowPointer() {
  const sc::Vec3 mouse = sc::Input::mousePosition();
  x = mouse.x;
  y = mouse.y;
  const sc::Vec3 offset = AddCottonTarget->position() - transform().position();
  sc::Camera* cam = sc::Camera::main();
  if (!cam) return;
  const sc::Vec3 p = cam->ScreenToWorldPoint({x, y, 10});
  // Aims the gathering point, not the stick's origin, at the pointer; the limits below hold that
  // point too.
  sc::Vec3 target = p + offset;
  bool clamped = false;
  if (target.x < kMinX) target.x = kMinX, clamped = true;
  else if (target.x > kMaxX) target.x = kMaxX, clamped = true;
  if (target.y < kMinY) target.y = kMinY, clamped = true;
  else if (target.y > kMaxY) target.y = kMaxY, clamped = true;
  // A clamped point keeps its own depth, so the goal has the stick's present z and only x and y
  // change.
  target.z = clamped ? AddCottonTarget->position().z : p.z + offset.z;
  const sc::Vec3 goal = target - offset;
  // The share of the remaining way covered this frame: at a speed of 10, a 0.02 s frame covers 0.2
  // of it. The cap at 1 keeps a long frame from overshooting.
  const float k = std::clamp(sc::Time::deltaTime() * static_cast<float>(mouseFollowSpeed), 0.0f, 1.0f);
  const sc::Vec3 current = transform().position();
  transform().SetPosition(current + (goal - current) * k);
}

// Clearing bDrag turns the rest of the running drag's events into no-ops, and bFinished refuses
// any new drag.
void CottonStick::Complete() {
  bFinished = true;
  doneAt = sc::Time::time();
  sc::Log::Info("CottonStick: the cotton is done at " + std::to_string(doneAt) + " s");
  animCottonStick->SetBool("AddCotton", false);
  bDrag = false;
  bAddCotton = false;
  bEnableDrag = false;
  SetStickCollider(false);
  StartCoroutine("AddCottonFinished");
}

void CottonStick::Update() {
  if (!bDrag || !bEnableDrag) return;
  FollowPointer();

  // Half a second without a drag event pauses the gathering; percent is kept, and the next
  // movement resumes it.
  if (timeStop > 0.5f) {
    bAddCotton = false;
    animCottonStick->SetBool("AddCotton", false);
  } else if (bAddCotton && AddCottonTarget->position().y < kGatherBelowY) {
    percent += sc::Time::deltaTime() * addCottonSpeed;
    animCottonStick->SetBool("AddCotton", true);
    if (percent >= 1) {
      Complete();
    } else {
      // The ball stays hidden until it passes 35% of its full scale.
      if (!CottonShape->enabled() && percent > 0.35f) CottonShape->SetEnabled(true);
      CottonShape->transform().SetLocalScale({percent, percent, percent});
      AddCottonImage->transform().SetPosition(AddCottonTarget->position());
    }
  } else {
    animCottonStick->SetBool("AddCotton", false);
  }

  if (GameData::SelectedFlavor == 4) {
    // Each channel moves 5 a frame and turns at the ends: 250 rises to 255, then falls to 5 and
    // climbs again.
    auto step = [](int& channel, int& dir) {
      channel += dir;
      if (channel > 250) dir = -5;
      else if (channel <= 9) dir = 5;
    };
    step(g, dirG);
    step(r, dirR);
    step(b, dirB);
    // The cycle runs through dark mixes too; the wisp shows each one as a pastel of its hue.
    const content::Rgb8 shimmer = content::MagicShimmer(r, g, b);
    AddCottonImage->color = sc::Color::FromBytes(shimmer.r, shimmer.g, shimmer.b, 255);
  }
  timeStop += sc::Time::deltaTime();
}

sc::Routine CottonStick::AddCottonFinished() {
  float timeMove = 0;
  animCottonStick->Play("AddCottonFinished");
  co_await sc::WaitForSeconds{0.5f};
  sc::Transform* grandparent = transform().parent() ? transform().parent()->parent() : nullptr;
  if (sc::Transform* holder = grandparent ? grandparent->Find("DecorationsHolder") : nullptr) {
    transform().SetParent(holder, true);
    transform().SetAsFirstSibling();
  }
  // The height depends on the scene's layout: -2.2 on a 9:16 screen, about -1.36 on 3:4, where the
  // bottom menus push it up.
  const sc::Vec3 endPos{0, candy::Layout::Current().parkedStickY, 0};
  co_await sc::WaitForSeconds{0.2f};
  SoundManager::Play(&SoundManager::CottonDone);
  while (timeMove < 1) {
    // Takes about a third of a second. The last pass has a share of 1, so the stick lands exactly
    // on endPos before the camera's object is told.
    timeMove += 3 * sc::Time::deltaTime();
    co_await sc::WaitForEndOfFrame{};
    const sc::Vec3 current = transform().position();
    transform().SetPosition(current + (endPos - current) * std::clamp(timeMove, 0.0f, 1.0f));
  }
  if (sc::Camera* cam = sc::Camera::main())
    cam->gameObject().SendMessage("AddCottonFinished", {}, sc::SendMessageOptions::RequireReceiver);
  co_await sc::WaitForSeconds{4.6f};
  animCottonStick->SetEnabled(false);
}

// Invoke, CancelInvoke and StartCoroutine above use these names as strings, so a renamed entry
// must change there as well.
const sc::MessageTable& CottonStick::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<CottonStick>()
                                        .Handler("StartTutorial", &CottonStick::StartTutorial)
                                        .Handler("TutorialCottonStickAnimationFinished",
                                                 &CottonStick::TutorialCottonStickAnimationFinished)
                                        .Routine("AddCottonFinished", &CottonStick::AddCottonFinished);
  return t;
}
