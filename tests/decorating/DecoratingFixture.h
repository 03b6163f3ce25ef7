#pragma once
// The making scene brought to its decorating stage the way a child gets there, with steps
// that pick groups and items and point at placed decorations.
#include <algorithm>
#include <cmath>
#include <string>

#include "decorating/Decoration.h"
#include "decorating/DecorationTransform.h"
#include "decorating/DecorationsMenuScript.h"
#include "making/CottonStick.h"
#include "support/SceneFixture.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/RectTransform.h"

namespace sctest {

class DecoratingSceneTest : public MakingSceneTest {
 public:
  using MakingSceneTest::MakingSceneTest;
  static DecorationsMenuScript& Menu() { return *G().decorationsMenu; }
  static DecorationTransform& Tool() { return *G().decorationTransform; }
  static sc::Transform& Strip() { return *Menu().DecorationsButtonsHolder; }
  static sc::Transform& Pool() { return *Menu().HiddenButtonsHolder; }

 protected:
  void TearDown() override {
    MakingSceneTest::TearDown();
    sc::RenderModule::Shutdown();
  }

  /// A headless renderer of that size, for the tests that look at pixels.
  static void InstallRenderer(int w, int h) {
    sc::EngineConfig c;
    c.headless = true;
    c.width = w;
    c.height = h;
    ASSERT_TRUE(sc::RenderModule::Install(c));
  }

  /// Shape, stick and flavour, then stirs until the cotton is done; ends in phase 10 with
  /// input free.
  void MakeCandy(int shape = 1, int flavor = 1) {
    MakeUpToTheStick(shape, 1, flavor);
    CottonStick& stick = *G().cottonStick;
    sc::PointerDriver::Down(sc::PointerDriver::ScreenPointOf(*sc::GameObject::Find("StickHolder/Grip")));
    for (int i = 0; i < 1200 && !stick.bFinished; ++i) {
      const float t = i * static_cast<float>(kStep);
      sc::PointerDriver::MoveTo(ScreenOfWorld({-0.4f + std::cos(t * 3), -5.8f, 0}));
    }
    ASSERT_TRUE(stick.bFinished) << "the cotton never finished";
    sc::PointerDriver::Up({0, 0});
    ASSERT_TRUE(WaitUntil([] { return G().GamePhase == 10; }, 8)) << "the decorating phase never came";
    Advance(0.2);
  }
  /// Next to the second stage (bags, bows, toys, backgrounds), input free again.
  void SecondStage() {
    ASSERT_TRUE(Tap("ButtonNext"));
    ASSERT_EQ(G().GamePhase, 11);
    Advance(1.1);
  }
  void FirstStage() {
    ASSERT_TRUE(Tap("ButtonBack"));
    ASSERT_EQ(G().GamePhase, 10);
    Advance(1.1);
  }
  /// Taps a group button and lets the strip come out.
  void PickGroup(int group) {
    ASSERT_TRUE(Tap("ButtonDecoration" + std::to_string(group))) << "group " << group;
    Advance(0.9);
  }
  /// Scrolls the strip so item `index` (from 0) is in view and taps it; input free after.
  void PickItem(int index) {
    ASSERT_LT(index, Strip().childCount());
    const float hidden = DecorationsMenuScript::kItemWidth * Strip().childCount() -
                         Menu().scrollRect->viewport->rect().width;
    const float left = DecorationsMenuScript::kItemWidth * index - 300;
    Menu().scrollRect->SetHorizontalNormalizedPosition(hidden > 0 ? std::clamp(left / hidden, 0.0f, 1.0f) : 0.0f);
    sc::PointerDriver::TapObject(Strip().GetChild(index)->gameObject());
    Advance(0.6);
  }
  /// The decoration placed last under a holder (stickers lie below the holder's last four).
  static sc::GameObject& LastSticker() {
    const auto& list = Menu().decorationsGroup1;
    return list.back()->gameObject();
  }
  static sc::GameObject& LastToy() { return Menu().decorationsGroup2.back()->gameObject(); }
  /// Moves a resting decoration (its kinematic body follows), and the tool with it if it is
  /// the active one.
  static void PutAt(sc::GameObject& decoration, sc::Vec2 world) {
    const float z = decoration.transform().position().z;
    decoration.transform().SetPosition({world.x, world.y, z});
    if (Tool().ActiveDecoration.get() == &decoration) Tool().ShowDecorationTransformTool();
  }
  /// Pointer down and up at a world point.
  void TapWorld(sc::Vec2 world) { sc::PointerDriver::TapAt(ScreenOfWorld({world.x, world.y, 0})); }
  static sc::Vec2 SizeOf(const sc::GameObject& g) {
    return static_cast<const sc::RectTransform&>(g.transform()).sizeDelta();
  }
};

}  // namespace sctest
