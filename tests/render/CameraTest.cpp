// Screen ↔ world for the orthographic camera, and which camera is the main one.
#include "render/RenderFixture.h"

using namespace sc;
using sctest::RenderTest;

namespace {
// The tests convert points between screen and world and compare them with numbers worked out by
// hand, for several screen sizes, a turned camera and a render target. The last one switches
// cameras off and on to see which is main.
class CameraTest : public RenderTest {};

void ExpectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST_F(CameraTest, ScreenToWorldNumbers) {
  struct Case {
    int w, h;
    Vec3 camera;
    Vec3 screen;
    Vec3 world;
  };
  // Ten units of height fill the screen, so 1920 rows make 192 pixels a unit and the left edge
  // lies at -540 / 192 = -2.8125. Screen z is the distance from the camera: -10 + 4 = -6.
  const Case cases[] = {
      {1080, 1920, {0, 0, -10}, {540, 960, 10}, {0, 0, 0}},
      {1080, 1920, {0, 0, -10}, {0, 0, 10}, {-2.8125f, -5, 0}},
      {1080, 1920, {0, 0, -10}, {1080, 1920, 10}, {2.8125f, 5, 0}},
      {1080, 1920, {1, 2, -10}, {540, 960, 4}, {1, 2, -6}},
      {1080, 2400, {0, 0, -10}, {0, 2400, 10}, {-2.25f, 5, 0}},  // a taller phone: narrower view
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " screen " << c.screen.x << "," << c.screen.y);
    // Removes the camera of the previous round before the next is made.
    Engine::Reset();
    Screen::SetSize(c.w, c.h);
    Camera& cam = MakeCamera(c.camera);
    ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world);
    ExpectNear(cam.WorldToScreenPoint(c.world), c.screen);
  }
  Screen::SetSize(1080, 1920);
}

TEST_F(CameraTest, RoundTripThroughAMovedRotatedCamera) {
  Camera& cam = MakeCamera({3, -1, -10});
  cam.orthographicSize = 7;
  cam.transform().SetRotation(30);
  // The last point lies off the screen: conversion must not clamp.
  for (Vec3 s : {Vec3{0, 0, 10}, Vec3{123, 1700, 10}, Vec3{1080, 5, 2}, Vec3{-50, 2000, 10}}) {
    ExpectNear(cam.WorldToScreenPoint(cam.ScreenToWorldPoint(s)), s);
  }
  // The view turns with the camera: its right edge is 30 degrees up from the x axis.
  const Vec3 right = cam.ScreenToWorldPoint({1080, 960, 10});
  EXPECT_NEAR(std::atan2(right.y + 1, right.x - 3) * 57.2958f, 30.0f, 0.01f);
}

TEST_F(CameraTest, TargetTextureSetsPixelSizeAndAspect) {
  Camera& cam = MakeCamera();
  EXPECT_EQ(cam.pixelWidth(), 1080);
  EXPECT_NEAR(cam.aspect(), 0.5625f, 1e-6f);
  cam.targetTexture = std::make_shared<RenderTexture>(400, 200);
  EXPECT_EQ(cam.pixelWidth(), 400);
  EXPECT_EQ(cam.pixelHeight(), 200);
  // The target's aspect is 400 / 200 = 2, so a half height of 5 gives a half width of 10.
  ExpectNear(cam.ScreenToWorldPoint({400, 200, 10}), {10, 5, 0});
}

TEST_F(CameraTest, MainIsTheEnabledCameraMarkedMain) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto& capture = GameObject::Create("Capture Camera").AddComponent<Camera>();
  capture.depth = -1;
  Camera& main = MakeCamera();
  EXPECT_EQ(Camera::main(), &main);
  EXPECT_EQ(Camera::allCameras().front(), &capture);  // lowest depth draws first
  main.gameObject().SetActive(false);
  // The capture camera is still enabled here, yet it must not step in as main.
  EXPECT_EQ(Camera::main(), nullptr);
  main.gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), &main);
  GameObject::DestroyImmediate(&main.gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
