#include "eating/GamepalyEatCotton.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/BlockClicks.h"
#include "app/LevelTransition.h"
#include "app/MenuManager.h"
#include "audio/SoundManager.h"
#include "data/GameData.h"
#include "decorating/CaptureCottonStickImg.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace {
void Leave(const char* scene) {
  if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext(scene);
  BlockClicks::Block(true);
  BlockClicks::BlockDelay(1, false);
}

// What a bite compares the mask's and the stamp's values with, in 32-bit floats as the pixels are.
constexpr float kUntouched = 0.05f;  // at or below: no cotton there, never changed
constexpr float kHole = 0.3f;        // stamp blue below this: bitten away
constexpr float kRim = 0.8f;         // stamp blue below this: the bite's soft rim
constexpr float kRimAlpha = 0.4f;
constexpr float kEndShare = 0.002f;  // less than this share of the cotton left: eaten

// Cells with more than `limit` opacity, eight at a time: each byte's top bit says whether it is
// above, the bits are summed in byte lanes and the lanes folded every 255 words.
int CountAbove(const uint8_t* p, size_t n, int limit) {
  if (limit < 0) return static_cast<int>(n);
  if (limit >= 255) return 0;
  size_t count = 0, i = 0;
  if (limit <= 127) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull, kLanes = 0x0101010101010101ull;
    const uint64_t add = kLanes * static_cast<uint64_t>(127 - limit);
    const size_t words = n / 8 * 8;
    while (i < words) {
      const size_t end = std::min(words, i + 8 * 255);
      uint64_t lanes = 0;
      for (; i < end; i += 8) {
        uint64_t x;
        std::memcpy(&x, p + i, 8);
        lanes += ((((x & kLow7) + add) | x) & kHigh) >> 7;
      }
      const uint64_t pairs = (lanes & 0x00FF00FF00FF00FFull) + ((lanes >> 8) & 0x00FF00FF00FF00FFull);
      count += (pairs * 0x0001000100010001ull) >> 48;
    }
  }
  for (; i < n; ++i) count += p[i] > limit;
  return static_cast<int>(count);
}
}  // namespace

const GamepalyEatCotton::ByteTables& GamepalyEatCotton::Tables() {
  // The float comparisons of a bite, worked out once for every byte value.
  static const ByteTables t = [] {
    ByteTables b{};
    for (int v = 0; v < 256; ++v) {
      b.untouched[v] = sc::Color::FromBytes(0, 0, 0, v).a <= kUntouched;
      const float blue = sc::Color::FromBytes(0, 0, v).b;
      b.stamp[v] = blue < kHole ? kHoleCell : blue < kRim ? kRimCell : kKeep;
    }
    b.rim = sc::Color32::From(sc::Color(0, 0, 0, kRimAlpha)).a;
    return b;
  }();
  return t;
}

void GamepalyEatCotton::Start() { StartCoroutine(Opening()); }

namespace {
// A captured picture covers the part of the screen it was taken from, so the candy stands
// exactly where it was made.
// Over `area` (fractions) of a screen of `screenW` × `screenH` pixels that showed the same world
// as the main camera does now (10 units high, centred): placed through the world, so a screen
// turned since keeps the picture's place and shape.
void PlaceOver(sc::RawImage* image, sc::Rect area, int screenW, int screenH) {
  sc::RectTransform* rt = image ? image->rectTransform() : nullptr;
  const auto* parent = rt ? dynamic_cast<const sc::RectTransform*>(rt->parent()) : nullptr;
  sc::Camera* cam = sc::Camera::main();
  if (!rt || !parent || !cam || screenW <= 0 || screenH <= 0) return;
  const sc::Vec3 at = cam->transform().position();
  const float perWorld = static_cast<float>(screenH) / (2 * cam->orthographicSize);
  auto local = [&](float fx, float fy) {
    const sc::Vec3 world{at.x + (fx - 0.5f) * screenW / perWorld, at.y + (fy - 0.5f) * screenH / perWorld,
                         parent->position().z};
    return parent->InverseTransformPoint(world).xy();
  };
  const sc::Vec2 lo = local(area.x, area.y), hi = local(area.x + area.width, area.y + area.height);
  const sc::Vec2 size = hi - lo;
  const sc::Rect room = parent->rect();
  const sc::Vec2 anchor{0.5f, 0.5f};
  const sc::Vec2 anchorAt{room.x + room.width * anchor.x, room.y + room.height * anchor.y};
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(lo + sc::Vec2{size.x * rt->pivot().x, size.y * rt->pivot().y} - anchorAt);
}
}  // namespace

sc::Routine GamepalyEatCotton::Opening() {
  BlockClicks::Block(true);
  BlockClicks::BlockDelay(1, false);

  auto cotton = CaptureCottonStickImg::cottonStickFinished ? CaptureCottonStickImg::cottonStickFinished
                                                            : fallbackCotton;
  pictureArea = CaptureCottonStickImg::ScreenArea(cotton.get());
  // The mask is made for the screen the picture was taken on.
  const CaptureCottonStickImg::Taken taken = CaptureCottonStickImg::WhereTaken(cotton.get());
  maskScreenW_ = taken.screenWidth > 0 ? taken.screenWidth : sc::Screen::width();
  maskScreenH_ = taken.screenHeight > 0 ? taken.screenHeight : sc::Screen::height();
  if (cottonImage) {
    if (cotton) cottonImage->texture = cotton;
    cottonImage->SetEnabled(static_cast<bool>(cotton));
    PlaceOver(cottonImage.get(), pictureArea, maskScreenW_, maskScreenH_);
  }
  StartCoroutine("CreateTexture");

  if (toysImage) {
    const auto& toys = CaptureCottonStickImg::cottonStickToys;
    if (toys) toysImage->texture = toys;
    toysImage->SetEnabled(static_cast<bool>(toys));
    const CaptureCottonStickImg::Taken t = CaptureCottonStickImg::WhereTaken(toys.get());
    PlaceOver(toysImage.get(), CaptureCottonStickImg::ScreenArea(toys.get()), t.screenWidth > 0 ? t.screenWidth : maskScreenW_,
              t.screenHeight > 0 ? t.screenHeight : maskScreenH_);
  }
  if (ImageCottonBag) {
    if (CottonBagSprite) ImageCottonBag->sprite = CottonBagSprite;
    ImageCottonBag->SetEnabled(static_cast<bool>(CottonBagSprite));
  }
  if (ImageBow) {
    if (BowSprite) ImageBow->sprite = BowSprite;
    ImageBow->SetEnabled(static_cast<bool>(BowSprite));
  }
  if (ImageStick && StickSprite) ImageStick->sprite = StickSprite;
  if (ImageBackground && BackgroundSprite) ImageBackground->sprite = BackgroundSprite;

  co_await sc::WaitForSeconds{0.8f};
  if (LevelTransition::Instance) LevelTransition::Instance->ShowScene();
}

sc::Routine GamepalyEatCotton::CreateTexture() {
  const int sw = maskScreenW_ > 0 ? maskScreenW_ : sc::Screen::width();
  const int sh = maskScreenH_ > 0 ? maskScreenH_ : sc::Screen::height();
  if (sw <= 0 || sh <= 0) {
    sc::Log::Error("GamepalyEatCotton: the screen has no size; nothing to eat");
    co_return;
  }
  maskScreenW_ = sw, maskScreenH_ = sh;
  // kMaskWidth cells across a portrait screen; a landscape one has as many cells to the world
  // unit as the same screen held upright, so a bite takes as much of the candy either way.
  const float upright = sw >= sh ? static_cast<float>(sh) * sh / sw : static_cast<float>(sw);
  screenScale = static_cast<float>(kMaskWidth) / upright;
  const int w = sw >= sh ? std::max(1, static_cast<int>(std::floor(screenScale * static_cast<float>(sw)))) : kMaskWidth;
  const int h = std::max(1, static_cast<int>(std::floor(screenScale * static_cast<float>(sh))));
  texCopy = std::make_shared<sc::Texture2D>(w, h, sc::TextureFormat::Alpha8);
  texCopy->name = "eat_mask";
  // Smooth between cells: the mask is scaled up about 2.7 times over the picture.
  texCopy->filterMode = sc::FilterMode::Bilinear;
  pixelBuffer.assign(static_cast<size_t>(texCopy->width()) * texCopy->height(), 0);
  co_await sc::WaitForSeconds{0.1f};

  const sc::Texture2D* picture = cottonImage ? cottonImage->texture.get() : nullptr;
  if (!picture) sc::Log::Warning("GamepalyEatCotton: no cotton picture; the mask stays empty");
  AlphaScale(picture, texCopy->width(), texCopy->height());
  LearnVisibility();
  co_await sc::WaitForSeconds{0.2f};

  texCopy->LoadRawTextureData(pixelBuffer);
  texCopy->Apply();
  co_await sc::WaitForSeconds{0.2f};

  if (cottonImage) {
    if (!cottonImage->material) cottonImage->material = std::make_shared<sc::Material>("EatCotton");
    cottonImage->material->SetTexture("_AlphaTex", texCopy);
    cottonImage->material->alphaTexArea = pictureArea;
  }
}

void GamepalyEatCotton::AlphaScale(const sc::Texture2D* tex, int w2, int h2) {
  activePixelsCount = 0;
  if (w2 <= 0 || h2 <= 0) return;
  const size_t cells = static_cast<size_t>(w2) * h2;
  if (pixelBuffer.size() < cells) pixelBuffer.resize(cells, 0);
  if (!tex || tex->width() <= 0 || tex->height() <= 0) {
    std::fill_n(pixelBuffer.begin(), cells, uint8_t{0});
    return;
  }
  const int sw = tex->width(), sh = tex->height();
  const auto& data = tex->GetRawTextureData();
  const int bpp = tex->bytesPerPixel();
  const int alphaByte = tex->format() == sc::TextureFormat::Alpha8 ? 0 : 3;
  // The picture's pixels on the whole screen it was taken from: its size there, and where it lies.
  const sc::Rect& a = pictureArea;
  const bool whole = a == sc::Rect{0, 0, 1, 1} || a.width <= 0 || a.height <= 0;
  const float fullW = whole ? static_cast<float>(sw) : std::round(static_cast<float>(sw) / a.width);
  const float fullH = whole ? static_cast<float>(sh) : std::round(static_cast<float>(sh) / a.height);
  const int offX = whole ? 0 : static_cast<int>(std::lround(a.x * fullW));
  const int offY = whole ? 0 : static_cast<int>(std::lround(a.y * fullH));
  const float xStep = fullW / static_cast<float>(w2);
  const float yStep = fullH / static_cast<float>(h2);
  for (int i = 0; i < h2; ++i) {
    uint8_t* out = &pixelBuffer[static_cast<size_t>(i) * w2];
    int s = static_cast<int>(yStep * static_cast<float>(i)) - offY;
    if (whole) s = std::min(s, sh - 1);
    if (s < 0 || s >= sh) {
      std::fill_n(out, w2, uint8_t{0});
      continue;
    }
    const uint8_t* row = data.data() + static_cast<size_t>(s) * sw * bpp + alphaByte;
    for (int j = 0; j < w2; ++j) {
      // Float rounding on a huge picture must not step past its last pixel.
      int x = static_cast<int>(std::floor(xStep * static_cast<float>(j))) - offX;
      if (whole) x = std::min(x, sw - 1);
      const uint8_t alpha = x < 0 || x >= sw ? 0 : row[static_cast<size_t>(x) * bpp];
      out[j] = alpha;
      if (alpha > alphaLimit) ++activePixelsCount;
    }
  }
}

void GamepalyEatCotton::LearnVisibility() {
  // The cell's opacity is that of the picture under it, so the mask starts as the picture:
  // what shows of a cell is mask × that.
  const size_t cells = texCopy ? static_cast<size_t>(texCopy->width()) * texCopy->height() : 0;
  visibleFrom_.assign(cells, 256);
  visibleAtStart_ = 0;
  const float need = kVisibleAlpha * 255.0f * 255.0f;
  for (size_t i = 0; i < cells && i < pixelBuffer.size(); ++i) {
    const int picture = pixelBuffer[i];
    if (picture == 0) continue;
    const int from = static_cast<int>(std::ceil(need / static_cast<float>(picture)));
    if (from > 255) continue;
    visibleFrom_[i] = static_cast<uint16_t>(from);
    visibleAtStart_ += picture >= from;
  }
}

int GamepalyEatCotton::VisibleCells() const {
  if (!texCopy) return 0;
  const auto& m = texCopy->GetRawTextureData();
  const size_t n = std::min(m.size(), visibleFrom_.size());
  int seen = 0;
  for (size_t i = 0; i < n; ++i) seen += m[i] >= visibleFrom_[i];
  return seen;
}

sc::Vec2 GamepalyEatCotton::ToMaskScreen(sc::Vec2 screen) const {
  sc::Camera* cam = sc::Camera::main();
  if (!cam || maskScreenH_ <= 0 || (sc::Screen::width() == maskScreenW_ && sc::Screen::height() == maskScreenH_))
    return screen;
  const sc::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 10});
  const sc::Vec3 at = cam->transform().position();
  const float perWorld = static_cast<float>(maskScreenH_) / (2 * cam->orthographicSize);
  return {maskScreenW_ / 2.0f + (world.x - at.x) * perWorld, maskScreenH_ / 2.0f + (world.y - at.y) * perWorld};
}

sc::Vec3 GamepalyEatCotton::MaskScreenToWorld(sc::Vec2 s) const {
  sc::Camera* cam = sc::Camera::main();
  if (!cam) return {};
  if (maskScreenH_ <= 0 || (sc::Screen::width() == maskScreenW_ && sc::Screen::height() == maskScreenH_))
    return cam->ScreenToWorldPoint({s.x, s.y, 10});
  const sc::Vec3 at = cam->transform().position();
  const float perWorld = static_cast<float>(maskScreenH_) / (2 * cam->orthographicSize);
  return {at.x + (s.x - maskScreenW_ / 2.0f) / perWorld, at.y + (s.y - maskScreenH_ / 2.0f) / perWorld, at.z + 10};
}

sc::Vec2 GamepalyEatCotton::ScreenOfCell(sc::Vec2 cell) const {
  const sc::Vec2 maskScreen = screenScale > 0 ? cell / screenScale : cell;
  sc::Camera* cam = sc::Camera::main();
  if (!cam || maskScreenH_ <= 0 || (sc::Screen::width() == maskScreenW_ && sc::Screen::height() == maskScreenH_))
    return maskScreen;
  return cam->WorldToScreenPoint(MaskScreenToWorld(maskScreen)).xy();
}

void GamepalyEatCotton::Update() {
  // The back key can close the end pop-up; a tap brings it back, so the child is never stuck.
  if (eaten_ && sc::Input::GetMouseButtonDown(0) && EndMenu && !EndMenu->activeSelf() && menuManager) {
    menuManager->ShowPopUpMenu(EndMenu.get());
    return;
  }
  if (!bEnableEat || !sc::Input::GetMouseButtonDown(0)) return;
  if (!texCopy) return;  // nothing was ever there to eat
  bEnableEat = false;
  const sc::Vec2 pointer = ToMaskScreen(sc::Input::mousePosition().xy());
  const int cx = static_cast<int>(std::floor(pointer.x * screenScale));
  const int cy = static_cast<int>(std::floor(pointer.y * screenScale));
  lastBiteSeen_ = false;
  if (sc::Vec2 bitten; Bite(cx, cy, bitten)) Crumbs(bitten);
  texCopy->Apply();
  StartCoroutine("TestEnd");
}

bool GamepalyEatCotton::Bite(int cx, int cy, sc::Vec2& bitten) {
  if (!BiteTex) return false;
  if (texCopy->format() != sc::TextureFormat::Alpha8) {
    sc::Log::Error("GamepalyEatCotton: the mask is not one byte a cell; no bite");
    return false;
  }
  // The stamp is centred on the touched cell and clipped to the mask; near an edge only the
  // part of the stamp that still lies on the mask is used.
  const int x0 = cx - kStamp / 2, y0 = cy - kStamp / 2;
  const sc::RectInt block = sc::RectInt::Intersect({x0, y0, kStamp, kStamp}, texCopy->bounds());
  if (block.empty()) return false;
  const uint8_t* effect = StampEffects();
  const ByteTables& t = Tables();
  double sumX = 0, sumY = 0;
  int taken = 0;
  const size_t maskWidth = static_cast<size_t>(texCopy->width());
  int changedX0 = block.x + block.width, changedX1 = -1, changedY0 = block.y + block.height, changedY1 = -1;
  for (int y = block.y; y < block.y + block.height; ++y) {
    uint8_t* row = texCopy->RowData(y);
    const uint8_t* e = effect + static_cast<size_t>(y - y0) * kStamp + (block.x - x0);
    for (int x = block.x; x < block.x + block.width; ++x, ++e) {
      const uint8_t before = row[x];
      if (t.untouched[before] || *e == kKeep) continue;
      const uint8_t after = *e == kHoleCell ? 0 : t.rim;
      if (after != before) {
        const size_t cell = static_cast<size_t>(y) * maskWidth + x;
        if (cell < visibleFrom_.size() && before >= visibleFrom_[cell]) lastBiteSeen_ = true;
        row[x] = after;
        changedX0 = std::min(changedX0, x), changedX1 = std::max(changedX1, x);
        changedY0 = std::min(changedY0, y), changedY1 = std::max(changedY1, y);
      }
      sumX += x + 0.5;
      sumY += y + 0.5;
      ++taken;
    }
  }
  // Only the cells that changed are composed and uploaded again.
  if (changedX1 >= 0) texCopy->MarkChanged({changedX0, changedY0, changedX1 - changedX0 + 1, changedY1 - changedY0 + 1});
  if (taken == 0) return false;
  bitten = {static_cast<float>(sumX / taken), static_cast<float>(sumY / taken)};
  return true;
}

const uint8_t* GamepalyEatCotton::StampEffects() {
  const uint64_t version = BiteTex->version();
  if (stampOf_.lock() != BiteTex || stampVersion_ != version || stampEffects_.empty()) {
    const ByteTables& t = Tables();
    stampEffects_.resize(static_cast<size_t>(kStamp) * kStamp);
    for (int y = 0; y < kStamp; ++y)
      for (int x = 0; x < kStamp; ++x)  // beyond a small stamp reads as clear: blue 0, a hole
        stampEffects_[static_cast<size_t>(y) * kStamp + x] = t.stamp[BiteTex->GetPixel32(x, y).b];
    stampOf_ = BiteTex;
    stampVersion_ = version;
  }
  return stampEffects_.data();
}

void GamepalyEatCotton::Crumbs(sc::Vec2 cell) {
  sc::ParticleSystem* ps = biteCrumbs.get();
  sc::Camera* cam = sc::Camera::main();
  if (!ps || !cam || screenScale <= 0) return;
  const sc::Vec2 screen = cell / screenScale;
  // The colour of the cotton there; a soft cream where the picture is clear.
  sc::Color color = sc::Color::FromBytes(0xFF, 0xF6, 0xE5);
  const sc::Texture2D* picture = cottonImage ? cottonImage->texture.get() : nullptr;
  if (picture && maskScreenW_ > 0 && maskScreenH_ > 0 && pictureArea.width > 0 && pictureArea.height > 0) {
    // Where the bite is on the picture, which covers pictureArea of the screen.
    const float u = (screen.x / maskScreenW_ - pictureArea.x) / pictureArea.width;
    const float v = (screen.y / maskScreenH_ - pictureArea.y) / pictureArea.height;
    const int px = std::clamp(static_cast<int>(u * picture->width()), 0, picture->width() - 1);
    const int py = std::clamp(static_cast<int>(v * picture->height()), 0, picture->height() - 1);
    const sc::Color c = picture->GetPixel(px, py);
    if (c.a > 0.3f && u >= 0 && u < 1 && v >= 0 && v < 1) color = sc::Color(c.r, c.g, c.b, 1);
  }
  const sc::Vec3 world = MaskScreenToWorld(screen);
  ps->transform().SetPosition({world.x, world.y, ps->transform().position().z});
  ps->main.startColor = sc::MinMaxColor(color, sc::Color::Lerp(color, sc::Color::White(), 0.4f));
  ps->Emit(14);
}

sc::Routine GamepalyEatCotton::TestEnd() {
  SoundManager::PlayFromStart(&SoundManager::Bite);
  co_await sc::WaitForSeconds{0.3f};
  if (!texCopy) co_return;
  pixelBuffer = texCopy->GetRawTextureData();
  if (Eaten(RemainingCells())) {
    eaten_ = true;
    SoundManager::PlayFromStart(&SoundManager::EatingCompleted);
    if (menuManager && EndMenu) menuManager->ShowPopUpMenu(EndMenu.get());
  } else {
    bEnableEat = true;
  }
}

bool GamepalyEatCotton::Eaten(int remaining) {
  // Nothing left at all also ends it: a picture without cotton must not leave the child stuck.
  if (static_cast<float>(activePixelsCount) * kEndShare > static_cast<float>(remaining) || remaining == 0) return true;
  // What is left may still count but not show (faint edges, rims over soft cotton): the
  // child sees a bare stick, so the round ends on what is seen as well.
  if (static_cast<float>(activePixelsCount) * kEndShare > static_cast<float>(VisibleCells())) {
    sc::Log::Info("GamepalyEatCotton: nothing seen is left (" + std::to_string(remaining) + " faint cells); eaten");
    return true;
  }
  // And should that judgement be off, taps that find nothing seen to bite end it soon.
  const double now = sc::Time::timeAsDouble();
  if (lastBiteSeen_) {
    missingSince_ = -1;
  } else if (missingSince_ < 0) {
    missingSince_ = now;
  } else if (now - missingSince_ >= kMissSeconds) {
    sc::Log::Info("GamepalyEatCotton: taps found nothing seen to bite for 2 s; eaten");
    return true;
  }
  return false;
}

int GamepalyEatCotton::RemainingCells() const {
  if (!texCopy) return 0;
  const auto& m = texCopy->GetRawTextureData();
  return CountAbove(m.data(), m.size(), alphaLimit);
}

void GamepalyEatCotton::ButtonTapToEatClicked() {
  SoundManager::Click();
  BlockClicks::Block(true);
  BlockClicks::BlockDelay(2, false);
  StartCoroutine("Unwrap");
}

sc::Routine GamepalyEatCotton::Unwrap() {
  co_await sc::WaitForSeconds{0.4f};
  if (ButtonTapToEat) ButtonTapToEat->SetActive(false);
  if (animCottonWrapping) {
    animCottonWrapping->SetEnabled(true);
    animCottonWrapping->Play("unwrap");
  }
  co_await sc::WaitForSeconds{1.0f};
  if (animCottonWrapping) {
    animCottonWrapping->SetEnabled(false);
    animCottonWrapping->gameObject().SetActive(false);
  }
  bEnableEat = true;
}

void GamepalyEatCotton::ButtonReplayClicked() {
  SoundManager::Click();
  Leave("Gameplay2");
  GameData::IncrementButtonRestartClickedCount();
}

void GamepalyEatCotton::ButtonHomeClicked() {
  SoundManager::Click();
  Leave("HomeScene");
  GameData::IncrementButtonHomeClickedCount();
}

const sc::MessageTable& GamepalyEatCotton::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<GamepalyEatCotton>()
                                        .Routine("CreateTexture", &GamepalyEatCotton::CreateTexture)
                                        .Routine("TestEnd", &GamepalyEatCotton::TestEnd)
                                        .Routine("Unwrap", &GamepalyEatCotton::Unwrap)
                                        .Handler("ButtonTapToEatClicked", &GamepalyEatCotton::ButtonTapToEatClicked)
                                        .Handler("ButtonReplayClicked", &GamepalyEatCotton::ButtonReplayClicked)
                                        .Handler("ButtonHomeClicked", &GamepalyEatCotton::ButtonHomeClicked);
  return t;
}
