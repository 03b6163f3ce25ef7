/*
 * Builds pop-up panels as object trees under a canvas's "PopUps" holder and ties their buttons to
 * the scene's MenuManager. MakePopUp makes the shared shell of backdrop, animated holder, frame,
 * ribbon and content area, and the message and gate builders fill that content. The panels share
 * one animator controller whose two triggers start the open and close clips. The manager has to
 * exist first, since a pop-up finds its canvas through it and is entered in its list.
 */
#include "scenes/PopUpBuilder.h"

#include "app/Menu.h"
#include "app/ParentalGate.h"
#include "app/MenuManager.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

using namespace sc;

namespace popup {
namespace {

constexpr float kBackdropAlpha = 0.55f;
constexpr float kOpenSeconds = 0.45f;
constexpr float kCloseSeconds = 0.35f;

// Built on the first call and then shared by every pop-up. In the clips the path "" is the object
// that holds the animator and "AnimationHolder" is its child, so renaming that child in MakePopUp
// would cut the scale and tilt curves loose.
std::shared_ptr<const AnimatorController> PopUpController() {
  static std::shared_ptr<const AnimatorController> controller = [] {
    // No transition leads back to this state; Close ends on the same values, alpha 0 and scale 0.
    auto hidden = AnimationClip::Create("Hidden");
    hidden->Length(0.1f)
        .Curve("", AnimProperty::ColorA, {{0, 0}}, Interp::Step)
        .Curve("AnimationHolder", AnimProperty::LocalScale, {{0, 0}}, Interp::Step);
    // A soft spring: past full size, back, and a little wobble.
    auto open = AnimationClip::Create("Open");
    // The backdrop has finished fading in at 0.25 s, just before the frame peaks at 1.08 times its
    // size; the frame then dips to 0.97 and settles at 0.45 s, where the event fires.
    open->Length(kOpenSeconds)
        .Curve("", AnimProperty::ColorA, {{0, 0}, {0.25f, kBackdropAlpha}}, Interp::Linear)
        .Curve("AnimationHolder", AnimProperty::LocalScale, {{0, 0.2f}, {0.26f, 1.08f}, {0.36f, 0.97f}, {kOpenSeconds, 1}},
               Interp::Smooth)
        .Curve("AnimationHolder", AnimProperty::LocalRotationZ, {{0, -6}, {0.26f, 1.5f}, {kOpenSeconds, 0}}, Interp::Smooth)
        .Event(kOpenSeconds, "MenuOpened");
    auto close = AnimationClip::Create("Close");
    // Starts at alpha 0.55 and scale 1, the values Open ends on, so a pop-up that has finished
    // opening closes without a jump. Change one clip's end and the other's start has to follow.
    close->Length(kCloseSeconds)
        .Curve("", AnimProperty::ColorA, {{0, kBackdropAlpha}, {kCloseSeconds, 0}}, Interp::Linear)
        .Curve("AnimationHolder", AnimProperty::LocalScale, {{0, 1}, {0.1f, 1.06f}, {kCloseSeconds, 0}}, Interp::Smooth)
        .Event(kCloseSeconds, "MenuClosed");
    auto c = AnimatorController::Create();
    c->AddTrigger("tOpen");
    c->AddTrigger("tClose");
    c->AddState("Hidden", hidden);
    c->AddState("Open", open);
    c->AddState("Close", close);
    // Transitions from any state let a trigger act whichever clip is current, so a close need not
    // wait for Open to finish.
    c->AddAnyStateTransition("Open").WhenTrigger("tOpen");
    c->AddAnyStateTransition("Close").WhenTrigger("tClose");
    return c;
  }();
  return controller;
}

Color WithAlpha(Color c, float a) {
  c.a = a;
  return c;
}

}  // namespace

Text& Label(const std::string& name, GameObject& parent, const std::string& text, Vec2 pos, Vec2 size, int fontSize,
            Color color) {
  auto& label = kit::UI(name, parent, pos, size).AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.fontStyle = Text::FontStyle::Bold;
  label.alignment = TextAnchor::MiddleCenter;
  label.color = color;
  // Labels let taps through to what lies under them; a digit label covers most of its key, and the
  // key has to get the tap.
  label.raycastTarget = false;
  return label;
}

namespace {
// Pop-ups draw over everything the scene has so far, the input blocker over them.
void KeepOnTop(GameObject& canvas, GameObject& popUps) {
  // The order matters: the blocker moves last and so ends up above the pop-ups. A canvas without a
  // blocker just skips that step.
  popUps.transform().SetAsLastSibling();
  if (Transform* blocker = canvas.transform().Find("BlockAll")) blocker->SetAsLastSibling();
}
}  // namespace

MenuManager& AddMenuManager(GameObject& canvas) {
  auto& manager = canvas.AddComponent<MenuManager>();
  KeepOnTop(canvas, kit::Stretch("PopUps", canvas));
  return manager;
}

PopUp MakePopUp(MenuManager& manager, const std::string& name, Vec2 size, const std::string& title) {
  GameObject& canvas = manager.gameObject();
  // The holder is found by name, so pop-ups made for the same canvas share it; one is created here
  // if the canvas has none.
  Transform* holder = canvas.transform().Find("PopUps");
  GameObject& popUps = holder ? holder->gameObject() : kit::Stretch("PopUps", canvas);

  PopUp p;
  // The backdrop dims the scene and takes every tap that misses the frame.
  auto& backdrop = kit::StretchImg(name, popUps, "white");
  // Starts clear because the clips drive the alpha. The tap target must be switched on here, as
  // StretchImg leaves it off.
  backdrop.color = WithAlpha(kit::colors::plum, 0);
  backdrop.raycastTarget = true;
  p.panel = &backdrop.gameObject();
  kit::Animate(*p.panel, PopUpController());
  p.panel->AddComponent<Menu>();

  auto& anim = kit::UI("AnimationHolder", *p.panel, {0, 0}, size);
  auto& frame = kit::StretchImg("Body", anim, "popup_frame");
  p.body = &frame.gameObject();

  // Narrow enough to leave the corner to a close button.
  auto& headerHolder = kit::UI("HeaderHolder", *p.body, {0, -20}, {size.x * 0.8f, 200}, {0.5f, 1});
  kit::StretchImg("Ribbon", headerHolder, "popup_header");
  // In a frame 900 wide the ribbon is 720 and the title 558 across, so the title stays within the
  // ribbon.
  p.header = &Label("TextHeader", headerHolder, title, {0, 14}, {size.x * 0.62f, 120}, 60, Color::White());

  auto& content = kit::Stretch("ContentHolder", *p.body);
  // Leaves 40 units at the sides and bottom and 150 at the top for the ribbon: a 900 by 900 frame
  // has 820 by 710 for content.
  kit::Rect(content).SetOffsetMin({40, 40});
  kit::Rect(content).SetOffsetMax({-40, -150});
  p.content = &content;

  manager.disabledObjects.push_back(p.panel);
  KeepOnTop(canvas, popUps);
  return p;
}

GameObject& AddCloseButton(MenuManager& manager, const PopUp& popUp) {
  // The click handler outlives this call, so it copies handles to the manager and the panel
  // instead of holding on to popUp, and tests both at each click.
  Ref<MenuManager> m = &manager;
  Ref<GameObject> panel = popUp.panel;
  auto& button = kit::Btn("ButtonClose", *popUp.body, "btn_close", {-40, -40}, {170, 170}, [m, panel] {
    if (m && panel) {
      m->btnClicked_PlaySound();
      m->ClosePopUpMenu(panel.get());
    }
  }, {1, 1});
  return button.gameObject();
}

// Unlike the close button, this one does not close the pop-up itself; onClick has to do that if it
// is wanted.
GameObject& AddNoThanksButton(const PopUp& popUp, Vec2 pos, std::function<void()> onClick) {
  return kit::Btn("ButtonNoThanks", *popUp.content, "btn_no_thanks", pos, {420, 137}, std::move(onClick)).gameObject();
}

PopUp MakeMessagePopUp(MenuManager& manager) {
  PopUp p = MakePopUp(manager, "PopUpMessage", {900, 900});
  // The one message is that the video can't come now: its screen with a cloud asleep on it
  // says so to a child who can't read, beside the words for the grown-up.
  kit::Img("Picture", *p.content, "video_sleeping", {-215, 90}, {330, 330});
  auto& textBg = kit::UI("TextBG", *p.content, {165, 90}, {450, 420});
  // The message starts empty, as does the title, which MakePopUp got no text for; both have to be
  // set before the pop-up has anything to say.
  auto& message = Label("TextMessage", textBg, "", {0, 0}, {430, 400}, 46, kit::colors::plum);
  message.fontStyle = Text::FontStyle::Normal;
  message.lineSpacing = 1.1f;
  // The OK button: a big green tick a child can't miss.
  Ref<MenuManager> m = &manager;
  Ref<GameObject> panel = p.panel;
  kit::Btn("ButtonOk", *p.content, "btn_ok", {0, -250}, {420, 180}, [m, panel] {
    if (m && panel) {
      m->btnClicked_PlaySound();
      m->ClosePopUpMenu(panel.get());
    }
  });
  return p;
}

GameObject& AddParentalGate(MenuManager& manager) {
  // Short enough that its ribbon and close button stay on a 3 : 4 screen as well.
  PopUp p = MakePopUp(manager, "ParentalGate", {960, 1240}, "Grown-ups only");
  auto& gate = p.panel->AddComponent<ParentalGate>();
  gate.menuManager = &manager;
  Ref<ParentalGate> g = &gate;

  // A big hand a small one reaches up to: a child who can't read still sees "fetch a grown-up".
  auto& ask = kit::Stretch("AskView", *p.content);
  // AskView and LockedView fill the same content area, so only one of them should be active at a
  // time.
  gate.AskView = &ask;
  kit::Img("GrownUp", ask, "gate_grownup", {-280, 400}, {250, 250});
  gate.QuestionText = &Label("Question", ask, "", {130, 400}, {600, 200}, 104, kit::colors::plum);
  gate.QuestionText->richText = true;
  auto& slot = kit::Img("AnswerSlot", ask, "gate_answer", {0, 195}, {520, 150});
  gate.AnswerText = &Label("Answer", slot.gameObject(), "", {0, 0}, {480, 130}, 100, kit::colors::navy);

  // The pad as on a phone: 1 2 3 / 4 5 6 / 7 8 9 / clear 0 OK; every key a fingertip or more.
  auto& pad = kit::UI("Pad", ask, {0, -215}, {660, 620});
  constexpr Vec2 kKey{200, 140};
  // Columns are 230 apart and rows 160, which leaves gaps of 30 and 20 between keys of 200 by 140.
  // Three columns and four rows then fill the 660 by 620 pad exactly.
  auto at = [](int col, int row) { return Vec2{-230.0f + 230.0f * col, 240.0f - 160.0f * row}; };
  for (int d = 0; d <= 9; ++d) {
    // Digit 5 gives column 4 % 3 = 1 and row 4 / 3 = 1, so it sits at (0, 80); 0 breaks the
    // pattern and goes below 8 at (0, -240).
    const Vec2 pos = d == 0 ? at(1, 3) : at((d - 1) % 3, (d - 1) / 3);
    auto& key = kit::Btn("Key" + std::to_string(d), pad, "gate_key", pos, kKey, [g, d] {
      if (g) g->KeyDigit(d);
    });
    Label("Digit", key.gameObject(), std::to_string(d), {0, 6}, {180, 124}, 90, kit::colors::plum);
  }
  kit::Btn("KeyClear", pad, "gate_key_clear", at(0, 3), kKey, [g] {
    if (g) g->KeyClear();
  });
  kit::Btn("KeyOk", pad, "gate_key_ok", at(2, 3), kKey, [g] {
    if (g) g->KeyOk();
  });

  auto& locked = kit::Stretch("LockedView", *p.content);
  gate.LockedView = &locked;
  kit::Img("GrownUp", locked, "gate_grownup", {0, 300}, {300, 300});
  kit::Img("Padlock", locked, "lock", {0, -20}, {260, 260});
  gate.LockedText = &Label("Wait", locked, "", {0, -310}, {800, 240}, 64, kit::colors::plum);
  // The gate starts on the question, with the padlock view built but switched off.
  locked.SetActive(false);

  // The button hangs on the frame, outside both views, so it stays whichever of them is showing.
  AddCloseButton(manager, p);
  return *p.panel;
}

MenuManager& AddMenusWithMessage(GameObject& canvas) {
  MenuManager& manager = AddMenuManager(canvas);
  MakeMessagePopUp(manager);
  return manager;
}

}  // namespace popup
