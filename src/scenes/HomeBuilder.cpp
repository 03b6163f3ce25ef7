#include <algorithm>

#include "app/CandyAlbum.h"
#include "app/CandyShelf.h"
#include "app/HomeScene.h"
#include "app/MenuManager.h"
#include "making/AnimationEvents.h"
#include "making/CandyLayout.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/Input.h"  // Screen
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "rewards/DailyRewards.h"
#include "rewards/Rate.h"
#include "scenes/PopUpBuilder.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

using namespace sc;

namespace {

/// The game's page in the app store, where a star sends the player.
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.sugarcloud.cottoncandy";

using kit::N;

std::shared_ptr<const AnimationClip> Pulse() {
  auto clip = AnimationClip::Create("Pulse");
  clip->Length(1.6f).Loop().Curve("", AnimProperty::LocalScale, {{0, 1}, {0.8f, 1.08f}, {1.6f, 1}}, Interp::Smooth);
  return clip;
}

std::shared_ptr<const AnimationClip> Twinkle(float phase) {
  auto clip = AnimationClip::Create("Twinkle");
  clip->Length(1.2f).Loop().Curve("", AnimProperty::LocalScale,
                                  {{0, 1}, {0.3f + phase, 1.12f}, {0.6f + phase, 0.96f}, {1.2f, 1}}, Interp::Smooth);
  return clip;
}

// --- the daily reward --------------------------------------------------------------------

constexpr float kOffScreenY = 1970;  // where ShowDailyReward puts the pop-up to slide in from
constexpr float kDim = 0.55f;
constexpr float kDayDimmed = 0.4f;

std::shared_ptr<const AnimatorController> DailyRewardController() {
  static std::shared_ptr<const AnimatorController> controller = [] {
    // The pop-up drops in from above; its backdrop moves the other way so that it stays
    // put on the screen while it fades in.
    auto hidden = AnimationClip::Create("Hidden");
    hidden->Length(0.1f)
        .Curve("", AnimProperty::AnchoredPositionY, {{0, kOffScreenY}}, Interp::Step)
        .Curve("Dim", AnimProperty::Active, {{0, 0}}, Interp::Step);
    auto open = AnimationClip::Create("Open");
    open->Length(0.8f)
        .Curve("", AnimProperty::AnchoredPositionY, {{0, kOffScreenY}, {0.55f, -40}, {0.7f, 12}, {0.8f, 0}}, Interp::Smooth)
        .Curve("Dim", AnimProperty::AnchoredPositionY, {{0, -kOffScreenY}, {0.55f, 40}, {0.7f, -12}, {0.8f, 0}}, Interp::Smooth)
        .Curve("Dim", AnimProperty::Active, {{0, 1}}, Interp::Step)
        .Curve("Dim", AnimProperty::ColorA, {{0, 0}, {0.4f, kDim}}, Interp::Linear);
    auto close = AnimationClip::Create("Close");
    close->Length(0.6f)
        .Curve("", AnimProperty::AnchoredPositionY, {{0, 0}, {0.12f, -30}, {0.6f, kOffScreenY}}, Interp::Smooth)
        .Curve("Dim", AnimProperty::AnchoredPositionY, {{0, 0}, {0.12f, 30}, {0.6f, -kOffScreenY}}, Interp::Smooth)
        .Curve("Dim", AnimProperty::ColorA, {{0, kDim}, {0.6f, 0}}, Interp::Linear)
        .Curve("Dim", AnimProperty::Active, {{0, 1}, {0.6f, 0}}, Interp::Step);
    auto c = AnimatorController::Create();
    c->AddBool("IsOpen", false);
    c->AddState("Hidden", hidden);
    c->AddState("Open", open);
    c->AddState("Close", close);
    c->AddTransition("Hidden", "Open").When("IsOpen", true);
    c->AddTransition("Close", "Open").When("IsOpen", true);
    c->AddTransition("Open", "Close").When("IsOpen", false);
    c->AddTransition("Close", "Hidden").ExitTime(1.0f);
    return c;
  }();
  return controller;
}

/// Where a tile's picture sits in the tile; the gift's lid lies on it.
constexpr Vec2 kGiftAt{0, 30}, kGiftSize{240, 300};

/// Tile n lights up a little after tile n - 1, so the days light one by one.
std::shared_ptr<const AnimatorController> DayTileController(int n) {
  const float t0 = 0.5f + 0.15f * (n - 1);
  // The dimmed look is the image's own colour, so SetActiveDay can light a day by hand.
  auto dimmed = AnimationClip::Create("Dimmed");
  dimmed->Length(0.1f);
  auto enabled = AnimationClip::Create("EnableImage");
  enabled->Length(t0 + 0.5f)
      .Curve("Image", AnimProperty::ColorA, {{0, kDayDimmed}, {t0, kDayDimmed}, {t0 + 0.15f, 1}}, Interp::Linear)
      .Curve("", AnimProperty::LocalScale, {{0, 1}, {t0, 1}, {t0 + 0.2f, 1.18f}, {t0 + 0.35f, 0.95f}, {t0 + 0.5f, 1}},
             Interp::Smooth)
      .Curve("", AnimProperty::LocalRotationZ, {{0, 0}, {t0, 0}, {t0 + 0.2f, -5}, {t0 + 0.35f, 3}, {t0 + 0.5f, 0}},
             Interp::Smooth);
  // Today's gift, collected: the tile squeezes, the lid flies off, light and stars burst out.
  auto open = AnimationClip::Create("OpenGift");
  open->Length(1.0f)
      .Curve("Image", AnimProperty::ColorA, {{0, 1}}, Interp::Step)
      .Curve("", AnimProperty::LocalScale, {{0, 1}, {0.12f, 0.9f}, {0.3f, 1.16f}, {0.5f, 0.97f}, {0.7f, 1.04f}, {1.0f, 1}},
             Interp::Smooth)
      .Curve("", AnimProperty::LocalRotationZ, {{0, 0}}, Interp::Step)
      .Sprites("Image", {{0, kit::Sprite("day_tile")}, {0.12f, kit::Sprite("day_tile_open")}})
      .Curve("Lid", AnimProperty::ColorA, {{0, 0}, {0.119f, 0}, {0.12f, 1}, {0.6f, 1}, {0.9f, 0}}, Interp::Linear)
      .Curve("Lid", AnimProperty::AnchoredPositionY, {{0.12f, kGiftAt.y}, {0.6f, kGiftAt.y + 230}, {0.9f, kGiftAt.y + 280}},
             Interp::Smooth)
      .Curve("Lid", AnimProperty::AnchoredPositionX, {{0.12f, kGiftAt.x}, {0.9f, kGiftAt.x + 70}}, Interp::Smooth)
      .Curve("Lid", AnimProperty::LocalRotationZ, {{0.12f, 0}, {0.9f, -35}}, Interp::Smooth)
      .Curve("Burst", AnimProperty::ColorA, {{0, 0}, {0.12f, 0}, {0.25f, 0.95f}, {1.0f, 0}}, Interp::Linear)
      .Curve("Burst", AnimProperty::LocalScale, {{0, 0.3f}, {0.12f, 0.3f}, {0.6f, 1.5f}}, Interp::Smooth)
      .Event(0.14f, "StartParticles");
  auto c = AnimatorController::Create();
  c->AddTrigger("EnableImage");
  c->AddTrigger("tOpenGift");
  c->AddState("Dimmed", dimmed);
  c->AddState("EnableImage", enabled);
  c->AddState("OpenGift", open);
  c->AddTransition("Dimmed", "EnableImage").WhenTrigger("EnableImage");
  c->AddAnyStateTransition("OpenGift").WhenTrigger("tOpenGift");
  return c;
}

void BuildDailyReward(GameObject& popUps) {
  auto& root = kit::Stretch("DailyReward", popUps);
  kit::Rect(root).SetAnchoredPosition({0, kOffScreenY});
  auto& dim = kit::StretchImg("Dim", root, "white");
  dim.color = Color(kit::colors::plum.r, kit::colors::plum.g, kit::colors::plum.b, 0);
  dim.raycastTarget = true;
  kit::Animate(root, DailyRewardController());
  auto& daily = root.AddComponent<DailyRewards>();

  auto& frame = kit::Img("Frame", root, "popup_frame", {0, 0}, {980, 1280});
  auto& body = frame.gameObject();
  auto& header = kit::UI("HeaderHolder", body, {0, -10}, {900, 220}, {0.5f, 1});
  kit::StretchImg("Ribbon", header, "popup_header");
  popup::Label("TextHeader", header, "Daily Gift", {0, 16}, {640, 130}, 66, Color::White());

  // Six days in two rows of three.
  auto& days = kit::UI("Days", body, {0, 120}, {900, 760});
  for (int n = 1; n <= 6; ++n) {
    const Vec2 at{-290.0f + 290.0f * ((n - 1) % 3), (n <= 3) ? 185.0f : -185.0f};
    auto& tile = kit::UI(N("Day", n), days, at, {260, 340});
    auto& image = kit::Img("Image", tile, "day_tile", kGiftAt, kGiftSize);
    image.color = Color(1, 1, 1, kDayDimmed);
    kit::Img("Coin", tile, "coin", {-56, -150}, {72, 72});
    popup::Label("NumberText", tile, "", {30, -150}, {120, 80}, 52, kit::colors::berry);
    // What today's gift opens with: its lid, a burst of light and stars (hidden until then).
    kit::Img("Burst", tile, "glow", {0, 80}, {340, 340}).color = Color(1, 0.95f, 0.65f, 0);
    kit::Img("Lid", tile, "gift_lid", kGiftAt, kGiftSize).color = Color(1, 1, 1, 0);
    auto& stars = kit::UI("Stars", tile, {0, 90}, {10, 10}).AddComponent<ParticleSystem>();
    stars.sprite = kit::Sprite("particle_star");
    stars.main.playOnAwake = false;
    stars.main.loop = false;
    stars.main.duration = 0.5f;
    stars.main.startColor = MinMaxColor(kit::colors::lemon, kit::colors::pink);
    stars.main.startLifetime = MinMaxFloat(0.5f, 0.9f);
    stars.main.startSpeed = MinMaxFloat(250, 520);
    stars.main.startSize = MinMaxFloat(26, 48);
    stars.main.startRotation = MinMaxFloat(0, 360);
    stars.main.gravity = 500;
    stars.emission.rateOverTime = 0;
    stars.emission.bursts.push_back({0, 22});
    stars.shape.shapeType = ParticleShape::Cone;
    stars.shape.angle = 50;
    stars.shape.radius = 40;
    stars.alphaOverLifetime.enabled = true;
    stars.alphaOverLifetime.curve = AnimationCurve({{0, 1}, {0.7f, 1}, {1, 0}}, Interp::Linear);
    kit::Animate(tile, DayTileController(n));
    tile.AddComponent<AnimationEvents>();
  }

  // The coin counter the reward rolls into.
  auto& wallet = kit::UI("Wallet", body, {0, -350}, {420, 120});
  kit::Img("Coin", wallet, "coin", {-110, 0}, {110, 110});
  daily.moneyText = &popup::Label("MoneyText", wallet, "0", {100, 0}, {240, 110}, 76, kit::colors::plum);
  daily.moneyText->alignment = TextAnchor::MiddleLeft;
  kit::Loop(wallet.transform().Find("Coin")->gameObject(), Twinkle(0));

  Ref<DailyRewards> d = &daily;
  auto& collect = kit::Btn("ButtonCollect", body, "btn_ok", {0, -520}, {460, 196}, [d] {
    if (d) d->Collect();
  });
  kit::Loop(collect.gameObject(), Pulse());
}

// --- the rate prompt ---------------------------------------------------------------------

void BuildRatePrompt(MenuManager& manager) {
  popup::PopUp p = popup::MakePopUp(manager, "PopUpRate", {940, 900}, "Do you like it?");
  auto& rate = p.panel->AddComponent<Rate>();
  rate.rateUrlAndroid = kStorePage;
  Ref<Rate> r = &rate;

  auto& treat = kit::Img("Treat", *p.content, "shape_icon_2", {0, 200}, {300, 300});
  kit::Loop(treat.gameObject(), Pulse());

  auto& stars = kit::UI("StarsHolder", *p.content, {0, -70}, {860, 180});
  for (int n = 1; n <= 5; ++n) {
    auto& bg = kit::Btn(N("StarBG", n), stars, "star_off", {-344.0f + 172.0f * (n - 1), 0}, {160, 160}, [r, n] {
      if (r) r->RateClicked(n);
    });
    auto& star = kit::Img(N("Star", n), bg.gameObject(), "star_on", {0, 0}, {160, 160});
    star.SetEnabled(false);  // lit by the answer
    kit::Loop(star.gameObject(), Twinkle(0.05f * n));
  }

  // Two ways out a parent tells apart: the corner's close puts the question off (as the back
  // key does), the pill below answers it for good.
  popup::AddCloseButton(manager, p);
  popup::AddNoThanksButton(p, {0, -278}, [r] {
    if (r) r->NoThanks();
  });
}

// --- the shelf of the child's candies ------------------------------------------------------

constexpr float kPlayY = -260, kPlaySize = 420, kPlayPulse = 1.08f;
constexpr Vec2 kThumb{132, 176};
constexpr float kThumbGap = 24;
// The shelf's parts from its middle: the candies stand on the board's top.
constexpr float kViewY = 22, kViewHeight = kThumb.y + 4;
constexpr float kBoardY = -78, kBoardHeight = 70;
constexpr float kShelfTop = kViewY + kViewHeight / 2, kShelfBottom = kBoardY - kBoardHeight / 2;

// The big view of one candy: its picture on a white card in a pop-up.
popup::PopUp BuildCandyView(MenuManager& manager, CandyShelf& shelf) {
  popup::PopUp p = popup::MakePopUp(manager, "CandyView", {860, 1200}, "My candy");
  kit::Img("Card", *p.content, "white", {0, 0}, {744, 992});
  auto& picture = kit::UI("Picture", *p.content, {0, 0}, {720, 960}).AddComponent<RawImage>();
  picture.raycastTarget = false;
  shelf.bigPicture = &picture;
  shelf.bigView = p.panel;
  popup::AddCloseButton(manager, p);
  return p;
}

// Under Play, in the middle of the room down to the bottom edge, so it fits every screen from
// 3 : 4 to 9 : 20 and keeps clear of Play while it pulses. The thumbnails scroll sideways when
// there are more than the shelf is wide.
void BuildCandyShelf(GameObject& canvas, MenuManager& manager) {
  const float canvasHeight = candy::Layout::ForNewScene().canvas.y;
  const float playBottom = kPlayY - kPlaySize / 2 * kPlayPulse;
  const float room = (playBottom - canvasHeight / 2) / 2;  // the middle of the room under Play
  const float y = room - (kShelfTop + kShelfBottom) / 2;
  auto& root = kit::UI("CandyShelf", canvas, {0, y}, {1080, kShelfTop - kShelfBottom});
  auto& shelf = root.AddComponent<CandyShelf>();
  shelf.menuManager = &manager;
  shelf.slotPitch = kThumb.x + kThumbGap;
  shelf.slotWidth = kThumb.x;
  auto& holder = kit::Stretch("Shelf", root);
  shelf.shelf = &holder;
  kit::Img("Board", holder, "album_shelf", {0, kBoardY}, {1040, kBoardHeight});

  auto& view = kit::Img("View", holder, "", {0, kViewY}, {1000, kViewHeight});
  view.color = Color(1, 1, 1, 0);
  view.raycastTarget = true;  // a drag anywhere on the shelf scrolls it
  view.gameObject().AddComponent<RectMask2D>();
  auto& strip = kit::UI("Candies", view.gameObject(), {0, 0}, {0, kThumb.y});
  auto& grid = strip.AddComponent<GridLayoutGroup>();
  grid.cellSize = kThumb;
  grid.spacing = {kThumbGap, 0};
  grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid.constraintCount = 1;
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.content = &kit::Rect(strip);
  scroll.viewport = &kit::Rect(view.gameObject());
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.movementType = ScrollRect::MovementType::Clamped;
  shelf.scroll = &scroll;

  Ref<CandyShelf> s = &shelf;
  for (size_t n = 1; n <= CandyAlbum::kMaxKept; ++n) {
    auto& slot = kit::Btn(N("Candy", static_cast<int>(n)), strip, "album_frame", {0, 0}, kThumb, [s, n] {
      if (s) s->ShowCandy(static_cast<int>(n));
    });
    auto& picture = kit::UI("Picture", slot.gameObject(), {0, 0}, {kThumb.x - 28, kThumb.y - 28}).AddComponent<RawImage>();
    picture.raycastTarget = false;
    slot.gameObject().SetActive(false);
    shelf.slots.push_back(&slot.gameObject());
  }
  BuildCandyView(manager, shelf);
}

}  // namespace

void BuildHome() {
  auto& cam = kit::MainCamera(kit::colors::pink);
  auto& home = cam.gameObject().AddComponent<HomeScene>();
  auto& canvas = kit::MakeCanvas("Canvas", cam).gameObject();
  kit::BackdropImg("Background", canvas, "home_bg");
  kit::Img("Logo", canvas, "logo", {0, 480}, {900, 500});
  Ref<HomeScene> ref = &home;
  auto& play = kit::Btn("ButtonPlay", canvas, "btn_play", {0, kPlayY}, {kPlaySize, kPlaySize}, [ref] {
    if (ref) ref->btnPlayClick();
  });
  kit::Loop(play.gameObject(), Pulse());

  // Top left: the sun of the background sits top right.
  auto& sound = kit::Btn("ButtonSound", canvas, "btn_sound", {130, -130}, {180, 180}, [ref] {
    if (ref) ref->btnSoundClicked();
  }, {0, 1});
  auto& mark = kit::StretchImg("SoundOff", sound.gameObject(), "mark_off");
  home.SoundOff = &mark;

  MenuManager& manager = popup::AddMenuManager(canvas);
  GameObject& popUps = canvas.transform().Find("PopUps")->gameObject();
  BuildRatePrompt(manager);
  BuildDailyReward(popUps);
  popup::MakeMessagePopUp(manager);
  popup::AddParentalGate(manager);
  BuildCandyShelf(canvas, manager);

  kit::InputBlocker(canvas);
}
