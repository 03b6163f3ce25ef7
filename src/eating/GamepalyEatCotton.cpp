#include "eating/GamepalyEatCotton.h"

#include <algorithm>
#include <cmath>

#include "app/BlockClicks.h"
#include "app/LevelTransition.h"
#include "app/MenuManager.h"
#include "audio/SoundManager.h"
#include "data/GameData.h"
#include "decorating/CaptureCottonStickImg.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace {
void Block(bool block) {
  if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(block);
}
void BlockDelay(float seconds, bool block) {
  if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAllDelay(seconds, block);
}
void Click() {
  if (auto* s = SoundManager::Instance()) s->Play_ButtonClick();
}
template <class Slot>
void PlayFromStart(Slot SoundManager::*slot) {
  if (auto* s = SoundManager::Instance()) s->StopAndPlay_Sound(s->*slot);
}
void Leave(const char* scene) {
  if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext(scene);
  Block(true);
  BlockDelay(1, false);
}

// Every branch of a bite compares in 32-bit floats, like the shader-side numbers it mirrors.
constexpr float kUntouched = 0.05f;  // at or below: no cotton there, never changed
constexpr float kHole = 0.3f;        // stamp blue below this: bitten away
constexpr float kRim = 0.8f;         // stamp blue below this: the bite's soft rim
constexpr float kRimAlpha = 0.4f;
constexpr float kEndShare = 0.002f;  // less than this share of the cotton left: eaten
}  // namespace

void GamepalyEatCotton::Start() { StartCoroutine(Opening()); }

sc::Routine GamepalyEatCotton::Opening() {
  Block(true);
  BlockDelay(1, false);

  auto cotton = CaptureCottonStickImg::cottonStickFinished ? CaptureCottonStickImg::cottonStickFinished
                                                            : fallbackCotton;
  if (cottonImage) {
    if (cotton) cottonImage->texture = cotton;
    cottonImage->SetEnabled(static_cast<bool>(cotton));
  }
  StartCoroutine("CreateTexture");

  if (toysImage) {
    if (CaptureCottonStickImg::cottonStickToys) toysImage->texture = CaptureCottonStickImg::cottonStickToys;
    toysImage->SetEnabled(static_cast<bool>(CaptureCottonStickImg::cottonStickToys));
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
  const int sw = sc::Screen::width(), sh = sc::Screen::height();
  if (sw <= 0 || sh <= 0) {
    sc::Log::Error("GamepalyEatCotton: the screen has no size; nothing to eat");
    co_return;
  }
  screenScale = static_cast<float>(kMaskWidth) / static_cast<float>(sw);
  const int h = std::max(1, static_cast<int>(std::floor(screenScale * static_cast<float>(sh))));
  texCopy = std::make_shared<sc::Texture2D>(kMaskWidth, h, sc::TextureFormat::Alpha8);
  texCopy->name = "eat_mask";
  // Smooth between cells: the mask is scaled up about 2.7 times over the picture.
  texCopy->filterMode = sc::FilterMode::Bilinear;
  pixelBuffer.assign(static_cast<size_t>(texCopy->width()) * texCopy->height(), 0);
  co_await sc::WaitForSeconds{0.1f};

  const sc::Texture2D* picture = cottonImage ? cottonImage->texture.get() : nullptr;
  if (!picture) sc::Log::Warning("GamepalyEatCotton: no cotton picture; the mask stays empty");
  AlphaScale(picture, texCopy->width(), texCopy->height());
  co_await sc::WaitForSeconds{0.2f};

  texCopy->LoadRawTextureData(pixelBuffer);
  texCopy->Apply();
  co_await sc::WaitForSeconds{0.2f};

  if (cottonImage) {
    if (!cottonImage->material) cottonImage->material = std::make_shared<sc::Material>("EatCotton");
    cottonImage->material->SetTexture("_AlphaTex", texCopy);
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
  const long long last = static_cast<long long>(sw) * sh - 1;
  const float xStep = static_cast<float>(sw) / static_cast<float>(w2);
  const float yStep = static_cast<float>(sh) / static_cast<float>(h2);
  for (int i = 0; i < h2; ++i) {
    const int s = static_cast<int>(yStep * static_cast<float>(i));
    const float base = static_cast<float>(sw * s);
    for (int j = 0; j < w2; ++j) {
      // Float rounding on a huge picture must not step past its last pixel.
      const long long k = std::min(last, static_cast<long long>(std::floor(xStep * static_cast<float>(j) + base)));
      const uint8_t alpha = data[static_cast<size_t>(k) * bpp + alphaByte];
      pixelBuffer[static_cast<size_t>(i) * w2 + j] = alpha;
      if (alpha > alphaLimit) ++activePixelsCount;
    }
  }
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
  const sc::Vec3 pointer = sc::Input::mousePosition();
  const int cx = static_cast<int>(std::floor(pointer.x * screenScale));
  const int cy = static_cast<int>(std::floor(pointer.y * screenScale));
  if (sc::Vec2 bitten; Bite(cx, cy, bitten)) Crumbs(bitten);
  texCopy->Apply();
  StartCoroutine("TestEnd");
}

bool GamepalyEatCotton::Bite(int cx, int cy, sc::Vec2& bitten) {
  if (!BiteTex) return false;
  // The stamp is centred on the touched cell and clipped to the mask; near an edge only the
  // part of the stamp that still lies on the mask is used.
  const int x0 = cx - kStamp / 2, y0 = cy - kStamp / 2;
  const sc::RectInt block = sc::RectInt::Intersect({x0, y0, kStamp, kStamp}, texCopy->bounds());
  if (block.empty()) return false;
  std::vector<sc::Color> cells = texCopy->GetPixels(block.x, block.y, block.width, block.height);
  const std::vector<sc::Color> stamp = BiteTex->GetPixels(block.x - x0, block.y - y0, block.width, block.height);
  double sumX = 0, sumY = 0;
  int taken = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    float& a = cells[i].a;
    if (a <= kUntouched) continue;
    const float m = stamp[i].b;
    if (m < kHole) a = 0;
    else if (m < kRim) a = kRimAlpha;
    else continue;
    const int k = static_cast<int>(i);
    sumX += block.x + k % block.width + 0.5;
    sumY += block.y + k / block.width + 0.5;
    ++taken;
  }
  texCopy->SetPixels(block.x, block.y, block.width, block.height, cells);
  if (taken == 0) return false;
  bitten = {static_cast<float>(sumX / taken), static_cast<float>(sumY / taken)};
  return true;
}

void GamepalyEatCotton::Crumbs(sc::Vec2 cell) {
  sc::ParticleSystem* ps = biteCrumbs.get();
  sc::Camera* cam = sc::Camera::main();
  if (!ps || !cam || screenScale <= 0) return;
  const sc::Vec2 screen = cell / screenScale;
  // The colour of the cotton there; a soft cream where the picture is clear.
  sc::Color color = sc::Color::FromBytes(0xFF, 0xF6, 0xE5);
  const sc::Texture2D* picture = cottonImage ? cottonImage->texture.get() : nullptr;
  if (picture && sc::Screen::width() > 0 && sc::Screen::height() > 0) {
    const int px = std::clamp(static_cast<int>(screen.x * picture->width() / sc::Screen::width()), 0, picture->width() - 1);
    const int py = std::clamp(static_cast<int>(screen.y * picture->height() / sc::Screen::height()), 0, picture->height() - 1);
    const sc::Color c = picture->GetPixel(px, py);
    if (c.a > 0.3f) color = sc::Color(c.r, c.g, c.b, 1);
  }
  const sc::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 10});
  ps->transform().SetPosition({world.x, world.y, ps->transform().position().z});
  ps->main.startColor = sc::MinMaxColor(color, sc::Color::Lerp(color, sc::Color::White(), 0.4f));
  ps->Emit(14);
}

sc::Routine GamepalyEatCotton::TestEnd() {
  PlayFromStart(&SoundManager::Bite);
  co_await sc::WaitForSeconds{0.3f};
  if (!texCopy) co_return;
  pixelBuffer = texCopy->GetRawTextureData();
  const int remaining = static_cast<int>(
      std::count_if(pixelBuffer.begin(), pixelBuffer.end(), [this](uint8_t b) { return b > alphaLimit; }));
  // Nothing left at all also ends it: a picture without cotton must not leave the child stuck.
  const bool eaten =
      static_cast<float>(activePixelsCount) * kEndShare > static_cast<float>(remaining) || remaining == 0;
  if (eaten) {
    eaten_ = true;
    PlayFromStart(&SoundManager::EatingCompleted);
    if (menuManager && EndMenu) menuManager->ShowPopUpMenu(EndMenu.get());
  } else {
    bEnableEat = true;
  }
}

void GamepalyEatCotton::ButtonTapToEatClicked() {
  Click();
  Block(true);
  BlockDelay(2, false);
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
  Click();
  Leave("Gameplay2");
  GameData::IncrementButtonRestartClickedCount();
}

void GamepalyEatCotton::ButtonHomeClicked() {
  Click();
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
